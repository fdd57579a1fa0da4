#include "outputs/MqttClient.h"

#include <openssl/x509_vfy.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "outputs/Mosquitto.h"
#include "platform/cli/Options.h"
#include "sensor/Messages.h"
#include "sensor/SystemCalls.h"

namespace outputs {

namespace {

constexpr uint16_t PlainPort = 1883;
constexpr uint16_t TlsPort = 8883;

// The broker's answers to a connection that refuse the login itself: waiting does not mend them.
struct TRefusal {
  int Code;
  const char* Why;
};
constexpr TRefusal Refusals[] = {
    {4, QT_TRANSLATE_NOOP("tavrin", "bad user name or password")},
    {5, QT_TRANSLATE_NOOP("tavrin", "not authorised")},
};

// What a certificate that OpenSSL did not accept is, in a word the user can act on.
struct TCertificateFault {
  long Result;  // of the verification (X509_V_ERR_...)
  const char* Words;
};
// Several OpenSSL results share one phrase, and TlsCause reports a result that is not listed as
// "certificate refused".
constexpr TCertificateFault CertificateFaults[] = {
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT, "certificate not trusted"},
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, "certificate not trusted"},
    {X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE, "certificate not trusted"},
    {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, "certificate not trusted"},
    {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, "certificate not trusted"},
    {X509_V_ERR_CERT_UNTRUSTED, "certificate not trusted"},
    {X509_V_ERR_CERT_HAS_EXPIRED, "certificate expired"},
    {X509_V_ERR_CERT_NOT_YET_VALID, "certificate not valid yet"},
    {X509_V_ERR_CERT_REVOKED, "certificate revoked"},
    {X509_V_ERR_HOSTNAME_MISMATCH, "certificate name mismatch"},
    {X509_V_ERR_IP_ADDRESS_MISMATCH, "certificate name mismatch"},
};

std::optional<uint16_t> PortNumber(std::string_view Text) {
  const std::optional<uint16_t> Port = cli::Number<uint16_t>(Text);
  // Port 0 is refused, just as a text that is not a number is.
  return Port && *Port != 0 ? Port : std::nullopt;
}

// The URL's parts, its topic checked by TopicFits.
std::optional<TMqttTarget> ParseUrl(std::string_view Url, bool (*TopicFits)(std::string_view)) {
  TMqttTarget Target;
  if (Url.starts_with("mqtt://")) {
    Url.remove_prefix(7);
  } else if (Url.starts_with("mqtts://")) {
    Url.remove_prefix(8);
    Target.Tls = true;
  } else {
    return std::nullopt;
  }
  const size_t Slash = Url.find('/');
  if (Slash == std::string_view::npos) return std::nullopt;
  std::string_view Authority = Url.substr(0, Slash);
  Target.Topic = Url.substr(Slash + 1);
  if (!TopicFits(Target.Topic)) return std::nullopt;

  std::string_view PortText;
  // A bracketed host, for IPv6: "[::1]:8884" gives host "::1" and port 8884. After ']' only
  // nothing or ":port" may follow, and a bare ':' is refused.
  if (Authority.starts_with('[')) {
    const size_t Close = Authority.find(']');
    if (Close == std::string_view::npos) return std::nullopt;
    Target.Host = Authority.substr(1, Close - 1);
    const std::string_view Rest = Authority.substr(Close + 1);
    if (!Rest.empty() && !Rest.starts_with(':')) return std::nullopt;
    if (!Rest.empty()) PortText = Rest.substr(1);
    if (Rest == ":") return std::nullopt;
  } else {
    // Without brackets the host ends at the first ':', so "h:" is refused and "h:1:2" leaves "1:2"
    // to PortNumber.
    const size_t Colon = Authority.find(':');
    Target.Host = Authority.substr(0, Colon);
    if (Colon != std::string_view::npos) {
      PortText = Authority.substr(Colon + 1);
      if (PortText.empty()) return std::nullopt;
    }
  }
  // Refuses user information with '@' in the URL, and an empty host such as "[]" or ":1883".
  if (Target.Host.empty() || Target.Host.find_first_of("@/") != std::string::npos)
    return std::nullopt;
  if (PortText.empty()) {
    Target.Port = Target.Tls ? TlsPort : PlainPort;
  } else if (const std::optional<uint16_t> Port = PortNumber(PortText)) {
    Target.Port = *Port;
  } else {
    return std::nullopt;
  }
  return Target;
}

}  // namespace

std::string TMqttTarget::Where() const {
  // A ':' in the host means an IPv6 address, put back in brackets: host "::1", port 1883 and topic
  // "t" give "[::1]:1883/t", without the scheme.
  const bool V6 = Host.find(':') != std::string::npos;
  return (V6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port) + "/" + Topic;
}

bool TopicToPublish(std::string_view Topic) {
  // The length 3 keeps the NUL in the set; the literal alone would end at it.
  return !Topic.empty() && Topic.find_first_of(std::string_view("+#\0", 3)) == std::string::npos;
}

bool TopicFilter(std::string_view Filter) {
  if (Filter.empty() || Filter.find('\0') != std::string_view::npos) return false;
  for (size_t Start = 0;;) {
    const size_t End = std::min(Filter.find('/', Start), Filter.size());
    const std::string_view Level = Filter.substr(Start, End - Start);
    const bool Last = End == Filter.size();
    // A level holding a wildcard must be "+" alone, or "#" alone as the last level. "a/+/c", "a/#"
    // and "#" pass, "a/#/b" and "a+/b" do not, and empty levels as in "a//b" pass.
    if (Level.find_first_of("+#") != std::string_view::npos && Level != "+" &&
        !(Level == "#" && Last))
      return false;
    if (Last) return true;
    Start = End + 1;
  }
}

std::optional<TMqttTarget> ParseMqttUrl(std::string_view Url) {
  return ParseUrl(Url, TopicToPublish);
}

std::optional<TMqttTarget> ParseMqttFilterUrl(std::string_view Url) {
  return ParseUrl(Url, TopicFilter);
}

mosquitto* NewMqttClient(const TMqttTarget& Target, const TMqttLogin& Login,
                         const std::string& ClientId, void* Self, std::string& Error) {
  const TMosquitto* Library = LoadMosquitto(Error);
  if (Library == nullptr) return nullptr;
  // libmosquitto ignores SIGPIPE for the whole process when it makes a client; the program's own
  // writes (a closed standard output) must end it as they would without a broker.
  struct sigaction Pipe {};
  // The present SIGPIPE disposition is saved before New and put back after it.
  sigaction(SIGPIPE, nullptr, &Pipe);
  // An empty ClientId passes null, which leaves the id to the library; true asks for a clean
  // session, and Self is the object the client's callbacks receive.
  mosquitto* Client = Library->New(ClientId.empty() ? nullptr : ClientId.c_str(), true, Self);
  // errno is taken straight after New, before sigaction can change it.
  const int Errno = errno;
  sigaction(SIGPIPE, &Pipe, nullptr);
  if (!Client) {
    Error = max186::ErrorText(Errno);
    return nullptr;
  }
  Mosquitto().IntOption(Client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
  if (!Login.User.empty()) {
    // An empty password passes null, so the user name is sent without one.
    Mosquitto().UsernamePwSet(Client, Login.User.c_str(),
                              Login.Password.empty() ? nullptr : Login.Password.c_str());
  }
  if (Target.Tls) {
    // OpenSSL's default store: the system's, unless SSL_CERT_FILE or SSL_CERT_DIR say otherwise.
    if (const int Code = Mosquitto().IntOption(Client, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
        Code != MOSQ_ERR_SUCCESS) {
      Error = MqttError(Code);
      // The client is destroyed on this failure, so the caller gets either a client or null with
      // Error set.
      Mosquitto().Destroy(Client);
      return nullptr;
    }
  }
  return Client;
}

std::string MqttError(int Code) {
  // MOSQ_ERR_ERRNO puts the cause in errno, so this must be called before anything else can change
  // errno.
  return Code == MOSQ_ERR_ERRNO ? max186::ErrorText(errno) : Mosquitto().Strerror(Code);
}

const char* LoginRefusal(int ConnackCode) {
  const auto Found = std::find_if(std::begin(Refusals), std::end(Refusals),
                                  [ConnackCode](const TRefusal& R) { return R.Code == ConnackCode; });
  // Null for any code not in Refusals.
  return Found == std::end(Refusals) ? nullptr : Found->Why;
}

std::optional<std::string> TlsCause(mosquitto* Client, std::string_view Logged) {
  const auto* Session = static_cast<const SSL*>(Mosquitto().SslGet(Client));
  // With no TLS session, as on a plain connection, there is no cause to give.
  if (!Session) return std::nullopt;
  // libmosquitto checks the name itself, after OpenSSL, and logs its own line for it.
  if (Logged.find("host name verification failed") != std::string_view::npos)
    return "TLS: certificate name mismatch: host name verification failed";
  if (const long Verification = Mosquitto().SslGetVerifyResult(Session);
      Verification != X509_V_OK) {
    const auto Fault =
        std::find_if(std::begin(CertificateFaults), std::end(CertificateFaults),
                     [Verification](const TCertificateFault& F) { return F.Result == Verification; });
    // The table's phrase for the result, then OpenSSL's own text for it.
    return std::string("TLS: ") +
           (Fault != std::end(CertificateFaults) ? Fault->Words : "certificate refused") + ": " +
           Mosquitto().VerifyErrorString(Verification);
  }
  // "OpenSSL Error[0]: error:0A00010B:SSL routines::wrong version number": the reason is last.
  const size_t Colon = Logged.rfind(':');
  // Otherwise the logged line's text after its last ':', giving "TLS: handshake failed: wrong
  // version number" for the line above; a line without a colon is used whole.
  return "TLS: handshake failed: " +
         std::string(Colon == std::string_view::npos ? Logged : Logged.substr(Colon + 1));
}

}  // namespace outputs
