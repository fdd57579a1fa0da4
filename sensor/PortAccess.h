#pragma once
// The one narrow interface between the port-access object and the ways of reaching a parallel port:
// the kernel's ppdev driver, direct port instructions, the simulated converter, a recording port
// for tests. Each station has its back end (sensor/Station.h); every access of its exchange is
// exactly one call here.
#include <cstdint>
#include <string>

namespace max186 {

class TPortAccess {
 public:
  virtual ~TPortAccess() = default;

  // One byte-wide access to the register at Address, at once, in program order.
  virtual void Write(uint16_t Address, uint8_t Data) = 0;
  virtual uint8_t Read(uint16_t Address) = 0;

  // Waits Microseconds on the port's own time base; the real ports busy-wait, since a sleep would
  // overshoot a few microseconds by orders of magnitude.
  virtual void Pause(uint32_t Microseconds);

  // Whether the last access failed: the port could not be opened or refused the access. A port
  // that cannot fail (the simulated one) never has.
  virtual bool Failed() const { return false; }
};

// A port named on the command line: a parallel port by its base address (--port=$D010) or by its
// ppdev device (--port=/dev/parport1), or a SPI device (--device=/dev/spidev0.0).
struct TPortChoice {
  enum TKind : uint8_t { Address, ParallelDevice, SpiDevice };
  TKind Kind = Address;
  // The base address the exchange uses for a parallel port: the one given, or the one the kernel
  // lists for the device (0 when it lists none; ppdev needs only the device).
  uint16_t Base = 0;
  std::string Device;  // "/dev/parport1", "/dev/spidev0.0"; empty for an address

  // "$D010", "/dev/parport1": as menus and messages name it.
  std::string Name() const;
  bool operator==(const TPortChoice&) const = default;
};

// The three registers of a parallel port (data, status, control) lie at its base address and the
// two above it.
constexpr uint16_t RegisterCount = 3;

// Whether Address is one of the registers of the port at Base.
constexpr bool RegisterOf(uint16_t Base, uint16_t Address) {
  return static_cast<uint16_t>(Address - Base) < RegisterCount;
}

// "$378": the notation of the menus, for messages.
std::string HexAddress(uint16_t Address);

}  // namespace max186
