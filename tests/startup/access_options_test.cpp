// The command-line options that choose how the sensor is reached, and the start on them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/cli/CommandLine.h"
#include "sensor/Converter.h"
#include "sensor/Measurement.h"
#include "sensor/Spidev.h"
#include "startup/AccessOptions.h"
#include "tests/sensor/PortFixture.h"
#include "tests/sensor/ScriptedSystem.h"

namespace {

using startup::TAccessMethod;
using startup::TAccessOptions;
using max186::TPortChoice;
using testing::HasSubstr;

// Reads Arguments with the options' group, which then checks them together; returns the first
// error, empty when all were taken.
std::string ParseAll(TAccessOptions& Options, const std::vector<std::string>& Arguments) {
  // cli::Read takes an array of groups, so the access options are passed as a one-element array;
  // the group writes what it reads into Options.
  const cli::TGroup Groups[] = {startup::AccessOptionGroup(Options)};
  return cli::Read(Groups, {Arguments.begin(), Arguments.end()}).Error;
}

// Each case parses into a fresh TAccessOptions, so the first case also records the defaults: with
// no arguments the method is Ppdev, there is no simulated position and the wait is 0.
TEST(AccessOptions, GoodValues) {
  struct TCase {
    std::vector<std::string> Arguments;
    TAccessMethod Method;
    // Empty when --simulate is absent or given bare without a position.
    std::optional<double> Position;
    uint32_t Wait;
  };
  // A later occurrence of an option overrides an earlier one: '--simulate=12.5' then
  // '--simulate=0' leaves 0.0, and direct then ppdev leaves Ppdev. A bare --simulate picks
  // simulation without setting a position, and 10000 is the largest wait accepted.
  const std::vector<TCase> Cases = {
      {{}, TAccessMethod::Ppdev, std::nullopt, 0},
      {{"--simulate"}, TAccessMethod::Simulation, std::nullopt, 0},
      {{"--simulate=50"}, TAccessMethod::Simulation, 50.0, 0},
      {{"--simulate=12.5", "--simulate=0"}, TAccessMethod::Simulation, 0.0, 0},
      {{"--simulate=100", "--conversion-wait=10"}, TAccessMethod::Simulation, 100.0, 10},
      {{"--port-access=direct"}, TAccessMethod::Direct, std::nullopt, 0},
      {{"--port-access=direct", "--port-access=ppdev"}, TAccessMethod::Ppdev, std::nullopt, 0},
      {{"--conversion-wait=10000"}, TAccessMethod::Ppdev, std::nullopt, 10000},
  };
  for (const TCase& Case : Cases) {
    TAccessOptions Options;
    EXPECT_EQ(ParseAll(Options, Case.Arguments), "");
    EXPECT_EQ(Options.Method, Case.Method);
    EXPECT_EQ(Options.SimulatedPosition, Case.Position);
    EXPECT_EQ(Options.ConversionWait, Case.Wait);
  }
}

TEST(AccessOptions, BadValuesAreNamedInOneLine) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Error;
  };
  // Bounds are probed just outside what is accepted: 101 and -1 for the position, 10001 for the
  // wait, 0xFFFE and 65534 for the port, 99999 and 2000001 for the SPI clock, and 4095 for the
  // trace limit. Values carrying units or stray text, and empty values, are refused too. The last
  // group pairs options that contradict each other, with each option first in one of the cases.
  const std::vector<TCase> Cases = {
      {{"--simulate=101"},
       "bad value '101' for --simulate: expected a position from 0 to 100 (percent of the travel)"},
      {{"--simulate=-1"}, "bad value '-1' for --simulate"},
      {{"--simulate=half"}, "bad value 'half' for --simulate"},
      {{"--simulate=nan"}, "bad value 'nan' for --simulate"},
      {{"--simulate="}, "bad value '' for --simulate"},
      {{"--port-access=usb"},
       "bad value 'usb' for --port-access: expected ppdev, direct or spidev"},
      {{"--port-access="}, "bad value '' for --port-access"},
      {{"--port-access"}, "missing value after '--port-access'"},
      {{"--conversion-wait=10001"},
       "bad value '10001' for --conversion-wait: expected microseconds from 0 to 10000"},
      {{"--conversion-wait=-5"}, "bad value '-5' for --conversion-wait"},
      {{"--conversion-wait=5us"}, "bad value '5us' for --conversion-wait"},
      {{"--conversion-wait="}, "bad value '' for --conversion-wait"},
      {{"--simulate", "--port-access=ppdev"}, "--simulate and --port-access exclude each other"},
      {{"--port-access=direct", "--simulate=3"}, "--simulate and --port-access exclude each other"},
      {{"--port=0"}, "bad value '0' for --port: expected a base address (0xD010, $D010 or "
                     "decimal, up to $FFFD) or a ppdev device (/dev/parport1)"},
      {{"--port=0xFFFE"}, "bad value '0xFFFE' for --port"},
      {{"--port=65534"}, "bad value '65534' for --port"},
      {{"--port=$"}, "bad value '$' for --port"},
      {{"--port=0x"}, "bad value '0x' for --port"},
      {{"--port=0x-10"}, "bad value '0x-10' for --port"},
      {{"--port=lpt1"}, "bad value 'lpt1' for --port"},
      {{"--port=$D01G"}, "bad value '$D01G' for --port"},
      {{"--port="}, "bad value '' for --port"},
      {{"--list-ports=yes"}, "unexpected value after '--list-ports'"},
      {{"--device=spidev0.0"}, "bad value 'spidev0.0' for --device: expected a spidev device"},
      {{"--spi-speed=99999"},
       "bad value '99999' for --spi-speed: expected a clock from 100000 to 2000000 Hz"},
      {{"--spi-speed=2000001"}, "bad value '2000001' for --spi-speed"},
      {{"--spi-speed=500kHz"}, "bad value '500kHz' for --spi-speed"},
      {{"--trace="}, "bad value '' for --trace: expected a file name"},
      {{"--trace-limit=4095"},
       "bad value '4095' for --trace-limit: expected bytes, at least 4096 (suffixes k, M, G)"},
      {{"--trace-limit=1T"}, "bad value '1T' for --trace-limit"},
      {{"--trace-limit=5Kk"}, "bad value '5Kk' for --trace-limit"},
      {{"--trace-limit=99999999999999999999"}, "bad value '99999999999999999999' for"},
      {{"--trace-limit=20000000000G"}, "bad value '20000000000G' for --trace-limit"},
      // Options that contradict each other, in either order.
      {{"--port-access=spidev", "--port=0xD010"}, "--port names a parallel port"},
      {{"--device=/dev/spidev0.0"}, "--device names a SPI device"},
      {{"--device=/dev/spidev0.0", "--port-access=ppdev"}, "--device names a SPI device"},
      {{"--spi-speed=1000000", "--port-access=direct"}, "--spi-speed goes with"},
      {{"--conversion-wait=10", "--port-access=spidev"}, "--conversion-wait is for the parallel"},
      {{"--port=/dev/parport1", "--port-access=direct"},
       "--port-access=direct needs the port's address"},
  };
  for (const TCase& Case : Cases) {
    TAccessOptions Options;
    const std::string Error = ParseAll(Options, Case.Arguments);
    // Only the first Case.Error.size() characters are compared, so one case can spell out the
    // whole message while the others check just the value and option it names. If the error is
    // shorter than expected, substr returns all of it and the comparison fails.
    EXPECT_EQ(Error.substr(0, Case.Error.size()), Case.Error);
    // Every error message must fit on a single line.
    EXPECT_EQ(Error.find('\n'), std::string::npos);
  }
}

// Here --port sets only the port and leaves the method at Ppdev. Decimal 53264 is the same base as
// 0xD010, the '$', '0x' and '0X' prefixes read hex in either letter case, and $FFFD is the highest
// base accepted. --simulate together with --port-access=spidev is accepted and keeps Spi set,
// whereas ppdev or direct with --simulate were refused above.
TEST(AccessOptions, PortsAndTheSpiBus) {
  struct TCase {
    std::vector<std::string> Arguments;
    // Stays empty in the spidev cases, where no parallel port is chosen.
    std::optional<TPortChoice> Port;
    // Defaults let the cases omit the method and the SPI flag.
    TAccessMethod Method = TAccessMethod::Ppdev;
    bool Spi = false;
  };
  constexpr auto Address = TPortChoice::Address;
  const TCase Cases[] = {
      {{"--port=0xD010"}, TPortChoice{Address, 0xD010, ""}},
      {{"--port=$d010"}, TPortChoice{Address, 0xD010, ""}},
      {{"--port=53264"}, TPortChoice{Address, 0xD010, ""}},
      {{"--port=0X3bc", "--port-access=direct"}, TPortChoice{Address, 0x3BC, ""},
       TAccessMethod::Direct},
      {{"--port=$FFFD"}, TPortChoice{Address, 0xFFFD, ""}},
      {{"--port=/dev/parport1"}, TPortChoice{TPortChoice::ParallelDevice, 0, "/dev/parport1"}},
      {{"--simulate", "--port=0xE000"}, TPortChoice{Address, 0xE000, ""},
       TAccessMethod::Simulation},
      {{"--port-access=spidev", "--device=/dev/spidev1.2", "--spi-speed=2000000"}, std::nullopt,
       TAccessMethod::Spidev, true},
      {{"--spi-speed=100000", "--port-access=spidev"}, std::nullopt, TAccessMethod::Spidev, true},
      {{"--port-access=spidev", "--simulate=50"}, std::nullopt, TAccessMethod::Simulation, true},
      {{"--simulate", "--port-access=spidev"}, std::nullopt, TAccessMethod::Simulation, true},
  };
  for (const TCase& Case : Cases) {
    TAccessOptions Options;
    // The first argument labels a failing case.
    EXPECT_EQ(ParseAll(Options, Case.Arguments), "") << Case.Arguments[0];
    EXPECT_EQ(Options.Port, Case.Port) << Case.Arguments[0];
    EXPECT_EQ(Options.Method, Case.Method) << Case.Arguments[0];
    EXPECT_EQ(Options.Spi, Case.Spi) << Case.Arguments[0];
  }
}

// The suffixes are decimal multiples: 5k gives 5000, 100M gives 100'000'000 and 2G gives
// 2'000'000'000. 4096 is the smallest limit accepted.
TEST(AccessOptions, TraceAndItsLimit) {
  struct TCase {
    std::string Limit;
    uint64_t Bytes;
  };
  for (const TCase& Case : {TCase{"4096", 4096}, TCase{"5k", 5000}, TCase{"100M", 100'000'000},
                            TCase{"2G", 2'000'000'000}}) {
    TAccessOptions Options;
    EXPECT_EQ(ParseAll(Options, {"--trace=run.vcd", "--trace-limit=" + Case.Limit}), "");
    EXPECT_EQ(Options.Trace, "run.vcd");
    EXPECT_EQ(Options.TraceLimit, Case.Bytes);
  }
  // Without --trace-limit, the limit is 100'000'000 bytes.
  EXPECT_EQ(TAccessOptions().TraceLimit, 100'000'000u);
}

// The help is made from the table: every option once, with its value as it is written.
TEST(AccessOptions, HelpNamesEveryOptionOfTheTable) {
  TAccessOptions Options;
  const cli::TGroup Groups[] = {startup::AccessOptionGroup(Options)};
  const std::string Help = cli::HelpText({"tavrin_test", "", ""}, Groups);
  // The trailing space after --list-ports checks that the option is listed without any value.
  // Every other option is listed with the placeholder for its value.
  for (const char* Usage :
       {"--simulate[=POSITION]", "--port-access=METHOD", "--conversion-wait=MICROSECONDS",
        "--port=ADDRESS|DEVICE", "--list-ports ", "--device=DEVICE", "--spi-speed=HZ",
        "--trace=FILE.vcd", "--trace-limit=BYTES"}) {
    // find and rfind agree only when the usage occurs at most once; the next check rules out zero,
    // so together they require exactly one occurrence.
    EXPECT_EQ(Help.find(Usage), Help.rfind(Usage)) << Usage;
    EXPECT_NE(Help.find(Usage), std::string::npos) << Usage;
  }
  // Nine entries, one per usage above, so the table holds no option that this test leaves
  // unchecked.
  EXPECT_EQ(Groups[0].Entries().size(), 9u);
}

TEST(AccessOptions, OtherArgumentsAreRefused) {
  // Near-misses of real names, a value joined with '-' instead of '=', and a word without dashes
  // must each produce an error rather than be ignored.
  for (const char* Argument : {"--simulated", "--simulate-50", "--ports", "simulate"}) {
    TAccessOptions Options;
    EXPECT_NE(ParseAll(Options, {Argument}), "") << Argument;
  }
}

TEST(ResolvePort, ADeviceTakesTheBaseAddressTheKernelListsForIt) {
  max186::TScriptedSystem System;
  // The scripted kernel lists /dev/parport1 at base $D010, and it has no entry for /dev/parport7.
  System.AddPort(1, 0xD010);
  const auto Resolve = [&System](TPortChoice Port) { return startup::ResolvePort(Port, System); };
  EXPECT_EQ(Resolve({TPortChoice::ParallelDevice, 0, "/dev/parport1"}).Base, 0xD010);
  // A device missing from the listing resolves to base 0 rather than to an error.
  EXPECT_EQ(Resolve({TPortChoice::ParallelDevice, 0, "/dev/parport7"}).Base, 0)
      << "not listed: ppdev needs only the device";
  // An address choice keeps its own base.
  EXPECT_EQ(Resolve({TPortChoice::Address, 0xE000, ""}).Base, 0xE000);
}

// Starting on the options, with a scripted kernel that lists a card's port at $D010.
class UseAccessOptions : public PortFixture {
 protected:
  // In every test of this fixture, the scripted kernel lists /dev/parport2 at $D010.
  UseAccessOptions() { System.AddPort(2, 0xD010); }
  // Each test ends with RestorePort, since several tests move max186::BaseAddress to $D010 or
  // $E000.
  ~UseAccessOptions() override { RestorePort(); }

  // Parsing has to succeed. The started access is returned, Error included, for the test to check.
  // Station comes from PortFixture.
  startup::TAccessStart Start(const std::vector<std::string>& Arguments) {
    TAccessOptions Options;
    EXPECT_EQ(ParseAll(Options, Arguments), "");
    return startup::UseAccessOptions(Station, Options, System);
  }

  // Records each open it is asked for in Log, so the tests can inspect and count them.
  max186::TScriptedSystem System;
};

TEST_F(UseAccessOptions, WithoutAPortTheProgramStartsAsBefore) {
  // With no options, the base stays 0x378, and the first call a read makes is to open
  // /dev/parport0, for which the script returns 3.
  const startup::TAccessStart Started = Start({});
  EXPECT_EQ(Started.Error, "");
  EXPECT_EQ(Started.Port, std::nullopt);
  EXPECT_EQ(max186::BaseAddress, 0x378);
  max186::ReadSamples(Station);
  EXPECT_EQ(System.Log.front(), "open /dev/parport0 = 3");
}

TEST_F(UseAccessOptions, APortStartsTheProgramOnIt) {
  struct TCase {
    std::string Argument;
    TPortChoice Port;
  };
  for (const TCase& Case :
       {TCase{"--port=$D010", {TPortChoice::Address, 0xD010, ""}},
        TCase{"--port=/dev/parport2", {TPortChoice::ParallelDevice, 0xD010, "/dev/parport2"}}}) {
    // The log is cleared so that each case counts only its own opens.
    System.Log.clear();
    const startup::TAccessStart Started = Start({Case.Argument});
    // For the device, the returned choice carries the base $D010 taken from the kernel's listing,
    // not the 0 the parser stored.
    EXPECT_EQ(Started.Port, Case.Port);
    EXPECT_EQ(max186::BaseAddress, 0xD010);
    EXPECT_EQ(max186::ReadSamples(Station).S1, 4095) << "the scripted port's DOUT is high";
    // Both cases make exactly one open, and it is of /dev/parport2, so even the address choice is
    // reached through the device listed at that address.
    EXPECT_EQ(System.Count("open /dev/parport2"), 1u);
    EXPECT_EQ(System.Count("open"), 1u);
  }
}

TEST_F(UseAccessOptions, TheSimulatedSensorSitsOnTheChosenPort) {
  // The simulated sensor at position 50 answers only at the chosen base $E000.
  Start({"--simulate=50", "--port=0xE000"});
  EXPECT_EQ(max186::BaseAddress, 0xE000);
  EXPECT_EQ(max186::ReadSamples(Station), (max186::TSamples{4000, 2000}));
  // After the base is moved back to 0x378, S1 reads 0.
  max186::SetBaseAddress(0x378);
  EXPECT_EQ(max186::ReadSamples(Station).S1, 0) << "nothing at $378 now";
}

TEST_F(UseAccessOptions, TheSpiBus) {
  // Simulation over spidev reads the same samples as simulation on a parallel port.
  Start({"--simulate=50", "--port-access=spidev"});
  EXPECT_EQ(max186::ReadSamples(Station), (max186::TSamples{4000, 2000}));

  // Opening this SPI device is scripted to fail with ENOENT.
  System.OpenErrors["/dev/spidev1.0"] = ENOENT;
  // The start records the device as a SpiDevice choice; the failure appears only at the first
  // read.
  const startup::TAccessStart Started = Start({"--port-access=spidev", "--device=/dev/spidev1.0"});
  EXPECT_EQ(Started.Port, (TPortChoice{TPortChoice::SpiDevice, 0, "/dev/spidev1.0"}));
  // Stderr is captured around the failing read, and the captured text is then discarded.
  testing::internal::CaptureStderr();
  // A failed open gives zero samples and leaves the converter marked as failed.
  EXPECT_EQ(max186::ReadSamples(Station), (max186::TSamples{0, 0}));
  EXPECT_TRUE(Station.Converter().Failed());
  testing::internal::GetCapturedStderr();
  // PortFixture's Problems holds exactly one report for the failure. It names the device with the
  // system's error text and mentions dtparam=spi=on.
  ASSERT_EQ(Problems.size(), 1u);
  EXPECT_THAT(Problems[0], HasSubstr("/dev/spidev1.0: No such file or directory"));
  EXPECT_THAT(Problems[0], HasSubstr("dtparam=spi=on"));
}

TEST_F(UseAccessOptions, ATraceThatCannotBeMadeStopsTheStart) {
  // When the trace file cannot be created, the start returns an error that names the path followed
  // by the system's error text.
  const startup::TAccessStart Started = Start({"--trace=/nonexistent/folder/run.vcd"});
  EXPECT_EQ(Started.Error,
            "cannot write the trace /nonexistent/folder/run.vcd: No such file or directory");
}

}  // namespace
