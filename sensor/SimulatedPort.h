#pragma once
// The built-in sensor: a MAX186 and a rotary potentiometer wired to a virtual parallel port, at
// $378 unless another base address is given, bit by bit as on the real cable. Nothing answers at
// any other base address.
#include <chrono>
#include <cstdint>
#include <optional>

#include "sensor/Max186Chip.h"
#include "sensor/PortAccess.h"

namespace max186 {

class TSimulatedPort final : public TPortAccess {
 public:
  static constexpr uint16_t DefaultBase = 0x378;

  // Real time: the converter sees the port's accesses at the moments they happen.
  explicit TSimulatedPort(TMax186Chip::TInputs Inputs, int64_t ConversionTime = 0,
                          uint16_t Base = DefaultBase);
  // Virtual time, for tests: every access takes AccessTime nanoseconds and a pause its own length.
  static TSimulatedPort WithVirtualTime(TMax186Chip::TInputs Inputs, int64_t ConversionTime,
                                        int64_t AccessTime);

  void Write(uint16_t Address, uint8_t Data) override;
  uint8_t Read(uint16_t Address) override;
  void Pause(uint32_t Microseconds) override;

 private:
  // Nanoseconds since the port was made.
  int64_t Now();
  void UpdatePins();

  uint16_t FBase;
  TMax186Chip FChip;
  std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
  std::optional<int64_t> FAccessTime;  // set: virtual time
  int64_t FVirtualNow = 0;

  // Data lines high (the converter not selected) and the control lines in a printer port's usual
  // idle state.
  uint8_t FData = 0xFF;
  uint8_t FControl = 0x0C;
};

// The potentiometer across the 4 V supply, which channel 1 measures (4000 steps: the full travel),
// with its wiper on channel 2; the other inputs are at 0 V. At PositionPercent the wiper stands
// still; without one it sweeps over the whole travel and back every ten seconds.
TMax186Chip::TInputs PotentiometerInputs(std::optional<double> PositionPercent);

}  // namespace max186
