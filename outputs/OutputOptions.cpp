/*
 * Turns the command line's publishing and logging options into settings. Each Take function checks
 * one option's value and stores it, returning an empty string when it is fine or the error text
 * when it is not; the tables bind these functions to the option names and their help. CheckPublish
 * runs over the whole Publishing group and rejects a login or discovery given without a broker.
 * The station's name comes from --station, or else from the host name. Mqtt assembles the
 * publisher's options from that name, the environment's password and the process id, and it needs
 * the target to be set.
 */
#include "outputs/OutputOptions.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace outputs {

namespace {

// A URL that does not parse leaves Target empty rather than keeping the one before it.
std::string TakePublish(TPublishOptions& Options, std::optional<std::string_view> Value) {
  Options.Target = ParseMqttUrl(Value.value_or(""));
  if (Options.Target) return {};
  return cli::BadValue(Value.value_or(""), "--publish",
                       "mqtt://HOST[:PORT]/TOPIC or mqtts://HOST[:PORT]/TOPIC");
}

std::string TakePublishUser(TPublishOptions& Options, std::optional<std::string_view> Value) {
  Options.User = Value.value_or("");
  return Options.User.empty() ? cli::BadValue("", "--publish-user", "a user name") : "";
}

bool StationCharacter(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '-' ||
         C == '_';
}

std::string TakeStation(TPublishOptions& Options, std::optional<std::string_view> Value) {
  const std::string_view Name = Value.value_or("");
  if (!ValidStationName(Name))
    return cli::BadValue(Name, "--station",
                         "letters, digits, '-' and '_', at most " +
                             std::to_string(MaxStationLength));
  Options.Station = Name;
  return {};
}

// Given without a value, the prefix is "homeassistant". An empty value is refused, since
// TopicToPublish rejects an empty topic.
std::string TakeDiscovery(TPublishOptions& Options, std::optional<std::string_view> Value) {
  const std::string_view Prefix = Value.value_or("homeassistant");
  if (!TopicToPublish(Prefix))
    return cli::BadValue(Prefix, "--discovery", "a topic prefix without '+' or '#'");
  Options.Discovery = Prefix;
  return {};
}

// Only the first complaint is returned: with both --publish-user and --discovery but no --publish,
// it is the user's.
std::string CheckPublish(const TPublishOptions& Options) {
  if (Options.Target) return {};
  if (!Options.User.empty()) return "--publish-user needs --publish";
  return Options.Discovery ? "--discovery needs --publish" : "";
}

constexpr cli::TOption<TPublishOptions> PublishTable[] = {
    // The broker and the topic.
    {{.Name = "publish",
      .ValueName = "mqtt://HOST[:PORT]/TOPIC",
      .Value = cli::TValue::Required,
      .Help = "publish every reading to an MQTT broker, as JSON on TOPIC (QoS 1, the last one "
              "retained); mqtts:// for TLS, checked against the system's certificates. "
              "TOPIC/status says online, then offline at the end, or within 10 s of the "
              "program's death (the broker's last will)"},
     TakePublish},
    // The login; its password comes from the environment, never from the command line.
    {{.Name = "publish-user",
      .ValueName = "NAME",
      .Value = cli::TValue::Required,
      .Help = "log in to the broker as NAME, with the password from the environment variable "
              "TAVRIN_MQTT_PASSWORD"},
     TakePublishUser},
    // The station's name, for the records, the broker and Home Assistant.
    {{.Name = "station",
      .ValueName = "NAME",
      .Value = cli::TValue::Required,
      .Help = "the name of this station: letters, digits, '-' and '_' (default: the host name, "
              "other characters turned into '-'); the JSON records then carry it as \"station\""},
     TakeStation},
    // Home Assistant's MQTT discovery.
    {{.Name = "discovery",
      .ValueName = "PREFIX",
      .Value = cli::TValue::Optional,
      .Help = "announce the station's angle and status to Home Assistant, retained on "
              "PREFIX/sensor/STATION/angle/config and .../status/config (default prefix "
              "homeassistant); the JSON records then carry \"station\""},
     TakeDiscovery},
};

std::string TakeLog(TLogOptions& Options, std::optional<std::string_view> Value) {
  Options.File = Value.value_or("");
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

bool ValidStationName(std::string_view Name) {
  return !Name.empty() && Name.size() <= MaxStationLength &&
         std::all_of(Name.begin(), Name.end(), StationCharacter);
}

// Truncates before replacing, so the result never exceeds MaxStationLength and every character
// passes StationCharacter. For example, "lab pc.local" becomes "lab-pc-local", and an empty host
// gives "tavrin".
std::string StationFromHost(std::string_view Host) {
  std::string Name(Host.substr(0, MaxStationLength));
  std::replace_if(Name.begin(), Name.end(), [](char C) { return !StationCharacter(C); }, '-');
  return Name.empty() ? "tavrin" : Name;
}

std::string TPublishOptions::StationName() const {
  if (!Station.empty()) return Station;
  // Passing one byte less than the buffer keeps its final zero, so a truncated host name is still
  // terminated. A failed call falls back to StationFromHost's empty case.
  char Host[256] = {};
  return StationFromHost(gethostname(Host, sizeof Host - 1) == 0 ? Host : "");
}

// The records carry a station only when one was named or discovery is on; otherwise the empty
// string stands for none.
std::string TPublishOptions::RecordStation() const {
  return Station.empty() && !Discovery ? std::string() : StationName();
}

// Dereferences Target, so it is only for options given --publish. The password is read only when
// there is a user, and a missing variable gives an empty one. The client id joins station, program
// and pid, e.g. "lab1-tavrin-4321", so two processes on one host differ. The empty translator
// leaves the refusal in English.
TMqttOptions TPublishOptions::Mqtt(std::string_view Program) const {
  const char* Password = User.empty() ? nullptr : std::getenv(PasswordVariable);
  const std::string Name = StationName();
  std::optional<TDiscovery> Announced;
  if (Discovery) Announced = TDiscovery{*Discovery, TAVRIN_VERSION};
  return {*Target,
          User,
          Password ? Password : "",
          Name + "-" + std::string(Program) + "-" + std::to_string(getpid()),
          RecordStation(),
          std::move(Announced),
          {}};
}

}  // namespace outputs
