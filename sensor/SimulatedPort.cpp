#include "sensor/SimulatedPort.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "sensor/max186.h"

namespace max186 {

namespace {

// The cable. The converter's chip select is on one of the data lines the exchange drives low
// (ChipSelectLines): it is selected only while all three are low, whichever of them the cable uses.
// Status lines other than busy are unconnected inputs, pulled high.
constexpr uint8_t StatusIdle = static_cast<uint8_t>(~DoutMask);

constexpr int32_t SupplyMicrovolts = 4'000'000;
constexpr int64_t SweepPeriod = 10'000'000'000;  // ns: over the travel and back

}  // namespace

TSimulatedPort::TSimulatedPort(TMax186Chip::TInputs Inputs, int64_t ConversionTime, uint16_t Base)
    : FBase(Base), FChip(std::move(Inputs), ConversionTime) {
  UpdatePins();
}

TSimulatedPort TSimulatedPort::WithVirtualTime(TMax186Chip::TInputs Inputs, int64_t ConversionTime,
                                               int64_t AccessTime) {
  TSimulatedPort Port(std::move(Inputs), ConversionTime);
  Port.FAccessTime = AccessTime;
  return Port;
}

void TSimulatedPort::Write(uint16_t Address, uint8_t Data) {
  if (FAccessTime) FVirtualNow += *FAccessTime;
  switch (static_cast<uint16_t>(Address - FBase)) {
    case 0:
      FData = Data;
      break;
    case ControlOffset:
      FControl = Data;
      break;
    default:  // status is read-only; other addresses are not this port's
      return;
  }
  UpdatePins();
}

uint8_t TSimulatedPort::Read(uint16_t Address) {
  if (FAccessTime) FVirtualNow += *FAccessTime;
  switch (static_cast<uint16_t>(Address - FBase)) {
    case 0:
      return FData;
    case StatusOffset:
      return FChip.Dout() ? StatusIdle : static_cast<uint8_t>(StatusIdle | DoutMask);
    case ControlOffset:
      return FControl;
    default:
      return 0xFF;  // nothing there: a floating bus
  }
}

void TSimulatedPort::Pause(uint32_t Microseconds) {
  if (FAccessTime) {
    FVirtualNow += int64_t{Microseconds} * 1000;
  } else {
    TPortAccess::Pause(Microseconds);
  }
}

int64_t TSimulatedPort::Now() {
  if (FAccessTime) return FVirtualNow;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                              FStart)
      .count();
}

void TSimulatedPort::UpdatePins() {
  const TCableInputs Inputs = CableInputs(FData, FControl);
  FChip.SetPins(Inputs.Cs, Inputs.Sclk, Inputs.Din, Now());
}

TMax186Chip::TInputs PotentiometerInputs(std::optional<double> PositionPercent) {
  return [PositionPercent](int Channel, int64_t Time) -> int32_t {
    switch (Channel) {
      case 1:
        return SupplyMicrovolts;
      case 2: {
        // A smooth sweep: slow at both ends of the travel, as a hand turns a knob back and forth.
        const double Phase =
            2 * std::numbers::pi * static_cast<double>(Time % SweepPeriod) / SweepPeriod;
        const double Fraction =
            PositionPercent ? *PositionPercent / 100 : (1 - std::cos(Phase)) / 2;
        return static_cast<int32_t>(std::lround(Fraction * SupplyMicrovolts));
      }
      default:
        return 0;
    }
  };
}

}  // namespace max186
