#pragma once
// The command line of tavrin_read: the options that choose how the sensor is reached (shared with
// the windows), those that publish the readings, and its own.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/Formats.h"
#include "readings/OutputOptions.h"
#include "sensor/AccessOptions.h"
#include "sensor/SensorModels.h"

namespace reader {

struct TReadOptions {
  int32_t Travel = max186::KRW345.TravelTenths;  // the model's travel in tenths (--model)
  std::chrono::milliseconds Interval{100};
  std::optional<uint64_t> Count;  // none: until interrupted
  readings::TFormat Format = readings::TFormat::Text;
  std::string Output;  // empty: standard output

  // Whether Argument is one of these options; a bad value fills Error with one line naming it.
  bool Parse(std::string_view Argument, std::string& Error);
};
extern const std::string_view ReadOptionsHelp;

struct TCommandLine {
  enum TAction : uint8_t { Start, ShowHelp, ShowVersion, Refuse };
  TAction Action = Start;
  std::string Error;  // Refuse: one line naming the argument
  max186::TAccessOptions Access;
  readings::TPublishOptions Publish;
  TReadOptions Read;
};
TCommandLine ReadCommandLine(const std::vector<std::string_view>& Arguments);

std::string HelpText();

}  // namespace reader
