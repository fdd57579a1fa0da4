#pragma once
// The command-line options that choose how the programs reach the sensor, and the installation of
// the chosen back end at program start, before the window exists. Every program takes them from
// the one table here.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sensor/PortAccess.h"
#include "sensor/SystemCalls.h"
#include "sensor/WireTrace.h"

namespace max186 {

enum class TAccessMethod : uint8_t { Ppdev, Direct, Spidev, Simulation };

struct TAccessOptions {
  TAccessMethod Method = TAccessMethod::Ppdev;
  bool MethodChosen = false;                // --port-access given
  bool Spi = false;                         // the converter on a SPI bus (spidev, or simulated)
  std::optional<double> SimulatedPosition;  // percent of the travel; none: the wiper sweeps
  uint32_t ConversionWait = 0;              // microseconds
  std::optional<TPortChoice> Port;          // --port: an address, or a device (base not yet known)
  bool ListPorts = false;                   // --list-ports
  std::optional<std::string> Device;        // --device: the SPI device
  std::optional<uint32_t> SpiSpeed;         // --spi-speed, Hz
  std::string Trace;                        // --trace: the VCD file
  uint64_t TraceLimit = TWireTrace::DefaultLimit;

  // Whether Argument is one of these options; when its value is bad, Error holds a one-line
  // message naming it.
  bool Parse(std::string_view Argument, std::string& Error);
  // Once every argument is parsed: a one-line message when options contradict each other.
  std::string Conflict() const;
};

// One option of the table: "--Name", "--Name=VALUE" or "--Name[=VALUE]".
struct TAccessOption {
  enum TValue : uint8_t { NoValue, OptionalValue, RequiredValue };
  std::string_view Name;       // "port"
  TValue Takes;                //
  std::string_view ValueName;  // "ADDRESS|DEVICE"
  std::string_view Help;       // lines for --help, separated by '\n'
  // Stores Value (none when the argument has no '='); returns a one-line error, empty if none.
  std::string (*Store)(TAccessOptions& Options, std::optional<std::string_view> Value);
};
std::span<const TAccessOption> AccessOptionTable();

// The options' lines for --help, made from the table.
extern const std::string_view AccessOptionsHelp;

// The longest conversion wait, in microseconds: a thousand times the converter's conversion time.
constexpr uint32_t MaxConversionWait = 10'000;
// The SPI device without --device: bus 0, chip select 0 (CE0 on a Raspberry Pi).
constexpr std::string_view DefaultSpiDevice = "/dev/spidev0.0";

// What starting on the options gives the program.
struct TAccessStart {
  std::string Error;                // not empty: the program cannot start (one line)
  std::optional<TPortChoice> Port;  // the port the command line named, which the windows add
};

// Installs the converter, the port back end and the conversion wait the options choose, with the
// trace around them; with --port, the base address of that port. System: the operating system the
// real back ends and the port list go through.
TAccessStart UseAccessOptions(const TAccessOptions& Options,
                              TSystemCalls& System = RealSystemCalls());

// The port named by --port, its base address found in the kernel's list when it is a device.
TPortChoice ResolvePort(const TPortChoice& Port, TSystemCalls& System);

}  // namespace max186
