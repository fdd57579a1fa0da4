#pragma once
// libmosquitto, loaded by the first MQTT client a program makes rather than at every start: a
// program that talks to no broker loads neither it nor the TLS libraries it brings (some 2 MB of
// memory and thousands of relocations before the window shows).
#include <mosquitto.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <string>

namespace outputs {

// The functions the clients call: libmosquitto's, and the TLS library's that read the session it
// opened.
struct TMosquitto {
  decltype(&::mosquitto_lib_init) LibInit;
  decltype(&::mosquitto_new) New;
  decltype(&::mosquitto_destroy) Destroy;
  decltype(&::mosquitto_int_option) IntOption;
  decltype(&::mosquitto_username_pw_set) UsernamePwSet;
  decltype(&::mosquitto_will_set) WillSet;
  decltype(&::mosquitto_reconnect_delay_set) ReconnectDelaySet;
  decltype(&::mosquitto_connect_async) ConnectAsync;
  decltype(&::mosquitto_disconnect) Disconnect;
  decltype(&::mosquitto_publish) Publish;
  decltype(&::mosquitto_subscribe) Subscribe;
  decltype(&::mosquitto_socket) Socket;
  decltype(&::mosquitto_want_write) WantWrite;
  decltype(&::mosquitto_loop_read) LoopRead;
  decltype(&::mosquitto_loop_write) LoopWrite;
  decltype(&::mosquitto_loop_misc) LoopMisc;
  decltype(&::mosquitto_loop_start) LoopStart;
  decltype(&::mosquitto_loop_stop) LoopStop;
  decltype(&::mosquitto_connect_callback_set) ConnectCallbackSet;
  decltype(&::mosquitto_disconnect_callback_set) DisconnectCallbackSet;
  decltype(&::mosquitto_publish_callback_set) PublishCallbackSet;
  decltype(&::mosquitto_message_callback_set) MessageCallbackSet;
  decltype(&::mosquitto_log_callback_set) LogCallbackSet;
  decltype(&::mosquitto_strerror) Strerror;
  decltype(&::mosquitto_connack_string) ConnackString;
  decltype(&::mosquitto_ssl_get) SslGet;
  decltype(&::SSL_get_verify_result) SslGetVerifyResult;
  decltype(&::X509_verify_cert_error_string) VerifyErrorString;
};

// The library, loaded (and initialised) by the first call of the process; null, with the
// loader's reason in Error, when it cannot be.
const TMosquitto* LoadMosquitto(std::string& Error);
// The library once LoadMosquitto has given it: what code handed a client calls.
const TMosquitto& Mosquitto();

}  // namespace outputs
