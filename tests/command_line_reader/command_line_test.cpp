// tavrin_read's command line: its own options, the shared ones, and every bad one named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "command_line_reader/ReadCommandLine.h"
#include "command_line_reader/SignalClock.h"

namespace {

using tavrin_read::TCommandLine;
using testing::HasSubstr;
using namespace std::chrono;

// With no arguments the reader starts with travel 3450 tenths (the --model=345 model), 100 ms
// between reads, no count, text format, an empty output name, no publishing and parallel-port
// access by ppdev.
TEST(CommandLine, Defaults) {
  const TCommandLine Line = tavrin_read::ReadCommandLine({});
  EXPECT_EQ(Line.Action, TCommandLine::Start);
  EXPECT_EQ(Line.Model.TravelTenths(), 3450);
  EXPECT_EQ(Line.Read.Interval, 100ms);
  EXPECT_FALSE(Line.Read.Count);
  EXPECT_EQ(Line.Read.Format, outputs::TFormat::Text);
  EXPECT_EQ(Line.Read.Output, "");
  EXPECT_FALSE(Line.Publish.Target);
  EXPECT_EQ(Line.Publish.RecordStation(), "") << "records as ever without a station asked for";
  EXPECT_EQ(Line.Access.Method, startup::TAccessMethod::Ppdev);
}

// Every option at once: --simulate switches access to simulation at position 25, and --discovery
// with no value takes the prefix homeassistant.
TEST(CommandLine, EveryOption) {
  const TCommandLine Line = tavrin_read::ReadCommandLine(
      {"--simulate=25", "--model=90", "--interval=250", "--count=12", "--format=jsonl",
       "--output=day.jsonl", "--publish=mqtt://broker:1884/lab/angle", "--publish-user=bench",
       "--conversion-wait=10", "--station=bench_2-B", "--discovery"});
  ASSERT_EQ(Line.Action, TCommandLine::Start) << Line.Error;
  EXPECT_EQ(Line.Access.Method, startup::TAccessMethod::Simulation);
  EXPECT_EQ(Line.Access.SimulatedPosition, 25.0);
  EXPECT_EQ(Line.Access.ConversionWait, 10u);
  EXPECT_EQ(Line.Model.TravelTenths(), 900);
  EXPECT_EQ(Line.Read.Interval, 250ms);
  EXPECT_EQ(Line.Read.Count, 12u);
  EXPECT_EQ(Line.Read.Format, outputs::TFormat::JsonLines);
  EXPECT_EQ(Line.Read.Output, "day.jsonl");
  ASSERT_TRUE(Line.Publish.Target);
  EXPECT_EQ(Line.Publish.Target->Where(), "broker:1884/lab/angle");
  EXPECT_EQ(Line.Publish.User, "bench");
  EXPECT_EQ(Line.Publish.RecordStation(), "bench_2-B");
  EXPECT_EQ(Line.Publish.Discovery, "homeassistant");
  // Two programs of one station never share a client id: the process tells them apart.
  const outputs::TMqttOptions Mqtt = Line.Publish.Mqtt("tavrin_read");
  EXPECT_EQ(Mqtt.ClientId, "bench_2-B-tavrin_read-" + std::to_string(getpid()));
  EXPECT_EQ(Mqtt.Station, "bench_2-B");
  ASSERT_TRUE(Mqtt.Discovery);
  EXPECT_EQ(Mqtt.Discovery->Prefix, "homeassistant");
}

// Without --station the host names the station, and --discovery alone puts it in the records.
TEST(CommandLine, TheStationFromTheHost) {
  // Letters, digits and underscores are kept and any other byte becomes '-': the dots and the
  // space here, and each of the two UTF-8 bytes of the accented letter, hence "--"; an empty host
  // gives "tavrin".
  const std::pair<std::string_view, const char*> Hosts[] = {
      {"lab-pc.example.org", "lab-pc-example-org"},
      {"Bench_7", "Bench_7"},
      {"salle 2\u00E9", "salle-2--"},  // each byte of a UTF-8 character
      {"", "tavrin"},
  };
  for (const auto& [Host, Station] : Hosts) EXPECT_EQ(outputs::StationFromHost(Host), Station);

  const TCommandLine Line =
      tavrin_read::ReadCommandLine({"--publish=mqtt://broker/lab/angle", "--discovery=lab/ha"});
  // Zero-filled and one byte short of gethostname's limit, so the name stays terminated even if it
  // is cut off.
  char Host[256] = {};
  gethostname(Host, sizeof Host - 1);
  // No --station was given, so the record station is derived from this machine's host name and
  // appears because --discovery was given.
  EXPECT_EQ(Line.Publish.RecordStation(), outputs::StationFromHost(Host));
  EXPECT_EQ(Line.Publish.Discovery, "lab/ha");
}

// Each accepted travel in degrees is stored as tenths of a degree, ten times the number given.
TEST(CommandLine, TheModelsByTheirTravel) {
  for (const auto& [Model, Tenths] :
       std::vector<std::pair<const char*, int32_t>>{{"--model=90", 900},
                                                    {"--model=180", 1800},
                                                    {"--model=270", 2700},
                                                    {"--model=345", 3450},
                                                    {"--model=360", 3600}}) {
    EXPECT_EQ(tavrin_read::ReadCommandLine({Model}).Model.TravelTenths(), Tenths) << Model;
  }
}

struct TBadCase {
  std::vector<std::string_view> Arguments;
  const char* Error;
};

// HasSubstr lets a message go on past the given text, such as the list of allowed characters after
// "expected letters, digits".
TEST(CommandLine, BadUsageNamesTheOption) {
  // Among the cases: an interval of 0, 86400001 or a fraction is refused, --publish-user and
  // --discovery need --publish, a Qt-style "-platform" is an unknown option, and a bad value still
  // wins over --help.
  const TBadCase Cases[] = {
      {{"--model=100"}, "bad value '100' for --model: expected 90, 180, 270, 345 or 360"},
      {{"--model="}, "bad value '' for --model"},
      {{"--model"}, "missing value after '--model'"},
      {{"--interval=0"}, "bad value '0' for --interval"},
      {{"--interval=86400001"}, "bad value '86400001' for --interval"},
      {{"--interval=1.5"}, "bad value '1.5' for --interval"},
      {{"--count=0"}, "bad value '0' for --count"},
      {{"--count=-3"}, "bad value '-3' for --count"},
      {{"--format=xml"}, "bad value 'xml' for --format: expected text, csv or jsonl"},
      {{"--output="}, "bad value '' for --output"},
      {{"--publish=http://x/y"}, "bad value 'http://x/y' for --publish"},
      {{"--publish-user=bench"}, "--publish-user needs --publish"},
      {{"--discovery"}, "--discovery needs --publish"},
      {{"--station=bench 1"}, "bad value 'bench 1' for --station: expected letters, digits"},
      {{"--station=bench/1"}, "bad value 'bench/1' for --station"},
      {{"--station="}, "bad value '' for --station"},
      {{"--publish=mqtt://b/t", "--discovery=ha/#"}, "bad value 'ha/#' for --discovery"},
      {{"--publish=mqtt://b/t", "--discovery="}, "bad value '' for --discovery"},
      {{"--simulate=200"}, "bad value '200' for --simulate"},
      {{"--log=day.csv"}, "unknown option 'log'"},
      {{"-platform", "offscreen"}, "unknown option 'platform'"},
      {{"day.csv"}, "unexpected argument 'day.csv'"},
      {{"--help", "--count=x"}, "bad value 'x' for --count"},
  };
  for (const TBadCase& Case : Cases) {
    const TCommandLine Line = tavrin_read::ReadCommandLine(Case.Arguments);
    EXPECT_EQ(Line.Action, TCommandLine::Refuse) << Case.Error;
    EXPECT_THAT(Line.Error, HasSubstr(Case.Error));
  }
}

// The help shows the options with their value names, the TAVRIN_MQTT_PASSWORD variable, the
// "within 10 s" text and the exit status.
TEST(CommandLine, Help) {
  EXPECT_EQ(tavrin_read::ReadCommandLine({"--help"}).Action, TCommandLine::ShowHelp);
  // Of help and version the first one given decides.
  EXPECT_EQ(tavrin_read::ReadCommandLine({"--version", "--help"}).Action, TCommandLine::ShowVersion);
  const std::string Help = tavrin_read::HelpText();
  for (const char* Option :
       {"--simulate[=POSITION]", "--port-access=METHOD", "--conversion-wait", "--model=TRAVEL",
        "--interval=MS", "--count=N", "--format=FORMAT", "--output=FILE", "--publish=mqtt://",
        "--publish-user=NAME", "TAVRIN_MQTT_PASSWORD", "--station=NAME",
        "--discovery[=PREFIX]", "within 10 s", "Exit status"}) {
    EXPECT_THAT(Help, HasSubstr(Option));
  }
}

// The raised SIGTERM stays pending until SleepUntil, which returns false at once instead of
// sleeping an hour; the second call, with a deadline of now, shows the signal stays recorded and
// every later sleep returns false too.
TEST(SignalClock, ASignalEndsTheSleepAtOnceAndForGood) {
  tavrin_read::TSignalClock Clock;
  raise(SIGTERM);  // blocked: it waits for the sleep
  EXPECT_FALSE(Clock.SleepUntil(Clock.Steady() + hours(1)));
  EXPECT_FALSE(Clock.SleepUntil(Clock.Steady()));
}

// With no signal, SleepUntil returns true and only once the steady clock has reached the deadline.
TEST(SignalClock, SleepsUntilTheDeadline) {
  tavrin_read::TSignalClock Clock;
  const max186::TClock::TSteadyTime Deadline = Clock.Steady() + milliseconds(1);
  EXPECT_TRUE(Clock.SleepUntil(Deadline));
  EXPECT_GE(Clock.Steady(), Deadline);
}

}  // namespace
