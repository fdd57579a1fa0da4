#pragma once
// The command line of tavrin_read: the options that choose how the sensor is reached and which
// model it is, those that publish the readings (all shared with the windows), and its own.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/CommandLine.h"
#include "outputs/Formats.h"
#include "outputs/OutputOptions.h"
#include "startup/Start.h"

namespace tavrin_read {

struct TReadOptions {
  std::chrono::milliseconds Interval{100};
  std::optional<uint64_t> Count;  // none: until interrupted
  outputs::TFormat Format = outputs::TFormat::Text;
  std::string Output;  // empty: standard output
};
cli::TGroup ReadOptionGroup(TReadOptions& Options);

// What the command line asks for, and every option's value: the sensor, its model and the
// publishing as every program reads them, and the reader's own.
struct TCommandLine : cli::TCommandLine, startup::TSensorOptions {
  TReadOptions Read;
};
// The groups of options that fill Line.
std::vector<cli::TGroup> OptionGroups(TCommandLine& Line);
TCommandLine ReadCommandLine(const std::vector<std::string_view>& Arguments);

// The program's name and the text of --help and the manual page.
extern const cli::TProgram Program;
std::string HelpText();

}  // namespace tavrin_read
