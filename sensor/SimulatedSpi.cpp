#include "sensor/SimulatedSpi.h"

#include <linux/spi/spidev.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "sensor/WireTrace.h"

namespace max186 {

namespace {

// Whether Request is SPI_IOC_MESSAGE(N) for some N.
bool IsMessage(unsigned long Request) {
  return _IOC_TYPE(Request) == SPI_IOC_MAGIC && _IOC_NR(Request) == 0 &&
         _IOC_DIR(Request) == _IOC_WRITE;
}

// Reads or writes a setting of type T as the RD and WR requests do.
template <class T>
int Setting(unsigned long Request, void* Argument, T& Value) {
  if (_IOC_DIR(Request) == _IOC_READ) {
    std::memcpy(Argument, &Value, sizeof Value);
  } else {
    std::memcpy(&Value, Argument, sizeof Value);
  }
  return 0;
}

}  // namespace

TSimulatedSpidev::TSimulatedSpidev(std::string Device, TMax186Chip::TInputs Inputs)
    : FDevice(std::move(Device)), FChip(std::move(Inputs)), FStart(SteadyNanoseconds()) {}

int TSimulatedSpidev::Open(const std::string& Path, int /*Flags*/) {
  if (Path != FDevice) return -ENOENT;
  if (FOpen) return -EBUSY;
  FOpen = true;
  return DeviceFd;
}

int TSimulatedSpidev::Close(int Fd) {
  if (Fd != DeviceFd || !FOpen) return -EBADF;
  FOpen = false;
  return 0;
}

int TSimulatedSpidev::Ioctl(int Fd, unsigned long Request, void* Argument) {
  if (Fd != DeviceFd || !FOpen) return -EBADF;
  if (IsMessage(Request)) return Message(Argument, _IOC_SIZE(Request) / sizeof(spi_ioc_transfer));
  switch (Request) {
    case SPI_IOC_RD_MODE:
    case SPI_IOC_WR_MODE:
      return Setting(Request, Argument, FMode);
    case SPI_IOC_RD_BITS_PER_WORD:
      return Setting(Request, Argument, FBits);
    case SPI_IOC_WR_BITS_PER_WORD: {
      uint8_t Bits = 0;
      Setting(Request, Argument, Bits);
      if (Bits != 0 && Bits != 8) return -EINVAL;  // the model shifts bytes only
      FBits = 8;
      return 0;
    }
    case SPI_IOC_RD_MAX_SPEED_HZ:
    case SPI_IOC_WR_MAX_SPEED_HZ:
      return Setting(Request, Argument, FMaxSpeed);
    default:
      return -ENOTTY;
  }
}

// The transfers of one message, with chip select low from the first to the last (and high between
// two where a transfer asks for it).
int TSimulatedSpidev::Message(const void* Transfers, size_t Count) {
  const bool Idle = (FMode & SPI_CPOL) != 0;
  int64_t Time = std::max(Now(), FLastTime);
  FChip.SetPins(true, Idle, false, Time);
  FChip.SetPins(false, Idle, false, Time);
  int Length = 0;
  for (size_t Index = 0; Index < Count; ++Index) {
    spi_ioc_transfer Transfer;
    std::memcpy(&Transfer, static_cast<const spi_ioc_transfer*>(Transfers) + Index,
                sizeof Transfer);
    if (Transfer.bits_per_word != 0 && Transfer.bits_per_word != 8) return -EINVAL;
    const uint32_t Speed = Transfer.speed_hz != 0 ? Transfer.speed_hz : FMaxSpeed;
    const int64_t HalfPeriod = SpiHalfPeriod(Speed);
    const auto* Sent = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(Transfer.tx_buf));
    auto* Received = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(Transfer.rx_buf));
    for (uint32_t Byte = 0; Byte < Transfer.len; ++Byte) {
      const uint8_t In = Exchange(Sent ? Sent[Byte] : 0, HalfPeriod, Time);
      if (Received) Received[Byte] = In;
    }
    Length += static_cast<int>(Transfer.len);
    if (Transfer.cs_change && Index + 1 < Count) {
      FChip.SetPins(true, Idle, false, Time += HalfPeriod);
      FChip.SetPins(false, Idle, false, Time += HalfPeriod);
    }
  }
  FChip.SetPins(true, Idle, false, ++Time);
  FLastTime = Time;
  return Length;
}

// Mode 0 and 2 (CPHA clear): each bit stands on the data lines before the leading edge, where both
// sides sample. Mode 1 and 3: each bit goes out on the leading edge and is sampled on the trailing
// one.
uint8_t TSimulatedSpidev::Exchange(uint8_t Sent, int64_t HalfPeriod, int64_t& Time) {
  const bool Idle = (FMode & SPI_CPOL) != 0;
  const bool Late = (FMode & SPI_CPHA) != 0;
  uint8_t Received = 0;
  for (int Bit = 7; Bit >= 0; --Bit) {
    const bool Din = ((Sent >> Bit) & 1) != 0;
    if (!Late) FChip.SetPins(false, Idle, Din, Time);
    FChip.SetPins(false, !Idle, Din, Time += HalfPeriod);
    if (!Late) Received = static_cast<uint8_t>((Received << 1) | (FChip.Dout() ? 1 : 0));
    FChip.SetPins(false, Idle, Din, Time += HalfPeriod);
    if (Late) Received = static_cast<uint8_t>((Received << 1) | (FChip.Dout() ? 1 : 0));
  }
  return Received;
}

int64_t TSimulatedSpidev::Now() const { return SteadyNanoseconds() - FStart; }

}  // namespace max186
