#include "startup/Start.h"

#include <cstdio>

#include "outputs/MqttPublisher.h"
#include "sensor/PortListing.h"
#include "sensor/SystemCalls.h"

namespace startup {

void Report(std::string_view Program, const std::string& Message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(Program.size()), Program.data(),
               Message.c_str());
}

int Run(const TStartPlan& Plan, const TProgramSteps& Steps, int Argc, const char* const* Argv) {
  const std::string_view Name = Plan.Program.Name;
  const outputs::TReport ToStandardError = [Name](const std::string& Message) {
    Report(Name, Message);
  };
  if (const std::optional<int> Status = cli::Parse(Plan.Program, Plan.Groups, Argc, Argv))
    return *Status;
  TSensorOptions& Options = Plan.Options;

  // The sensor is reached before anything else: --list-ports and a trace that cannot be made end
  // the program before it opens an output or a window.
  if (Options.Access.ListPorts) {
    std::fputs(max186::PortListing(max186::RealSystemCalls()).c_str(), stdout);
    return 0;
  }
  if (Plan.Translator) Plan.Station.Problems().SetTranslator(Plan.Translator);
  Options.Access.ChoosePort = Plan.ChoosePort;
  const TAccessStart Started = UseAccessOptions(Plan.Station, Options.Access);
  if (!Started.Error.empty()) {
    ToStandardError(Started.Error);
    return 2;
  }
  if (const std::optional<int> Status = Steps.SensorInstalled()) return *Status;

  // Made before the program's own start (a window's application), so that they outlive what
  // feeds them.
  std::string Error;
  const std::unique_ptr<outputs::TRecordFile> File = Steps.OpenRecordFile(Error);
  if (!File && !Error.empty()) {
    ToStandardError(Error);
    return 2;
  }
  if (const std::optional<int> Status = Steps.Begin()) return *Status;

  std::optional<outputs::TMqttPublisher> Publisher;
  if (Options.Publish.Target) {
    outputs::TMqttOptions Mqtt = Options.Publish.Mqtt(Name);
    Mqtt.Translator = Plan.Translator;
    Publisher.emplace(std::move(Mqtt), ToStandardError, Steps.Refused);
  }
  max186::TReadings& Readings = Steps.Readings(Started.Port);
  if (File) Readings.Connect(*File);
  if (Publisher) Readings.Connect(*Publisher);
  int Status = Steps.Cycles();
  Steps.Ended();

  // Every output is finished, and the end of each told, before the status says whether a reading
  // or some of the trace went missing.
  bool Whole = true;
  if (File) {
    Readings.Disconnect(*File);
    if (const std::string Lost = File->Finish(); !Lost.empty()) {
      ToStandardError(Lost);
      Whole = false;
    }
  }
  if (Started.Trace && !Started.Trace->Close()) Whole = false;
  if (Publisher) {
    if (Publisher->Refused()) {
      Whole = false;  // said when the broker refused
    } else if (const std::string Lost = Publisher->Finish(Plan.FinalDelivery); !Lost.empty()) {
      ToStandardError(Lost);
      Whole = false;
    }
    Readings.Disconnect(*Publisher);
  }
  if (!Whole && Plan.LossFails && Status == 0) Status = 1;
  return Status;
}

}  // namespace startup
