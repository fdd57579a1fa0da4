/*
 * Reads MAX186 channels through a Linux spidev device, one full transfer per Convert. The device
 * is opened on first use by Fd and Open, which set mode 0, 8-bit words and the clock. Each
 * conversion is then a single three-byte message, and its last two received bytes go to SampleOf.
 * A failed open is reported once and cached. Transfer and framing failures are reported once each
 * through ReportOnce, and a failed conversion returns 0 with Failed true.
 */
#include "sensor/Spidev.h"

#include <fcntl.h>
#include <linux/spi/spidev.h>
#include <sys/ioctl.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "sensor/PortAccess.h"

namespace max186 {

namespace {

constexpr uint8_t BitsPerWord = 8;
constexpr size_t TransferLength = 3;  // the control byte, then the 16 clocks of the result

std::string Problem(const TProblems& Problems, const std::string& Device, const std::string& Why,
                    const std::string& Remedy) {
  return Problems.Translated(
      QT_TRANSLATE_NOOP("tavrin",
                        "Cannot read the converter on the SPI bus at %1: %2. %3, or "
                        "start with --simulate to use the built-in simulated sensor."),
      {Device, Why, Remedy});
}

std::string CheckTheDevice(const TProblems& Problems) {
  return Problems.Translated(QT_TRANSLATE_NOOP("tavrin", "Check the device"));
}

// Why Error keeps this user from opening Device, and the remedy.
std::pair<std::string, std::string> OpenFailure(const TProblems& Problems, TSystemCalls& System,
                                                const std::string& Device, int Error) {
  switch (Error) {
    case EACCES:
    case EPERM: {
      const std::string Group = System.GroupOf(Device);
      // When the device has no group, or root owns it, joining its group would not help, so the
      // advice is a udev rule instead. A device in group spi gives "Add your user to group spi".
      if (Group.empty() || Group == "root")
        return {Problems.ErrorText(Error),
                Problems.Translated(QT_TRANSLATE_NOOP(
                    "tavrin", "Give the device to a group of yours with a udev rule"))};
      return {
          Problems.ErrorText(Error),
          Problems.Translated(
              QT_TRANSLATE_NOOP(
                  "tavrin", "Add your user to group %1 (sudo adduser $USER %1) and log in again"),
              {Group})};
    }
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return {Problems.ErrorText(Error),
              Problems.Translated(QT_TRANSLATE_NOOP(
                  "tavrin",
                  "Turn the SPI bus on (on a Raspberry Pi: dtparam=spi=on in config.txt, then "
                  "reboot) or load the spidev module, see the devices found with --list-ports"))};
    default:
      return {Problems.ErrorText(Error), CheckTheDevice(Problems)};
  }
}

}  // namespace

TSpidevConverter::TSpidevConverter(TSystemCalls& System, std::string Device, uint32_t SpeedHz,
                                   const TProblems& Problems, std::unique_ptr<TWireTrace> Trace)
    : FSystem(System),
      FProblems(Problems),
      FDevice(std::move(Device)),
      FSpeed(SpeedHz),
      FTrace(std::move(Trace)) {}

TSpidevConverter::TSpidevConverter(std::unique_ptr<TSystemCalls> System, std::string Device,
                                   uint32_t SpeedHz, const TProblems& Problems,
                                   std::unique_ptr<TWireTrace> Trace)
    : FOwnedSystem(std::move(System)),
      FSystem(*FOwnedSystem),
      FProblems(Problems),
      FDevice(std::move(Device)),
      FSpeed(SpeedHz),
      FTrace(std::move(Trace)) {}

TSpidevConverter::~TSpidevConverter() {
  // An unset FFd means the device was never opened. A cached -1 means the open failed, so there is
  // nothing to close.
  if (FFd && *FFd >= 0) FSystem.Close(*FFd);
}

uint16_t TSpidevConverter::Convert(uint8_t Channel) {
  const int Device = Fd();
  // Set before any early return, so every path that gives up leaves Failed true; only a good
  // sample clears it.
  FFailed = true;
  if (Device < 0) return 0;
  // The two zero bytes keep the clock running while the result shifts in. The byte received during
  // the control byte is not used.
  const std::array<uint8_t, TransferLength> Sent = {ExternalClockCommand(Channel), 0, 0};
  std::array<uint8_t, TransferLength> Received = {};
  spi_ioc_transfer Transfer{};
  // The spidev transfer holds its buffers as integers, so the pointers pass through uintptr_t.
  Transfer.tx_buf = reinterpret_cast<uintptr_t>(Sent.data());
  Transfer.rx_buf = reinterpret_cast<uintptr_t>(Received.data());
  Transfer.len = TransferLength;
  Transfer.speed_hz = FSpeed;
  Transfer.bits_per_word = BitsPerWord;
  Transfer.cs_change = 0;  // chip select held from the first clock to the last

  const int64_t Start = FTrace ? FTrace->Now() : 0;
  const int Result = FSystem.Ioctl(Device, SPI_IOC_MESSAGE(1), &Transfer);
  // The result is a negated errno. It is reported only once, so a bus that fails every cycle gives
  // a single message.
  if (Result < 0) {
    ReportOnce(FTransferReported,
               FProblems.Translated(QT_TRANSLATE_NOOP("tavrin", "the transfer failed: %1"),
                                    {FProblems.ErrorText(-Result)}),
               CheckTheDevice(FProblems));
    return 0;
  }
  if (FTrace) FTrace->Transfer(Start, Sent.data(), Received.data(), TransferLength, FSpeed);

  // No sample means the bits where the converter sends zeros did not read zero.
  const std::optional<uint16_t> Sample = SampleOf(Received[1], Received[2]);
  if (!Sample) {
    ReportOnce(
        FFramingReported,
        FProblems.Translated(QT_TRANSLATE_NOOP("tavrin",
                                               "its DOUT line reads high where the converter sends "
                                               "zeros (stuck high, not connected, or no converter "
                                               "there)")),
        FProblems.Translated(QT_TRANSLATE_NOOP(
            "tavrin", "Check the wiring of DOUT to MISO and of chip select (README)")));
    return 0;
  }
  FFailed = false;
  return *Sample;
}

int TSpidevConverter::Fd() {
  // The first result is cached even when it is -1, so a failed device is neither reopened nor
  // reported again.
  if (!FFd) FFd = Open();
  return *FFd;
}

// Opens the device and sets mode 0, words of 8 bits and the clock; -1 once a failure is reported.
int TSpidevConverter::Open() {
  const int Device = FSystem.Open(FDevice, O_RDWR | O_CLOEXEC);
  if (Device < 0) {
    const auto [Why, Remedy] = OpenFailure(FProblems, FSystem, FDevice, -Device);
    FProblems.Report(Problem(FProblems, FDevice, Why, Remedy));
    return -1;
  }
  uint8_t Mode = SPI_MODE_0;
  uint8_t Bits = BitsPerWord;
  uint32_t Speed = FSpeed;
  struct TSetting {
    unsigned long Request;
    void* Value;
    const char* What;
  };
  // The settings go in order: mode, bits, clock. The first one refused names itself, for example
  // "the bus refuses the clock: …", and the descriptor is closed so it does not leak. Its name is
  // translated only here, since QT_TRANSLATE_NOOP only marks it.
  for (const TSetting& Setting :
       {TSetting{SPI_IOC_WR_MODE, &Mode, QT_TRANSLATE_NOOP("tavrin", "mode 0")},
        TSetting{SPI_IOC_WR_BITS_PER_WORD, &Bits, QT_TRANSLATE_NOOP("tavrin", "8-bit words")},
        TSetting{SPI_IOC_WR_MAX_SPEED_HZ, &Speed, QT_TRANSLATE_NOOP("tavrin", "the clock")}}) {
    if (const int Result = FSystem.Ioctl(Device, Setting.Request, Setting.Value); Result < 0) {
      FProblems.Report(Problem(
          FProblems, FDevice,
          FProblems.Translated(QT_TRANSLATE_NOOP("tavrin", "the bus refuses %1: %2"),
                               {FProblems.Translated(Setting.What), FProblems.ErrorText(-Result)}),
          CheckTheDevice(FProblems)));
      FSystem.Close(Device);
      return -1;
    }
  }
  return Device;
}

void TSpidevConverter::ReportOnce(bool& Reported, const std::string& Why,
                                  const std::string& Remedy) {
  // Reported is the flag for one kind of failure; after the first call it stays true for the life
  // of the converter.
  if (Reported) return;
  Reported = true;
  FProblems.Report(Problem(FProblems, FDevice, Why, Remedy));
}

}  // namespace max186
