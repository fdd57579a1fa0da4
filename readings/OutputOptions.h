#pragma once
// The command-line options that send the readings out: --publish and --publish-user for every
// program, --log for the windows.
#include <optional>
#include <string>
#include <string_view>

#include "platform/cli/Options.h"
#include "readings/MqttPublisher.h"

namespace readings {

// The environment variable that holds the broker password: never on the command line, where
// every user of the machine could read it.
constexpr const char* PasswordVariable = "TAVRIN_MQTT_PASSWORD";

struct TPublishOptions {
  std::optional<TMqttTarget> Target;  // --publish=URL
  std::string User;                   // --publish-user=NAME

  // The publisher's options, with the password from the environment.
  TMqttOptions Mqtt() const;
};
// The options on the command line; the group's check refuses a user without a broker.
cli::TGroup PublishOptionGroup(TPublishOptions& Options);

struct TLogOptions {
  std::string File;  // --log=FILE
};
cli::TGroup LogOptionGroup(TLogOptions& Options);

}  // namespace readings
