// tavrin_read: reads a Tavrin rotary sensor at a steady cadence and writes one record a reading
// (time, travel, S1, S2, angle, status) as text, CSV or JSON lines, to standard output or a file,
// and publishes it to an MQTT broker when asked. No window.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outputs/Cadence.h"
#include "outputs/MqttPublisher.h"
#include "outputs/RecordFile.h"
#include "sensor/Converter.h"
#include "sensor/PortListing.h"
#include "sensor/Record.h"
#include "sensor/Station.h"
#include "sensor/SystemCalls.h"
#include "startup/AccessOptions.h"
#include "command_line_reader/ReadCommandLine.h"
#include "command_line_reader/SignalClock.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* Name = "tavrin_read";
constexpr auto FlushTimeout = 10s;  // for the broker to take the last readings

void Report(const std::string& Message) { std::fprintf(stderr, "%s: %s\n", Name, Message.c_str()); }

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
  if (const std::optional<int> Status =
          cli::Parse(tavrin_read::Program, tavrin_read::OptionGroups(Line), argc, argv)) {
    return *Status;
  }

  if (Line.Access.ListPorts) {
    std::fputs(max186::PortListing(max186::RealSystemCalls()).c_str(), stdout);
    return 0;
  }
  Line.Access.ChoosePort = "choose another port with --port";
  max186::TStation Station;
  const startup::TAccessStart Started = startup::UseAccessOptions(Station, Line.Access);
  if (!Started.Error.empty()) {
    Report(Started.Error);
    return 2;
  }
  if (!PortWorks(Station)) return 1;

  std::unique_ptr<outputs::TRecordFile> Output;
  if (Line.Read.Output.empty()) {
    Output = outputs::TRecordFile::StandardOutput(Line.Read.Format, Report,
                                                   Line.Publish.RecordStation());
  } else {
    std::string Error;
    Output = outputs::TRecordFile::Open(Line.Read.Output, Line.Read.Format, Report, Error,
                                         Line.Publish.RecordStation());
    if (!Output) {
      Report(Error);
      return 2;
    }
  }
  std::optional<outputs::TMqttPublisher> Publisher;
  // A refused login ends the run at once: waiting would publish nothing.
  if (Line.Publish.Target) {
    Publisher.emplace(Line.Publish.Mqtt(Name), Report, [&Clock](const std::string& Refusal) {
      Report(Refusal);
      Clock.Stop();
    });
  }

  max186::TReadings Readings(Station, Clock);
  Readings.Connect(*Output);
  if (Publisher) Readings.Connect(*Publisher);
  outputs::RunCycles(Readings, Line.Read.Travel, Line.Read.Interval, Line.Read.Count);

  // Every output is finished, and the end of each told, before the status says whether a reading
  // or some of the trace went missing.
  int Status = 0;
  if (const std::string Lost = Output->Finish(); !Lost.empty()) {
    Report(Lost);
    Status = 1;
  }
  if (Publisher) {
    if (Publisher->Refused()) {
      Status = 1;  // said when the broker refused
    } else if (const std::string Lost = Publisher->Finish(FlushTimeout); !Lost.empty()) {
      Report(Lost);
      Status = 1;
    }
  }
  if (Started.Trace && !Started.Trace->Close()) Status = 1;
  return Status;
}
