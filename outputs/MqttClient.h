#pragma once
// What every MQTT client of the programs shares, the publisher of the readings and the panel that
// watches them: the broker's URL, the making of a libmosquitto client with its login and TLS, and
// the words for what went wrong (a refused login, a certificate, a library error).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct mosquitto;

namespace outputs {

// mqtt://HOST[:PORT]/TOPIC or mqtts://… (TLS, checked against the system's CA store, or where
// OpenSSL's SSL_CERT_FILE and SSL_CERT_DIR point).
struct TMqttTarget {
  bool Tls = false;
  std::string Host;   // a name or an address; an IPv6 address is written in brackets in the URL
  uint16_t Port = 0;  // 1883, or 8883 with TLS, unless the URL gives one
  std::string Topic;  // no wildcards to publish; a topic filter to subscribe

  // "host:1883/topic", for messages.
  std::string Where() const;
};
// A URL to publish to: its topic names one topic.
std::optional<TMqttTarget> ParseMqttUrl(std::string_view Url);
// A URL to subscribe to: its topic is a filter ("lab/+/angle", "lab/#").
std::optional<TMqttTarget> ParseMqttFilterUrl(std::string_view Url);
// A topic to publish on names one topic: no wildcards, nothing empty, no NUL.
bool TopicToPublish(std::string_view Topic);
// A topic filter: '+' alone in its level, '#' alone in the last one, no NUL, nothing empty.
bool TopicFilter(std::string_view Filter);

struct TMqttLogin {
  std::string User;      // empty: none
  std::string Password;  // sent only with a user
};

// A client for Target that speaks MQTT 3.1.1, logs in with Login and, for mqtts, checks the
// broker's certificate against the system's store; Self is handed to its callbacks. Null, with
// the reason in Error, when the library cannot make one. SIGPIPE keeps the disposition it had.
mosquitto* NewMqttClient(const TMqttTarget& Target, const TMqttLogin& Login,
                         const std::string& ClientId, void* Self, std::string& Error);

// A libmosquitto error code in words (errno's text for a system error).
std::string MqttError(int Code);
// Why the broker refused a login, for the answers to a connection that waiting does not mend
// (bad user name or password, not authorised): an untranslated text for QT_TRANSLATE_NOOP's
// "tavrin" context; null for every other answer.
const char* LoginRefusal(int ConnackCode);
// "TLS: certificate expired: certificate has expired": the fault of a failed verification of the
// session that Client opened, or its handshake's failure as the library logged it (Logged); none
// while Client has no TLS session.
std::optional<std::string> TlsCause(mosquitto* Client, std::string_view Logged);

}  // namespace outputs
