/*
 * Loads libmosquitto and two OpenSSL libraries at run time with dlopen, looks up each function of
 * TMosquitto with dlsym, and then initialises libmosquitto. Load does the work. Loaded keeps its
 * result, success or failure, in a static for the rest of the process, and LoadMosquitto and
 * Mosquitto only read that result.
 */
#include "outputs/Mosquitto.h"

#include <dlfcn.h>

#include <optional>

namespace outputs {

namespace {

// The libraries by the names their packages install them under (libmosquitto1, libssl3).
constexpr const char* kMosquittoFile = "libmosquitto.so.1";
constexpr const char* kTlsFile = "libssl.so.3";
constexpr const char* kCryptoFile = "libcrypto.so.3";

// Library stays empty when an open or a lookup failed, and Error then says why.
struct TLoaded {
  std::optional<TMosquitto> Library;
  std::string Error;
};

// Each function of Handle by its name into Slot; false, with the loader's words, for the first
// that is missing.
template <typename TFunction>
bool Find(void* Handle, const char* Name, TFunction& Slot, std::string& Error) {
  Slot = reinterpret_cast<TFunction>(dlsym(Handle, Name));
  // dlerror is read right after the failed dlsym, so its text belongs to this lookup.
  if (Slot == nullptr) Error = std::string(Name) + " not found: " + dlerror();
  return Slot != nullptr;
}

TLoaded Load() {
  TLoaded Loaded;
  std::string& Error = Loaded.Error;
  // libmosquitto brings the TLS libraries; they are asked for by name to reach their functions.
  void* Mqtt = dlopen(kMosquittoFile, RTLD_NOW | RTLD_LOCAL);
  // Each open runs only when the one before it succeeded, so the single dlerror below reports the
  // first that failed. A library that libmosquitto already loaded is handed back rather than
  // loaded a second time.
  void* Tls = Mqtt ? dlopen(kTlsFile, RTLD_NOW | RTLD_LOCAL) : nullptr;
  void* Crypto = Tls ? dlopen(kCryptoFile, RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (Crypto == nullptr) {
    Error = dlerror();
    return Loaded;
  }
  TMosquitto M{};
  // The && chain stops at the first missing function, which leaves its name in Error and the
  // functions after it unset.
  const bool Found =
      Find(Mqtt, "mosquitto_lib_init", M.LibInit, Error) &&
      Find(Mqtt, "mosquitto_new", M.New, Error) &&
      Find(Mqtt, "mosquitto_destroy", M.Destroy, Error) &&
      Find(Mqtt, "mosquitto_int_option", M.IntOption, Error) &&
      Find(Mqtt, "mosquitto_username_pw_set", M.UsernamePwSet, Error) &&
      Find(Mqtt, "mosquitto_will_set", M.WillSet, Error) &&
      Find(Mqtt, "mosquitto_reconnect_delay_set", M.ReconnectDelaySet, Error) &&
      Find(Mqtt, "mosquitto_connect_async", M.ConnectAsync, Error) &&
      Find(Mqtt, "mosquitto_disconnect", M.Disconnect, Error) &&
      Find(Mqtt, "mosquitto_publish", M.Publish, Error) &&
      Find(Mqtt, "mosquitto_subscribe", M.Subscribe, Error) &&
      Find(Mqtt, "mosquitto_socket", M.Socket, Error) &&
      Find(Mqtt, "mosquitto_want_write", M.WantWrite, Error) &&
      Find(Mqtt, "mosquitto_loop_read", M.LoopRead, Error) &&
      Find(Mqtt, "mosquitto_loop_write", M.LoopWrite, Error) &&
      Find(Mqtt, "mosquitto_loop_misc", M.LoopMisc, Error) &&
      Find(Mqtt, "mosquitto_loop_start", M.LoopStart, Error) &&
      Find(Mqtt, "mosquitto_loop_stop", M.LoopStop, Error) &&
      Find(Mqtt, "mosquitto_connect_callback_set", M.ConnectCallbackSet, Error) &&
      Find(Mqtt, "mosquitto_disconnect_callback_set", M.DisconnectCallbackSet, Error) &&
      Find(Mqtt, "mosquitto_publish_callback_set", M.PublishCallbackSet, Error) &&
      Find(Mqtt, "mosquitto_message_callback_set", M.MessageCallbackSet, Error) &&
      Find(Mqtt, "mosquitto_log_callback_set", M.LogCallbackSet, Error) &&
      Find(Mqtt, "mosquitto_strerror", M.Strerror, Error) &&
      Find(Mqtt, "mosquitto_connack_string", M.ConnackString, Error) &&
      Find(Mqtt, "mosquitto_ssl_get", M.SslGet, Error) &&
      Find(Tls, "SSL_get_verify_result", M.SslGetVerifyResult, Error) &&
      Find(Crypto, "X509_verify_cert_error_string", M.VerifyErrorString, Error);
  if (!Found) return Loaded;
  // Initialisation runs only once every function has been found, and only once in the process,
  // because Load runs once.
  M.LibInit();
  Loaded.Library = M;
  return Loaded;
}

const TLoaded& Loaded() {
  // A function-local static is initialised once, even when threads race to it. A failed load is
  // kept too, so later calls do not retry, and no handle is ever closed.
  static const TLoaded Once = Load();  // the libraries stay loaded for the process
  return Once;
}

}  // namespace

const TMosquitto* LoadMosquitto(std::string& Error) {
  const TLoaded& L = Loaded();
  if (!L.Library) Error = L.Error;
  return L.Library ? &*L.Library : nullptr;
}

// Dereferences the stored library without a check, so it belongs only after LoadMosquitto has
// returned non-null.
const TMosquitto& Mosquitto() { return *Loaded().Library; }

}  // namespace outputs
