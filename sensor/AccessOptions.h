#pragma once
// The command-line options that choose how the programs reach the sensor, and the installation of
// the chosen back end at program start, before the window exists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace max186 {

enum class TAccessMethod : uint8_t { Ppdev, Direct, Simulation };

struct TAccessOptions {
  TAccessMethod Method = TAccessMethod::Ppdev;
  bool MethodChosen = false;                // --port-access given
  std::optional<double> SimulatedPosition;  // percent of the travel; none: the wiper sweeps
  uint32_t ConversionWait = 0;              // microseconds

  // Whether Argument is one of these options; when its value is bad (or it contradicts an earlier
  // one), Error holds a one-line message naming it.
  bool Parse(std::string_view Argument, std::string& Error);
};

// The options' lines for --help.
extern const std::string_view AccessOptionsHelp;

// The longest conversion wait, in microseconds: a thousand times the converter's conversion time.
constexpr uint32_t MaxConversionWait = 10'000;

// Installs the back end the options choose, and the conversion wait.
void UseAccessOptions(const TAccessOptions& Options);

}  // namespace max186
