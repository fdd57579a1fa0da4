/*
 * Turns the sensor options into a TAccessOptions and then into a working back end. The cli group
 * calls one Store function per option as it meets it. Each function checks its text and fills a
 * field, or returns the line that refuses it. After parsing, AccessOptionConflict rejects
 * combinations that make no sense together. UseAccessOptions then reads the finished options once,
 * at start: it makes the trace, installs either an SPI converter or a parallel-port access
 * (wrapped in the tracing port when tracing) in the station, and sets the base address.
 */
#include "startup/AccessOptions.h"

#include <cmath>
#include <memory>

#include "sensor/Converter.h"
#include "sensor/DirectIo.h"
#include "sensor/Ppdev.h"
#include "sensor/SimulatedPort.h"
#include "sensor/SimulatedSpi.h"
#include "sensor/Spidev.h"
#include "sensor/max186.h"

namespace startup {

using namespace max186;

namespace {

using cli::Number;

// 0xD010, $D010 or 53264.
std::optional<uint32_t> Address(std::string_view Text) {
  // Both hex prefixes are cut off before parsing in base 16, so "0xD010" parses "D010" and gives
  // 53264, the same as the decimal form.
  if (Text.starts_with("0x") || Text.starts_with("0X")) return Number<uint32_t>(Text.substr(2), 16);
  if (Text.starts_with('$')) return Number<uint32_t>(Text.substr(1), 16);
  return Number<uint32_t>(Text);
}

// The highest base address whose three registers lie below $10000.
constexpr uint32_t HighestBase = 0x10000 - RegisterCount;

// The suffixes of a size, in powers of 1000.
struct TSuffix {
  char Letter;
  uint64_t Scale;
};
// Only the last character is tested against these, so a size takes at most one suffix; "4kk" keeps
// a "k" in the digits and does not parse.
constexpr TSuffix SizeSuffixes[] = {
    {'k', 1'000},          // kilobytes
    {'K', 1'000},          // the same
    {'M', 1'000'000},      // megabytes
    {'G', 1'000'000'000},  // gigabytes
};

// 100000000, 100M, 4k: bytes.
std::optional<uint64_t> Bytes(std::string_view Text) {
  // With no suffix the scale stays 1 and the whole text must be a plain count of bytes.
  uint64_t Scale = 1;
  for (const TSuffix& Suffix : SizeSuffixes) {
    if (Text.ends_with(Suffix.Letter)) {
      Scale = Suffix.Scale;
      Text.remove_suffix(1);
      break;
    }
  }
  const std::optional<uint64_t> Count = Number<uint64_t>(Text);
  // Dividing before multiplying refuses any count whose product would wrap past UINT64_MAX. For
  // example, "4k" gives 4 times 1000, which is 4000 and passes this check.
  if (!Count || *Count > UINT64_MAX / Scale) return std::nullopt;
  return *Count * Scale;
}

// With no value the position stays empty, which later makes the wiper sweep instead of standing
// still.
std::string StoreSimulate(TAccessOptions& Options, std::optional<std::string_view> Value) {
  std::optional<double> Position;
  if (Value) {
    Position = Number<double>(*Value);
    // The isfinite test refuses NaN and infinities, which the range tests alone would not catch,
    // since every comparison with NaN is false.
    if (!Position || !std::isfinite(*Position) || *Position < 0 || *Position > 100)
      return cli::BadValue(Value.value_or(""), "--simulate",
                           "a position from 0 to 100 (percent of the travel)");
  }
  // This is set whatever --port-access said, and that option never overwrites Simulation. The
  // result is the same in either order, and the conflict check decides from MethodChosen and Spi.
  Options.Method = TAccessMethod::Simulation;
  Options.SimulatedPosition = Position;
  return {};
}

std::string StorePortAccess(TAccessOptions& Options, std::optional<std::string_view> Value) {
  struct TMethod {
    std::string_view Name;
    TAccessMethod Method;
  };
  constexpr TMethod Methods[] = {
      {"ppdev", TAccessMethod::Ppdev},    // /dev/parportN
      {"direct", TAccessMethod::Direct},  // port instructions
      {"spidev", TAccessMethod::Spidev},  // /dev/spidevB.C
  };
  for (const TMethod& Method : Methods) {
    // An absent value compares unequal to every name, so it falls through to the refusal with an
    // empty text.
    if (Value != Method.Name) continue;
    if (Options.Method != TAccessMethod::Simulation) Options.Method = Method.Method;
    // This is set here and nowhere else. Method Spidev therefore always comes with Spi true, even
    // under --simulate, where Method stays Simulation.
    Options.Spi = Method.Method == TAccessMethod::Spidev;
    Options.MethodChosen = true;
    return {};
  }
  return cli::BadValue(Value.value_or(""), "--port-access", "ppdev, direct or spidev");
}

std::string StoreConversionWait(TAccessOptions& Options, std::optional<std::string_view> Value) {
  const std::optional<uint32_t> Microseconds = Number<uint32_t>(Value.value_or(""));
  // MaxConversionWait is 10000, so an accepted value is at most ten milliseconds.
  if (!Microseconds || *Microseconds > MaxConversionWait)
    return cli::BadValue(Value.value_or(""), "--conversion-wait", "microseconds from 0 to 10000");
  Options.ConversionWait = *Microseconds;
  return {};
}

std::string StorePort(TAccessOptions& Options, std::optional<std::string_view> Value) {
  const std::string_view Text = Value.value_or("");
  // A leading slash marks a device path. Its base is left 0 here, to be found by ResolvePort.
  if (Text.starts_with('/')) {
    Options.Port = TPortChoice{TPortChoice::ParallelDevice, 0, std::string(Text)};
    return {};
  }
  const std::optional<uint32_t> Base = Address(Text);
  // Zero is refused, and so is any base above HighestBase, so that the status and control
  // registers (base+1 and base+2) still fit in 16 bits.
  if (!Base || *Base == 0 || *Base > HighestBase) {
    return cli::BadValue(Value.value_or(""), "--port",
                         "a base address (0xD010, $D010 or decimal, up to $FFFD) or a ppdev device "
                         "(/dev/parport1)");
  }
  Options.Port = TPortChoice{TPortChoice::Address, static_cast<uint16_t>(*Base), {}};
  return {};
}

// This is a flag with no value, so any value text is ignored.
std::string StoreListPorts(TAccessOptions& Options, std::optional<std::string_view> /*Value*/) {
  Options.ListPorts = true;
  return {};
}

std::string StoreDevice(TAccessOptions& Options, std::optional<std::string_view> Value) {
  // Only an absolute path is accepted, so a bare "spidev0.0" is refused.
  if (!Value || !Value->starts_with('/'))
    return cli::BadValue(Value.value_or(""), "--device", "a spidev device (/dev/spidev0.0)");
  Options.Device = std::string(*Value);
  return {};
}

std::string StoreSpiSpeed(TAccessOptions& Options, std::optional<std::string_view> Value) {
  const std::optional<uint32_t> Hz = Number<uint32_t>(Value.value_or(""));
  if (!Hz || *Hz < MinSpiSpeed || *Hz > MaxSpiSpeed)
    return cli::BadValue(Value.value_or(""), "--spi-speed", "a clock from 100000 to 2000000 Hz");
  Options.SpiSpeed = *Hz;
  return {};
}

std::string StoreTrace(TAccessOptions& Options, std::optional<std::string_view> Value) {
  // An empty name must be refused: UseAccessOptions treats an empty Trace as no trace at all.
  if (!Value || Value->empty()) return cli::BadValue(Value.value_or(""), "--trace", "a file name");
  Options.Trace = std::string(*Value);
  return {};
}

std::string StoreTraceLimit(TAccessOptions& Options, std::optional<std::string_view> Value) {
  const std::optional<uint64_t> Limit = Bytes(Value.value_or(""));
  // MinimumLimit leaves room for the declarations. This means "4k" (4000 bytes) is refused, while
  // "5k" is accepted.
  if (!Limit || *Limit < TWireTrace::MinimumLimit)
    return cli::BadValue(Value.value_or(""), "--trace-limit",
                         "bytes, at least 4096 (suffixes k, M, G)");
  Options.TraceLimit = *Limit;
  return {};
}

// Each entry pairs an option's description for parsing and help with the function that stores its
// value.
constexpr cli::TOption<TAccessOptions> Table[] = {
    // The simulated converter in place of the hardware; its wiper stands still or sweeps.
    {{.Name = "simulate",
      .ValueName = "POSITION",
      .Value = cli::TValue::Optional,
      .Help = "read the built-in simulated sensor, not the hardware; its wiper stands at "
              "POSITION percent of the travel (0 to 100), or sweeps over it and back "
              "every ten seconds; with --port-access=spidev, on a simulated SPI bus"},
     StoreSimulate},
    // The back end of the real converter.
    {{.Name = "port-access",
      .ValueName = "METHOD",
      .Value = cli::TValue::Required,
      .Help = "how to reach the converter: ppdev (the default: /dev/parportN, group lp), "
              "direct (port instructions, needs root) or spidev (the SPI bus, see "
              "--device)"},
     StorePortAccess},
    // A pause for ports faster than the converter.
    {{.Name = "conversion-wait",
      .ValueName = "MICROSECONDS",
      .Value = cli::TValue::Required,
      .Help = "pause between the command byte and the first result bit, for ports faster "
              "than the converter (0 to 10000; default 0)"},
     StoreConversionWait},
    // Another parallel port than $378, by address or device.
    {{.Name = "port",
      .ValueName = "ADDRESS|DEVICE",
      .Value = cli::TValue::Required,
      .Help = "start on the parallel port at ADDRESS (0xD010, $D010 or decimal) or on the "
              "ppdev DEVICE (/dev/parport1)"},
     StorePort},
    // Only lists the ports; the program ends there.
    {{.Name = "list-ports",
      .Help = "list the parallel ports and SPI devices, whether you may use them, and "
              "quit"},
     StoreListPorts},
    // The SPI device of the converter.
    {{.Name = "device",
      .ValueName = "DEVICE",
      .Value = cli::TValue::Required,
      .Help = "the SPI device of the converter (default /dev/spidev0.0)"},
     StoreDevice},
    // The SPI clock.
    {{.Name = "spi-speed",
      .ValueName = "HZ",
      .Value = cli::TValue::Required,
      .Help = "the SPI clock, 100000 to 2000000 (default 500000): the converter's clock "
              "runs its conversion, which allows at most 2 MHz and needs at least 100 kHz "
              "to hold its input"},
     StoreSpiSpeed},
    // A record of the wires for a logic analyser's viewer.
    {{.Name = "trace",
      .ValueName = "FILE.vcd",
      .Value = cli::TValue::Required,
      .Help = "record the converter's wires in FILE.vcd (Value Change Dump, for GTKWave "
              "or PulseView)"},
     StoreTrace},
    // The most the trace may take on disk.
    {{.Name = "trace-limit",
      .ValueName = "BYTES",
      .Value = cli::TValue::Required,
      .Help = "stop the trace at this size (default 100M; suffixes k, M, G)"},
     StoreTraceLimit},
};

}  // namespace

cli::TGroup AccessOptionGroup(TAccessOptions& Options) {
  return cli::TGroup("Sensor", Table, Options, &AccessOptionConflict);
}

// The first rule that matches gives its message, and an empty string means the options agree.
std::string AccessOptionConflict(const TAccessOptions& Options) {
  // --simulate with --port-access=spidev sets both Simulation and Spi, which selects the simulated
  // SPI bus rather than a conflict.
  if (Options.Method == TAccessMethod::Simulation && Options.MethodChosen && !Options.Spi)
    return "--simulate and --port-access exclude each other, except --port-access=spidev (the "
           "simulated SPI bus)";
  if (Options.Spi && Options.Port)
    return "--port names a parallel port; with --port-access=spidev --device names the SPI device";
  if (Options.Device && !Options.Spi)
    return "--device names a SPI device: it goes with --port-access=spidev";
  if (Options.SpiSpeed && !Options.Spi) return "--spi-speed goes with --port-access=spidev";
  if (Options.Spi && Options.ConversionWait != 0)
    return "--conversion-wait is for the parallel port: on the SPI bus the clock runs the "
           "conversion";
  // The direct back end is given no port choice, so a device path would have nothing to resolve
  // its base through.
  if (Options.Method == TAccessMethod::Direct && Options.Port &&
      Options.Port->Kind == TPortChoice::ParallelDevice)
    return "--port-access=direct needs the port's address, not its device";
  return {};
}

TPortChoice ResolvePort(const TPortChoice& Port, TSystemCalls& System) {
  TPortChoice Resolved = Port;
  // An address choice already holds its base and is returned unchanged.
  if (Port.Kind != TPortChoice::ParallelDevice) return Resolved;
  for (const TListedPort& Listed : ListedPorts(System)) {
    // A device that is not listed, or is listed with no base, keeps base 0. If the device appears
    // more than once, the last entry with a base wins.
    if (Listed.Device == Port.Device && Listed.Base) Resolved.Base = *Listed.Base;
  }
  return Resolved;
}

TAccessStart UseAccessOptions(TStation& Station, const TAccessOptions& Options,
                              TSystemCalls& System) {
  TAccessStart Start;
  std::unique_ptr<TWireTrace> Trace;
  // The trace is made first, so a file that cannot be created ends the start with Start.Error set
  // before any back end is installed.
  if (!Options.Trace.empty()) {
    Trace = TWireTrace::Create(Options.Trace, Options.Spi ? TWireTrace::Spi : TWireTrace::Parallel,
                               Options.TraceLimit, Station.Problems(), Start.Error);
    if (!Trace) return Start;
    // Ownership of the trace moves into the back end below. The raw pointer is kept so the program
    // can Close it at the end.
    Start.Trace = Trace.get();
  }
  Station.SetConversionWait(Options.ConversionWait);
  const bool Simulated = Options.Method == TAccessMethod::Simulation;

  // On the SPI path the trace goes to the converter, and the station's port access and base are
  // left untouched.
  if (Options.Spi) {
    const std::string Device = Options.Device.value_or(std::string(DefaultSpiDevice));
    const uint32_t Speed = Options.SpiSpeed.value_or(DefaultSpiSpeed);
    const TProblems& Problems = Station.Problems();
    Station.SetConverter(Simulated
                             ? std::make_unique<TSpidevConverter>(
                                   std::make_unique<TSimulatedSpidev>(
                                       Device, PotentiometerInputs(Options.SimulatedPosition)),
                                   Device, Speed, Problems, std::move(Trace))
                             : std::make_unique<TSpidevConverter>(System, Device, Speed, Problems,
                                                                  std::move(Trace)));
    // The SPI device is reported as the named port, with base 0.
    Start.Port = TPortChoice{TPortChoice::SpiDevice, 0, Device};
    return Start;
  }

  if (Options.Port) Start.Port = ResolvePort(*Options.Port, System);
  std::unique_ptr<TPortAccess> Access;
  switch (Options.Method) {
    case TAccessMethod::Ppdev:
    case TAccessMethod::Spidev:  // not here: the SPI bus needs no parallel port
      Access = std::make_unique<TPpdevPort>(
          System, Station.Problems(),
          Start.Port && Start.Port->Kind == TPortChoice::ParallelDevice ? Start.Port
                                                                        : std::nullopt,
          Options.ChoosePort);
      break;
    case TAccessMethod::Direct:
      Access = std::make_unique<TDirectPort>(System, Station.Problems());
      break;
    case TAccessMethod::Simulation:
      Access = std::make_unique<TSimulatedPort>(
          PotentiometerInputs(Options.SimulatedPosition), 0,
          Start.Port ? Start.Port->Base : TSimulatedPort::DefaultBase);
      break;
  }
  // The tracing port wraps whichever back end was chosen, so it records every access after that
  // back end has handled it.
  if (Trace) Access = std::make_unique<TTracingPort>(Station, std::move(Access), std::move(Trace));
  Station.SetAccess(std::move(Access));
  // Any converter set earlier is cleared, so on this path the station reads through the port
  // access installed just above.
  Station.SetConverter(nullptr);
  // Without --port the station keeps the base address it already had.
  if (Start.Port) Station.SetBase(Start.Port->Base);
  return Start;
}

}  // namespace startup
