#include "readings/OutputOptions.h"

#include <cstdlib>

#include "sensor/OptionText.h"

namespace readings {

const std::string_view PublishOptionsHelp =
    "  --publish=mqtt://HOST[:PORT]/TOPIC\n"
    "                             publish every reading to an MQTT broker, as JSON on TOPIC\n"
    "                             (QoS 1, the last one retained); mqtts:// for TLS, checked\n"
    "                             against the system's certificates\n"
    "  --publish-user=NAME        log in to the broker as NAME, with the password from the\n"
    "                             environment variable TAVRIN_MQTT_PASSWORD\n";

const std::string_view LogOptionsHelp =
    "  --log=FILE                 append every reading to FILE as a line of CSV (time,\n"
    "                             travel, s1, s2, angle, status); a new file starts with\n"
    "                             these column names\n";

bool TPublishOptions::Parse(std::string_view Argument, std::string& Error) {
  if (const options::TMatch Publish = options::Match(Argument, "--publish"); Publish.Matches) {
    Target = ParseMqttUrl(Publish.Value.value_or(""));
    if (!Target) {
      Error = options::BadValue(Publish.Value.value_or(""), "--publish",
                                "mqtt://HOST[:PORT]/TOPIC or mqtts://HOST[:PORT]/TOPIC");
    }
    return true;
  }
  if (const options::TMatch Name = options::Match(Argument, "--publish-user"); Name.Matches) {
    User = Name.Value.value_or("");
    if (User.empty()) Error = options::BadValue("", "--publish-user", "a user name");
    return true;
  }
  return false;
}

std::string TPublishOptions::Conflict() const {
  return !User.empty() && !Target ? "--publish-user needs --publish" : "";
}

TMqttOptions TPublishOptions::Mqtt() const {
  const char* Password = User.empty() ? nullptr : std::getenv(PasswordVariable);
  return {*Target, User, Password ? Password : ""};
}

bool TLogOptions::Parse(std::string_view Argument, std::string& Error) {
  const options::TMatch Log = options::Match(Argument, "--log");
  if (!Log.Matches) return false;
  File = Log.Value.value_or("");
  if (File.empty()) Error = options::BadValue("", "--log", "a file name");
  return true;
}

}  // namespace readings
