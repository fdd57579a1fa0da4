#pragma once
// The converter on a SPI bus through the kernel's spidev driver (/dev/spidevB.C: bus B, chip
// select C). The MAX186 runs in its external-clock mode: the bus clock that shifts the control
// byte in also drives the conversion, so one transfer of three bytes with chip select held is one
// conversion. Mode 0: the converter takes DIN on rising edges and moves DOUT on falling edges, and
// the controller samples on rising edges. The control byte goes out first; the 16 clocks after it
// bring back a leading zero, the 12 result bits most significant first and three zeros.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sensor/Converter.h"
#include "sensor/Station.h"
#include "sensor/SystemCalls.h"
#include "sensor/WireTrace.h"
#include "sensor/max186.h"

namespace max186 {

// The bus clocks the data sheet allows in external-clock mode. At most 2 MHz: a clock period of at
// least 500 ns (high and low at least 200 ns each), which also gives the input its 1.5 us to
// settle in the three clocks between the channel bits and the hold. At least 100 kHz: the held
// input droops, so the data sheet wants periods of at most 10 us (and the twelve decisions within
// 120 us); a slower clock is not safer.
constexpr uint32_t MinSpiSpeed = 100'000;
constexpr uint32_t MaxSpiSpeed = 2'000'000;
constexpr uint32_t DefaultSpiSpeed = 500'000;

// Control byte: start bit, unipolar, single-ended, PD1 and PD0 set: external clock mode.
constexpr uint8_t ExternalClockFlags = 0x8F;
constexpr uint8_t ExternalClockCommand(uint8_t Channel) {
  return ChannelCodes[Channel & 7] | ExternalClockFlags;
}

// The result in the second and third bytes of a transfer's answer: ((Second << 8) | Third) >> 3.
// None when a bit the converter sends as zero (the leading one, the three after the result) came
// back high: DOUT is then stuck high or floating, and the bits between are no result.
constexpr std::optional<uint16_t> SampleOf(uint8_t Second, uint8_t Third) {
  if ((Second & 0x80) != 0 || (Third & 0x07) != 0) return std::nullopt;
  return static_cast<uint16_t>(((Second << 8) | Third) >> 3);
}

class TSpidevConverter final : public TConverter {
 public:
  // Device is opened and set up on the first conversion; its problems go to Problems. A trace,
  // when given, gets the clock edges of every transfer.
  TSpidevConverter(TSystemCalls& System, std::string Device, uint32_t SpeedHz,
                   const TProblems& Problems, std::unique_ptr<TWireTrace> Trace = nullptr);
  // The same on a system of its own: the simulated bus.
  TSpidevConverter(std::unique_ptr<TSystemCalls> System, std::string Device, uint32_t SpeedHz,
                   const TProblems& Problems, std::unique_ptr<TWireTrace> Trace = nullptr);
  ~TSpidevConverter() override;

  // A device that cannot be used, a transfer that fails or an answer without its zeros is reported
  // once, fails the conversion and gives 0, which the windows skip as a reading without signal.
  uint16_t Convert(uint8_t Channel) override;
  bool Failed() const override { return FFailed; }

 private:
  // The descriptor, the device opened and set up on first use; < 0 when that failed.
  int Fd();
  int Open();
  void ReportOnce(bool& Reported, const std::string& Why, const std::string& Remedy);

  std::unique_ptr<TSystemCalls> FOwnedSystem;
  TSystemCalls& FSystem;
  const TProblems& FProblems;
  std::string FDevice;
  uint32_t FSpeed;
  std::unique_ptr<TWireTrace> FTrace;
  std::optional<int> FFd;
  bool FTransferReported = false;
  bool FFramingReported = false;
  bool FFailed = false;  // the last conversion
};

}  // namespace max186
