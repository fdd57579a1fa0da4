// tavrin_panel: one window for all the stations of a lab. Follows the records that the stations
// publish to an MQTT broker (tavrin_read, lecture_tavrin and demo_tavrin with --publish) and shows
// each station on a tile: its dial, its display, the trend of its angle and its state.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "outputs/OutputOptions.h"
#include "panel/PanelWindow.h"
#include "platform/cli/CommandLine.h"
#include "platform/vcl/Application.h"

namespace {

struct TPanelOptions {
  std::optional<outputs::TMqttTarget> Target;  // --subscribe=URL
  std::string User;                            // --publish-user=NAME
};

std::string TakeSubscribe(TPanelOptions& Options, std::optional<std::string_view> Value) {
  Options.Target = outputs::ParseMqttFilterUrl(Value.value_or(""));
  if (Options.Target) return {};
  return cli::BadValue(Value.value_or(""), "--subscribe",
                       "mqtt://HOST[:PORT]/FILTER or mqtts://HOST[:PORT]/FILTER");
}

std::string TakeUser(TPanelOptions& Options, std::optional<std::string_view> Value) {
  Options.User = Value.value_or("");
  return Options.User.empty() ? cli::BadValue("", "--publish-user", "a user name") : "";
}

// Where the stations of a lab on this machine publish, when --subscribe says nothing else.
constexpr std::string_view DefaultSubscription = "mqtt://localhost/lab/+/angle";

constexpr cli::TOption<TPanelOptions> PanelTable[] = {
    // The broker and the stations' records.
    {{.Name = "subscribe",
      .ValueName = "mqtt://HOST[:PORT]/FILTER",
      .Value = cli::TValue::Required,
      .Help = "follow the stations whose records come on the topics of FILTER (lab/+/angle: "
              "one station per level that + matches), and their availability on TOPIC/status; "
              "mqtts:// for TLS, checked against the system's certificates (default: "
              "mqtt://localhost/lab/+/angle)"},
     TakeSubscribe},
    // The login, as the stations give it.
    {{.Name = "publish-user",
      .ValueName = "NAME",
      .Value = cli::TValue::Required,
      .Help = "log in to the broker as NAME, with the password from the environment variable "
              "TAVRIN_MQTT_PASSWORD"},
     TakeUser},
};

const cli::TProgram Program{
    "tavrin_panel",
    "Shows every station of a lab on one window: the angle that each Tavrin sensor's station "
    "publishes to an MQTT broker, on a dial, a display and a trend, with the station's state: "
    "ok, \"pas de signal\" (no reading for more than one second, or a status that is not ok) or "
    "\"hors ligne\" (the station said so, or the broker did for it within 10 s of its death).",
    vcl::WindowExitStatus};

}  // namespace

int main(int argc, char* argv[]) {
  TPanelOptions Options;
  vcl::TWindowOptions Window;
  const cli::TGroup Groups[] = {cli::TGroup("Stations", PanelTable, Options),
                                vcl::WindowOptionGroup(Window), vcl::QtOptionGroup(Window)};
  if (const std::optional<int> Status = cli::Parse(Program, Groups, argc, argv)) return *Status;
  if (!Options.Target) Options.Target = outputs::ParseMqttFilterUrl(DefaultSubscription);

  vcl::TApplication Application(Program.Name, std::move(Window));
  if (const std::optional<int> Status = Application.Initialize()) return *Status;
  panel::TPanelWindow* Panel = nullptr;
  Application.CreateForm(Panel);
  const char* Password = Options.User.empty() ? nullptr : std::getenv(outputs::PasswordVariable);
  char Host[256] = {};
  const std::string Station =
      outputs::StationFromHost(gethostname(Host, sizeof Host - 1) == 0 ? Host : "");
  Panel->Watch(*Options.Target, {Options.User, Password ? Password : ""},
               Station + "-tavrin_panel-" + std::to_string(getpid()));
  QObject::connect(Panel, &panel::TPanelWindow::brokerSaid, [](const QString& Message) {
    std::fprintf(stderr, "tavrin_panel: %s\n", Message.toLocal8Bit().constData());
  });
  return Application.Run();
}
