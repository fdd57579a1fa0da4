#pragma once
// The command-line options that send the readings out, each with its --help lines: --publish and
// --publish-user for every program, --log for the windows.
#include <optional>
#include <string>
#include <string_view>

#include "readings/MqttPublisher.h"

namespace readings {

// The environment variable that holds the broker password: never on the command line, where
// every user of the machine could read it.
constexpr const char* PasswordVariable = "TAVRIN_MQTT_PASSWORD";

struct TPublishOptions {
  std::optional<TMqttTarget> Target;  // --publish=URL
  std::string User;                   // --publish-user=NAME

  // Whether Argument is one of these options; a bad value fills Error with one line naming it.
  bool Parse(std::string_view Argument, std::string& Error);
  // One line when the options do not go together (a user without a broker), else empty.
  std::string Conflict() const;
  // The publisher's options, with the password from the environment.
  TMqttOptions Mqtt() const;
};
extern const std::string_view PublishOptionsHelp;

struct TLogOptions {
  std::string File;  // --log=FILE

  bool Parse(std::string_view Argument, std::string& Error);
};
extern const std::string_view LogOptionsHelp;

}  // namespace readings
