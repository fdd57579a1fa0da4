/*
 * Declares the publishing and logging options as tables. Each entry pairs a name, its value's name
 * and its help with a take function that stores the value in the options struct and returns an
 * error line, or an empty string when the value is good. A group binds a table to its struct, and
 * the publishing group adds CheckPublish, which looks across both publishing options. Mqtt builds
 * the publisher's options, taking the password from the environment.
 */
#include "readings/OutputOptions.h"

#include <cstdlib>


namespace readings {

namespace {

std::string TakePublish(TPublishOptions& Options, std::optional<std::string_view> Value) {
  // A bad URL leaves Target empty as well as returning the error.
  Options.Target = ParseMqttUrl(Value.value_or(""));
  if (Options.Target) return {};
  return cli::BadValue(Value.value_or(""), "--publish",
                       "mqtt://HOST[:PORT]/TOPIC or mqtts://HOST[:PORT]/TOPIC");
}

std::string TakePublishUser(TPublishOptions& Options, std::optional<std::string_view> Value) {
  Options.User = Value.value_or("");
  // --publish-user= with no name is refused.
  return Options.User.empty() ? cli::BadValue("", "--publish-user", "a user name") : "";
}

// A user without a broker is refused: --publish-user=NAME alone gives "--publish-user needs
// --publish".
std::string CheckPublish(const TPublishOptions& Options) {
  return !Options.User.empty() && !Options.Target ? "--publish-user needs --publish" : "";
}

constexpr cli::TOption<TPublishOptions> PublishTable[] = {
    // The broker and the topic.
    {{.Name = "publish",
      .ValueName = "mqtt://HOST[:PORT]/TOPIC",
      .Value = cli::TValue::Required,
      .Help = "publish every reading to an MQTT broker, as JSON on TOPIC (QoS 1, the last one "
              "retained); mqtts:// for TLS, checked against the system's certificates"},
     TakePublish},
    // The login; its password comes from the environment, never from the command line.
    {{.Name = "publish-user",
      .ValueName = "NAME",
      .Value = cli::TValue::Required,
      .Help = "log in to the broker as NAME, with the password from the environment variable "
              "TAVRIN_MQTT_PASSWORD"},
     TakePublishUser},
};

std::string TakeLog(TLogOptions& Options, std::optional<std::string_view> Value) {
  Options.File = Value.value_or("");
  // --log= with no file name is refused.
  return Options.File.empty() ? cli::BadValue("", "--log", "a file name") : "";
}

constexpr cli::TOption<TLogOptions> LogTable[] = {
    // A CSV file that the window's readings are appended to.
    {{.Name = "log",
      .ValueName = "FILE",
      .Value = cli::TValue::Required,
      .Help = "append every reading to FILE as a line of CSV (time, travel, s1, s2, angle, "
              "status); a new file starts with these column names"},
     TakeLog},
};

}  // namespace

cli::TGroup PublishOptionGroup(TPublishOptions& Options) {
  return cli::TGroup("Publishing", PublishTable, Options, &CheckPublish);
}

cli::TGroup LogOptionGroup(TLogOptions& Options) {
  return cli::TGroup("Log", LogTable, Options);
}

TMqttOptions TPublishOptions::Mqtt() const {
  // The variable is read only when a user is given. An unset variable gives an empty password,
  // which Connect passes on as no password at all. Target is dereferenced, so this may be called
  // only when --publish was given.
  const char* Password = User.empty() ? nullptr : std::getenv(PasswordVariable);
  return {*Target, User, Password ? Password : ""};
}

}  // namespace readings
