#pragma once
// The command line of tavrin_read: the options that choose how the sensor is reached (shared with
// the windows), those that publish the readings, and its own.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/CommandLine.h"
#include "outputs/Formats.h"
#include "outputs/OutputOptions.h"
#include "sensor/SensorModels.h"
#include "startup/AccessOptions.h"

namespace tavrin_read {

struct TReadOptions {
  int32_t Travel = max186::KRW345.TravelTenths;  // the model's travel in tenths (--model)
  std::chrono::milliseconds Interval{100};
  std::optional<uint64_t> Count;  // none: until interrupted
  outputs::TFormat Format = outputs::TFormat::Text;
  std::string Output;  // empty: standard output
};
cli::TGroup ReadOptionGroup(TReadOptions& Options);

// What the command line asks for, and every option's value.
struct TCommandLine : cli::TCommandLine {
  startup::TAccessOptions Access;
  outputs::TPublishOptions Publish;
  TReadOptions Read;
};
// The groups of options that fill Line.
std::vector<cli::TGroup> OptionGroups(TCommandLine& Line);
TCommandLine ReadCommandLine(const std::vector<std::string_view>& Arguments);

// The program's name and the text of --help and the manual page.
extern const cli::TProgram Program;
std::string HelpText();

}  // namespace tavrin_read
