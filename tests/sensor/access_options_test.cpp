// The command-line options that choose the access method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sensor/AccessOptions.h"

namespace {

using max186::TAccessMethod;
using max186::TAccessOptions;

// Parses Arguments in order; returns the first error, empty when all were taken.
std::string ParseAll(TAccessOptions& Options, const std::vector<std::string>& Arguments) {
  // Parse must take every argument (return true) even when it reports a bad value; the loop stops
  // at the first argument that leaves an error, so later arguments are never parsed.
  for (const std::string& Argument : Arguments) {
    std::string Error;
    EXPECT_TRUE(Options.Parse(Argument, Error)) << Argument;
    if (!Error.empty()) return Error;
  }
  // Empty when every argument parsed without an error, which includes an empty argument list.
  return {};
}

// Each case starts from fresh options, so with no arguments the defaults are ppdev, no simulated
// position and a conversion wait of 0.
TEST(AccessOptions, GoodValues) {
  struct TCase {
    std::vector<std::string> Arguments;
    TAccessMethod Method;
    std::optional<double> Position;
    uint32_t Wait;
  };
  // A later option replaces an earlier one of its kind (12.5 then 0 leaves 0; direct then ppdev
  // leaves ppdev), a bare --simulate leaves the position unset, and the range ends 0, 100 and
  // 10000 are accepted.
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
  // One past either end of a range, words, nan, unit suffixes and empty values (with or without
  // '=') are refused, and --simulate with --port-access is refused in either order.
  const std::vector<TCase> Cases = {
      {{"--simulate=101"},
       "bad value '101' for --simulate: expected a position from 0 to 100 (percent of the travel)"},
      {{"--simulate=-1"}, "bad value '-1' for --simulate"},
      {{"--simulate=half"}, "bad value 'half' for --simulate"},
      {{"--simulate=nan"}, "bad value 'nan' for --simulate"},
      {{"--simulate="}, "bad value '' for --simulate"},
      {{"--port-access=usb"}, "bad value 'usb' for --port-access: expected ppdev or direct"},
      {{"--port-access"}, "bad value '' for --port-access"},
      {{"--conversion-wait=10001"},
       "bad value '10001' for --conversion-wait: expected microseconds from 0 to 10000"},
      {{"--conversion-wait=-5"}, "bad value '-5' for --conversion-wait"},
      {{"--conversion-wait=5us"}, "bad value '5us' for --conversion-wait"},
      {{"--conversion-wait"}, "bad value '' for --conversion-wait"},
      {{"--simulate", "--port-access=ppdev"}, "--simulate and --port-access exclude each other"},
      {{"--port-access=direct", "--simulate=3"}, "--simulate and --port-access exclude each other"},
  };
  for (const TCase& Case : Cases) {
    TAccessOptions Options;
    const std::string Error = ParseAll(Options, Case.Arguments);
    // Only the leading characters are compared, so the first case of an option fixes its whole
    // wording and the others check just the quoted value and option name.
    EXPECT_EQ(Error.substr(0, Case.Error.size()), Case.Error);
    // The whole message must fit on one line.
    EXPECT_EQ(Error.find('\n'), std::string::npos);
  }
}

// Look-alikes are left for other parsers: Parse returns false and sets no error.
TEST(AccessOptions, OtherArgumentsAreNotTaken) {
  for (const char* Argument :
       {"--simulated", "--simulate-50", "--port", "-simulate", "simulate", "--help"}) {
    TAccessOptions Options;
    std::string Error;
    EXPECT_FALSE(Options.Parse(Argument, Error)) << Argument;
    EXPECT_EQ(Error, "");
  }
}

}  // namespace
