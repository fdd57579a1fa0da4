// The converter on the SPI bus, against the same chip model as the parallel port's, through a
// simulated spidev device at the ioctl.
#include "sensor/Spidev.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/spi/spidev.h>
#include <sys/ioctl.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "PortFixture.h"
#include "ScriptedSystem.h"
#include "sensor/SimulatedSpi.h"

namespace {

using max186::TMax186Chip;
using max186::TSpidevConverter;
using testing::HasSubstr;

// The one path the simulated bus answers to; it refuses any other path with -ENOENT, as the mode
// test checks.
constexpr const char* Device = "/dev/spidev0.0";

// Inputs fixed per channel, in millivolts: one step of the result each.
TMax186Chip::TInputs Millivolts(std::array<int32_t, 8> Values) {
  // Each value is scaled by 1000 and the time argument is ignored, so an input of 4000 is a
  // constant 4'000'000 that the tests read back as a result of 4000.
  return [Values](int Channel, int64_t) { return Values[Channel] * 1000; };
}

// The simulated bus as the converter sees it, with every request recorded; DOUT can be held at one
// level, as a stuck line holds it, and transfers made to fail.
class TWatchedBus final : public max186::TSystemCalls {
 public:
  explicit TWatchedBus(TMax186Chip::TInputs Inputs) : FBus(Device, std::move(Inputs)) {}

  // When set, every bus transfer's three received bytes are overwritten with 0xFF (true) or 0x00
  // (false) after the model has answered.
  std::optional<bool> StuckDout;
  // A nonzero errno makes each transfer return its negative, without reaching the model or being
  // recorded in Transfers and Sent.
  int TransferError = 0;
  // Every ioctl request in order, setup and transfers alike, failed transfers included, because it
  // is recorded before anything else.
  std::vector<unsigned long> Requests;
  std::vector<spi_ioc_transfer> Transfers;
  std::vector<std::array<uint8_t, 3>> Sent;
  // 0xFF, not 0, until written, so that a check for SPI_MODE_0 (which is 0) proves the mode was
  // actually set.
  uint8_t Mode = 0xFF;
  uint32_t Speed = 0;
  // Counts open calls, so a test can tell that the converter opened the device once and not per
  // conversion.
  int Opened = 0;

  int Open(const std::string& Path, int Flags) override {
    ++Opened;
    return FBus.Open(Path, Flags);
  }
  int Close(int Fd) override { return FBus.Close(Fd); }
  // Mode and speed are recorded before forwarding, so they hold what the converter asked for
  // whatever the model answers; other requests than a one-transfer message go straight to the
  // model.
  int Ioctl(int Fd, unsigned long Request, void* Argument) override {
    Requests.push_back(Request);
    if (Request == SPI_IOC_WR_MODE) Mode = *static_cast<uint8_t*>(Argument);
    if (Request == SPI_IOC_WR_MAX_SPEED_HZ) Speed = *static_cast<uint32_t*>(Argument);
    if (Request != SPI_IOC_MESSAGE(1)) return FBus.Ioctl(Fd, Request, Argument);
    if (TransferError) return -TransferError;
    const auto& Transfer = *static_cast<spi_ioc_transfer*>(Argument);
    Transfers.push_back(Transfer);
    std::array<uint8_t, 3> Bytes{};
    // Copies exactly three bytes; the converter's transfers are three bytes long, as the first
    // test checks.
    std::memcpy(Bytes.data(), reinterpret_cast<const void*>(Transfer.tx_buf), 3);
    Sent.push_back(Bytes);
    // The model runs first, so a stuck level replaces whatever the chip drove, as a line held at
    // one level would.
    const int Result = FBus.Ioctl(Fd, Request, Argument);
    if (StuckDout) std::memset(reinterpret_cast<void*>(Transfer.rx_buf), *StuckDout ? 0xFF : 0, 3);
    return Result;
  }

 private:
  max186::TSimulatedSpidev FBus;
};

class SpidevTest : public PortFixture {};

TEST_F(SpidevTest, EveryChannelIsOneTransferOfItsExternalClockCommand) {
  const std::array<int32_t, 8> Inputs = {100, 4000, 1000, 3000, 250, 0, 2500, 4095};
  TWatchedBus Bus(Millivolts(Inputs));
  TSpidevConverter Converter(Bus, Device, max186::DefaultSpiSpeed, Station.Problems());
  // Channels 8 and 9 go past the eight inputs: they must read Inputs[0] and Inputs[1] and send the
  // codes of channels 0 and 1.
  for (uint8_t Channel = 0; Channel < 10; ++Channel) {
    SCOPED_TRACE(static_cast<int>(Channel));
    EXPECT_EQ(Converter.Convert(Channel), Inputs[Channel & 7]) << "only the low three bits count";
    ASSERT_EQ(Bus.Transfers.size(), Channel + 1u);
    const spi_ioc_transfer& Transfer = Bus.Transfers.back();
    EXPECT_EQ(Bus.Sent.back(),
              (std::array<uint8_t, 3>{uint8_t(max186::ChannelCodes[Channel & 7] | 0x8F), 0, 0}));
    EXPECT_EQ(Transfer.len, 3u);
    EXPECT_EQ(Transfer.speed_hz, 500'000u);
    EXPECT_EQ(Transfer.bits_per_word, 8);
    EXPECT_EQ(Transfer.cs_change, 0) << "chip select held";
  }
  EXPECT_EQ(max186::ExternalClockCommand(1), 0xCF);
  EXPECT_EQ(max186::ExternalClockCommand(2), 0x9F);
  // Set up once, before the first transfer: mode 0, bytes, the clock.
  EXPECT_EQ(Bus.Opened, 1);
  // Only the first four requests are compared; the rest are the later channels' transfers.
  EXPECT_THAT(std::vector(Bus.Requests.begin(), Bus.Requests.begin() + 4),
              testing::ElementsAre(SPI_IOC_WR_MODE, SPI_IOC_WR_BITS_PER_WORD,
                                   SPI_IOC_WR_MAX_SPEED_HZ, SPI_IOC_MESSAGE(1)));
  EXPECT_EQ(Bus.Mode, SPI_MODE_0);
  EXPECT_EQ(Bus.Speed, 500'000u);
  EXPECT_FALSE(Converter.Failed());
  EXPECT_TRUE(Problems.empty());
}

TEST_F(SpidevTest, TheEndsOfTheRange) {
  // Below 0 V and above the 4.096 V reference the converter gives its end codes.
  TWatchedBus Bus(Millivolts({0, 0, 5000, -300, 4096, 0, 0, 0}));
  // MaxSpiSpeed, not the default, so the speed written at setup is checked as 2'000'000.
  TSpidevConverter Converter(Bus, Device, max186::MaxSpiSpeed, Station.Problems());
  EXPECT_EQ(Converter.Convert(0), 0);
  // 5000 mV on channel 2 and 4096 mV on channel 4 both give 4095, the largest 12-bit code; -300 mV
  // on channel 3 gives 0.
  EXPECT_EQ(Converter.Convert(2), 4095);
  EXPECT_EQ(Converter.Convert(3), 0);
  EXPECT_EQ(Converter.Convert(4), 4095);
  EXPECT_EQ(Bus.Speed, 2'000'000u);
}

TEST_F(SpidevTest, AStuckDoutLineIsNoReading) {
  // Stuck high, the zeros around the result come back as ones: reported once, and no reading.
  // Stuck low, every bit is 0: the windows skip it as a reading without signal.
  for (const bool High : {true, false}) {
    Problems.clear();
    TWatchedBus Bus(Millivolts({0, 4000, 2000, 0, 0, 0, 0, 0}));
    Bus.StuckDout = High;
    TSpidevConverter Converter(Bus, Device, max186::DefaultSpiSpeed, Station.Problems());
    // Stderr is captured and dropped around the conversions so that anything printed there stays
    // out of the test log.
    testing::internal::CaptureStderr();
    // Stuck high, the bytes are 0xFF, 0xFF, which SampleOf refuses; stuck low they are all zero,
    // which it takes as a valid 0.
    EXPECT_EQ(Converter.Convert(1), 0);
    EXPECT_EQ(Converter.Convert(2), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Converter.Failed(), High) << "a reading whose zeros are ones is no reading";
    if (High) {
      // Two conversions, one report.
      ASSERT_EQ(Problems.size(), 1u);
      EXPECT_THAT(Problems[0], HasSubstr("/dev/spidev0.0: its DOUT line reads high"));
    } else {
      EXPECT_TRUE(Problems.empty());
    }
  }
}

TEST(SampleOf, TheResultBetweenItsZeros) {
  struct TCase {
    uint8_t Second, Third;
    std::optional<uint16_t> Sample;
  };
  const TCase Cases[] = {
      {0x00, 0x00, 0},    {0x7F, 0xF8, 4095},         {0x7D, 0x00, 4000},
      {0x40, 0x00, 2048}, {0x00, 0x08, 1},            {0xFF, 0xFF, std::nullopt},
      {0x80, 0x00, std::nullopt}, {0x00, 0x01, std::nullopt}, {0x00, 0x04, std::nullopt},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(max186::SampleOf(Case.Second, Case.Third), Case.Sample)
        << std::hex << int{Case.Second} << " " << int{Case.Third};
  }
}

// The bus model is a model of the lines, not of the converter's use of them: the same transfer in
// another mode is read a clock late.
TEST(SimulatedSpidev, TheModeDecidesWhereTheBitsAreTaken) {
  for (const auto& [Mode, Sample] :
       {std::pair<unsigned, int>{SPI_MODE_0, 1000}, {SPI_MODE_1, 2000}}) {
    max186::TSimulatedSpidev Bus(Device, Millivolts({0, 1000, 0, 0, 0, 0, 0, 0}));
    const int Fd = Bus.Open(Device, 0);
    uint8_t Chosen = static_cast<uint8_t>(Mode);
    ASSERT_EQ(Bus.Ioctl(Fd, SPI_IOC_WR_MODE, &Chosen), 0);
    const std::array<uint8_t, 3> Sent = {0xCF, 0, 0};
    std::array<uint8_t, 3> Received{};
    spi_ioc_transfer Transfer{};
    Transfer.tx_buf = reinterpret_cast<uintptr_t>(Sent.data());
    Transfer.rx_buf = reinterpret_cast<uintptr_t>(Received.data());
    Transfer.len = 3;
    EXPECT_EQ(Bus.Ioctl(Fd, SPI_IOC_MESSAGE(1), &Transfer), 3);
    EXPECT_EQ(((Received[1] << 8) | Received[2]) >> 3, Sample) << "mode " << Mode;
    // The first descriptor is still open, so a second open is refused as busy.
    EXPECT_EQ(Bus.Open(Device, 0), -EBUSY);
    EXPECT_EQ(Bus.Open("/dev/spidev0.1", 0), -ENOENT);
  }
}

TEST_F(SpidevTest, ADeviceThatCannotBeUsedIsReportedOnceWithItsRemedy) {
  struct TCase {
    const char* What;
    int OpenError;
    const char* Group;
    std::vector<std::string> Said;
  };
  const TCase Cases[] = {
      {"missing", ENOENT, "", {"No such file or directory", "dtparam=spi=on", "--list-ports"}},
      {"another group's", EACCES, "spi", {"Permission denied", "group spi"}},
      {"root's", EACCES, "root", {"Permission denied", "udev rule"}},
      // The scripted kernel knows no SPI request.
      {"not a SPI device", 0, "", {"the bus refuses mode 0"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Problems.clear();
    max186::TScriptedSystem System;
    if (Case.OpenError) System.OpenErrors[Device] = Case.OpenError;
    // The device's group chooses the remedy in the report: group spi for "spi", a udev rule for
    // "root".
    System.Groups[Device] = Case.Group;
    TSpidevConverter Converter(System, Device, max186::DefaultSpiSpeed, Station.Problems());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Converter.Convert(1), 0);
    EXPECT_TRUE(Converter.Failed());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_THAT(Problems[0], HasSubstr("the SPI bus at /dev/spidev0.0"));
    for (const std::string& Part : Case.Said) EXPECT_THAT(Problems[0], HasSubstr(Part));
    // Only one conversion is asked for, and open is attempted at most once for it.
    EXPECT_LE(System.Count("open"), 1u) << "not retried";
  }
}

TEST_F(SpidevTest, AFailedTransferIsReportedOnceAndReadsNothing) {
  TWatchedBus Bus(Millivolts({0, 4000, 0, 0, 0, 0, 0, 0}));
  Bus.TransferError = EIO;
  TSpidevConverter Converter(Bus, Device, max186::DefaultSpiSpeed, Station.Problems());
  testing::internal::CaptureStderr();
  EXPECT_EQ(Converter.Convert(1), 0);
  EXPECT_TRUE(Converter.Failed());
  // A second failing conversion still reads 0 and adds no report.
  EXPECT_EQ(Converter.Convert(1), 0);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(Problems.size(), 1u);
  EXPECT_THAT(Problems[0], HasSubstr("the transfer failed: Input/output error"));
  Bus.TransferError = 0;
  // The failure is not kept: once transfers succeed again, reading and Failed recover.
  EXPECT_EQ(Converter.Convert(1), 4000) << "a later transfer reads again";
  EXPECT_FALSE(Converter.Failed());
}

}  // namespace
