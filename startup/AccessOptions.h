#pragma once
// The command-line options that choose how the programs reach the sensor, and the installation of
// the chosen back end in a station at program start, before the window exists. Every program takes
// them from the one table here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cli/Options.h"
#include "sensor/PortAccess.h"
#include "sensor/Station.h"
#include "sensor/SystemCalls.h"
#include "sensor/WireTrace.h"

namespace startup {

using max186::TPortChoice;
using max186::TSystemCalls;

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
  uint64_t TraceLimit = max186::TWireTrace::DefaultLimit;
  // Not an option: the program's words for choosing another parallel port, at the end of the
  // advice for a port the kernel does not list (a source text of the catalogue, or null).
  const char* ChoosePort = nullptr;
};

// The options on the command line, filling Options; the group refuses options that contradict
// each other (AccessOptionConflict).
cli::TGroup AccessOptionGroup(TAccessOptions& Options);
std::string AccessOptionConflict(const TAccessOptions& Options);

// The longest conversion wait, in microseconds: a thousand times the converter's conversion time.
constexpr uint32_t MaxConversionWait = 10'000;
// The SPI device without --device: bus 0, chip select 0 (CE0 on a Raspberry Pi).
constexpr std::string_view DefaultSpiDevice = "/dev/spidev0.0";

// What starting on the options gives the program.
struct TAccessStart {
  std::string Error;                // not empty: the program cannot start (one line)
  std::optional<TPortChoice> Port;  // the port the command line named, which the windows add
  // The trace the back end writes (--trace), owned by it: the program closes it at its end to
  // learn whether all of it was written.
  max186::TWireTrace* Trace = nullptr;
};

// Installs in Station the converter, the port back end and the conversion wait the options choose,
// with the trace around them; with --port, the base address of that port. System: the operating
// system the real back ends and the port list go through.
TAccessStart UseAccessOptions(max186::TStation& Station, const TAccessOptions& Options,
                              TSystemCalls& System = max186::RealSystemCalls());

// The port named by --port, its base address found in the kernel's list when it is a device.
TPortChoice ResolvePort(const TPortChoice& Port, TSystemCalls& System);

}  // namespace startup
