// tavrin_read: reads a Tavrin rotary sensor at a steady cadence and writes one record a reading
// (time, travel, S1, S2, angle, status) as text, CSV or JSON lines, to standard output or a file,
// and publishes it to an MQTT broker when asked. No window.
#include <memory>
#include <optional>
#include <string>

#include "command_line_reader/ReadCommandLine.h"
#include "command_line_reader/SignalClock.h"
#include "outputs/Cadence.h"
#include "outputs/RecordFile.h"
#include "sensor/Converter.h"
#include "sensor/Record.h"
#include "sensor/Station.h"
#include "startup/Start.h"

namespace {

using namespace std::chrono_literals;

void Report(const std::string& Message) { startup::Report(tavrin_read::Program.Name, Message); }

// One conversion before the first reading opens the port (or the SPI device), so that one that
// cannot be used stops the program before it writes anything; the back end has said why on
// standard error.
bool PortWorks(max186::TStation& Station) {
  Station.Converter().Convert(1);
  return !Station.Converter().Failed();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before any thread starts, so that only the sleeps between readings take the signals.
  tavrin_read::TSignalClock Clock;
  tavrin_read::TCommandLine Line;
  const std::vector<cli::TGroup> Groups = tavrin_read::OptionGroups(Line);
  max186::TStation Station;
  std::optional<max186::TReadings> Readings;

  startup::TProgramSteps Steps;
  Steps.SensorInstalled = [&Station] {
    return PortWorks(Station) ? std::nullopt : std::optional<int>(1);
  };
  Steps.OpenRecordFile = [&Line](std::string& Error) {
    const std::string Station = Line.Publish.RecordStation();
    if (Line.Read.Output.empty())
      return outputs::TRecordFile::StandardOutput(Line.Read.Format, Report, Station);
    return outputs::TRecordFile::Open(Line.Read.Output, Line.Read.Format, Report, Error, Station);
  };
  // A refused login ends the run at once: waiting would publish nothing.
  Steps.Refused = [&Clock](const std::string& Refusal) {
    Report(Refusal);
    Clock.Stop();
  };
  Steps.Readings = [&](const auto&) -> max186::TReadings& { return Readings.emplace(Station, Clock); };
  Steps.Cycles = [&] {
    outputs::RunCycles(*Readings, Line.Model.TravelTenths(), Line.Read.Interval, Line.Read.Count);
    return 0;
  };
  return startup::Run({.Program = tavrin_read::Program,
                       .Groups = Groups,
                       .Options = Line,
                       .Station = Station,
                       .ChoosePort = "choose another port with --port",
                       .FinalDelivery = 10s,
                       .LossFails = true},
                      Steps, argc, argv);
}
