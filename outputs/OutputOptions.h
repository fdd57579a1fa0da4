#pragma once
// The command-line options that send the readings out: --publish, --publish-user, --station and
// --discovery for every program, --log for the windows.
#include <optional>
#include <string>
#include <string_view>

#include "platform/cli/Options.h"
#include "outputs/MqttPublisher.h"

namespace outputs {

// The environment variable that holds the broker password: never on the command line, where
// every user of the machine could read it.
constexpr const char* PasswordVariable = "TAVRIN_MQTT_PASSWORD";

struct TPublishOptions {
  std::optional<TMqttTarget> Target;     // --publish=URL
  std::string User;                      // --publish-user=NAME
  std::string Station;                   // --station=NAME; empty: the host's name
  std::optional<std::string> Discovery;  // --discovery[=PREFIX]: the prefix

  // The station's name: the one given, else the host's.
  std::string StationName() const;
  // The station the JSON records name: only one given, or announced with discovery.
  std::string RecordStation() const;
  // The publisher's options for Program, with the password from the environment.
  TMqttOptions Mqtt(std::string_view Program) const;
};
// The options on the command line; the group's check refuses a user without a broker.
cli::TGroup PublishOptionGroup(TPublishOptions& Options);

// The longest name a station may have: it goes into topics, client ids and titles.
constexpr size_t MaxStationLength = 64;
// A station's name: 1 to MaxStationLength letters, digits, '-' and '_'.
bool ValidStationName(std::string_view Name);

// A host name as a station's name: every character but letters, digits, '-' and '_' turned
// into '-'; "tavrin" for no name at all.
std::string StationFromHost(std::string_view Host);

struct TLogOptions {
  std::string File;  // --log=FILE
};
cli::TGroup LogOptionGroup(TLogOptions& Options);

}  // namespace outputs
