#pragma once
// The built-in sensor on a SPI bus: a spidev device whose transfers drive the simulated MAX186's
// pins edge by edge, as a SPI controller does: chip select low for a whole message, each bit put on
// DIN and DOUT sampled on the edges that the transfer's mode says, at its clock, most significant
// bit first. Only the device, its settings and its transfers are there; every other system call
// fails.
#include <cstdint>
#include <string>

#include "sensor/Max186Chip.h"
#include "sensor/SystemCalls.h"

namespace max186 {

class TSimulatedSpidev final : public TSystemCalls {
 public:
  // The converter's time runs on the steady clock between transfers, and by the bus clock within
  // them.
  TSimulatedSpidev(std::string Device, TMax186Chip::TInputs Inputs);

  int Open(const std::string& Path, int Flags) override;
  int Close(int Fd) override;
  // The spidev requests: SPI_IOC_{RD,WR}_MODE, _BITS_PER_WORD (8 only), _MAX_SPEED_HZ, and
  // SPI_IOC_MESSAGE(N).
  int Ioctl(int Fd, unsigned long Request, void* Argument) override;

 private:
  static constexpr int DeviceFd = 3;

  int Message(const void* Transfers, size_t Count);
  // One byte each way; Time advances by the bus's half periods.
  uint8_t Exchange(uint8_t Sent, int64_t HalfPeriod, int64_t& Time);
  int64_t Now() const;

  std::string FDevice;
  TMax186Chip FChip;
  int64_t FStart;
  int64_t FLastTime = 0;
  bool FOpen = false;
  uint8_t FMode = 0;
  uint8_t FBits = 8;
  uint32_t FMaxSpeed = 500'000;
};

}  // namespace max186
