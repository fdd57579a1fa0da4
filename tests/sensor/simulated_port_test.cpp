// The simulated converter decodes what it is sent, edge by edge, as the chip's data sheet
// describes.
#include <gtest/gtest.h>

#include <array>

#include "PortFixture.h"
#include "sensor/Max186Chip.h"
#include "sensor/SimulatedPort.h"
#include "sensor/max186.h"

namespace {

using max186::TMax186Chip;
using max186::TSimulatedPort;

// Inputs fixed per channel, in millivolts: one step of the result each.
TMax186Chip::TInputs Millivolts(std::array<int32_t, 8> Values) {
  return [Values](int Channel, int64_t) { return Values[Channel] * 1000; };
}
const std::array<int32_t, 8> Inputs = {0, 4000, 1000, 3000, 250, 0, 0, 4095};

// The cable's lines, driven one at a time: chip select on D0, D1 and D3, DIN on D2, SCLK on the
// inverted strobe, DOUT on the inverted busy line.
class TLines {
 public:
  explicit TLines(TSimulatedPort& Port) : FPort(Port) {}

  void Select(bool Selected) { Data(Selected ? (FData & 0xF4) : (FData | 0x0B)); }
  void Din(bool High) { Data(High ? (FData | 0x04) : (FData & 0xFB)); }
  void Sclk(bool High) {
    FControl = High ? (FControl & 0xFE) : (FControl | 0x01);
    FPort.Write(0x37A, FControl);
  }
  bool Dout() { return (FPort.Read(0x379) & 0x80) == 0; }

  // Bits of Byte, most significant first, each taken on a rising edge; Skip: a bit whose clock
  // pulse is missing.
  void Send(uint8_t Byte, int Bits = 8, int Skip = -1) {
    for (int Bit = Bits - 1; Bit >= 0; --Bit) {
      Din((Byte >> Bit) & 1);
      if (Bit == Skip) continue;
      Sclk(true);
      Sclk(false);
    }
  }
  // Result bits, each read after the falling edge that puts it on DOUT, with DIN low (a 1 would
  // start the next command); Skip: a bit whose clock pulse is missing.
  uint16_t Receive(int Skip = -1) {
    Din(false);
    uint16_t Sample = 0;
    for (int Bit = 0; Bit < 12; ++Bit) {
      if (Bit != Skip) {
        Sclk(true);
        Sclk(false);
      }
      Sample = static_cast<uint16_t>((Sample << 1) | (Dout() ? 1 : 0));
    }
    return Sample;
  }

 private:
  void Data(uint8_t Value) {
    FData = Value;
    FPort.Write(0x378, FData);
  }

  TSimulatedPort& FPort;
  uint8_t FData = 0xFF;
  uint8_t FControl = 0x01;
};

TEST(SimulatedConverter, AnswersAPlainExchangeWithTheSelectedInput) {
  TSimulatedPort Port(Millivolts(Inputs));
  TLines Lines(Port);
  Lines.Sclk(false);
  for (const auto& [Command, Sample] :
       {std::pair{0x8E, 0}, std::pair{0xCE, 4000}, std::pair{0x9E, 1000}, std::pair{0xDE, 3000},
        std::pair{0xAE, 250}, std::pair{0xFE, 4095}}) {
    Lines.Select(true);
    Lines.Send(static_cast<uint8_t>(Command));
    EXPECT_EQ(Lines.Receive(), Sample) << std::hex << Command;
    Lines.Select(false);
  }
}

TEST(SimulatedConverter, DecodesWhatItIsSentNotWhatWasMeant) {
  struct TCase {
    const char* What;
    void (*Drive)(TLines&);
    uint16_t Sample;
  };
  const TCase Cases[] = {
      {"leading zeros before the start bit are ignored",
       [](TLines& L) { L.Send(0x00, 3), L.Send(0xCE); }, 4000},
      // Start bit missing: the chip takes SEL2 as its start, the byte completes one clock late as
      // $9C (channel 2, power-down after converting) and the result comes one edge late.
      {"wrong start bit", [](TLines& L) { L.Send(0x4E); }, 1000 >> 1},
      // One bit late: the right byte, but its conversion ends an edge late.
      {"control byte shifted by one bit", [](TLines& L) { L.Send(0x67); }, 4000 >> 1},
      // LSB first: $73 arrives as $E6, channel 5 bipolar.
      {"control byte in the wrong bit order", [](TLines& L) { L.Send(0x73); }, 0},
      // The fifth bit never clocked: $CC, channel 1 but a power-down byte, and an edge late.
      {"missing rising edge in the command", [](TLines& L) { L.Send(0xCE, 8, 3); }, 4000 >> 1},
  };
  for (const TCase& Case : Cases) {
    TSimulatedPort Port(Millivolts(Inputs));
    TLines Lines(Port);
    Lines.Sclk(false);
    Lines.Select(true);
    Case.Drive(Lines);
    EXPECT_EQ(Lines.Receive(), Case.Sample) << Case.What;
  }
}

TEST(SimulatedConverter, MissingResultClockRepeatsABitAndLosesTheLast) {
  TSimulatedPort Port(Millivolts(Inputs));
  TLines Lines(Port);
  Lines.Sclk(false);
  Lines.Select(true);
  Lines.Send(0xCE);
  // 4000 = 1111 1010 0000: without the fifth clock pulse the fourth bit is read twice.
  EXPECT_EQ(Lines.Receive(4), 0b1111'1101'0000);
}

TEST(SimulatedConverter, ChipSelectHighResetsTheInterface) {
  TSimulatedPort Port(Millivolts(Inputs));
  TLines Lines(Port);
  Lines.Sclk(false);
  Lines.Select(true);
  Lines.Send(0xCE, 4);  // half a command, dropped by the reset
  Lines.Select(false);
  EXPECT_TRUE(Lines.Dout()) << "not selected, DOUT floats and reads high";
  Lines.Select(true);
  Lines.Send(0x9E);
  EXPECT_EQ(Lines.Receive(), 1000);

  // Deselected halfway through the result: the rest reads the floating line.
  Lines.Select(false);
  Lines.Select(true);
  Lines.Send(0x9E);
  uint16_t Sample = 0;
  for (int Bit = 0; Bit < 12; ++Bit) {
    if (Bit == 6) Lines.Select(false);
    Lines.Sclk(true);
    Lines.Sclk(false);
    Sample = static_cast<uint16_t>((Sample << 1) | (Lines.Dout() ? 1 : 0));
  }
  EXPECT_EQ(Sample, (1000 & 0xFC0) | 0x3F);
}

TEST(SimulatedConverter, DecodesPolarityAndInputConfiguration) {
  // CH1 4000 mV, CH2 1000 mV, CH3 3000 mV; a step is 1 mV; bipolar results are 12-bit two's
  // complement, clamped to -2048 ... 2047.
  const TMax186Chip Chip(Millivolts(Inputs));
  struct TCase {
    uint8_t Control;
    uint16_t Result;
  };
  for (const TCase Case : {
           TCase{0x9E, 1000},         // SEL 001 CH2, unipolar, single-ended
           TCase{0x96, 1000},         // CH2 bipolar
           TCase{0xC6, 2047},         // CH1 bipolar: above +VREF/2
           TCase{0x92, 4096 - 2000},  // differential CH2+ CH3-, bipolar: -2000
           TCase{0x9A, 0},            // the same pair unipolar: below 0
           TCase{0xDA, 2000},         // SEL 101: CH3+ CH2-, unipolar
           TCase{0x82, 0x800},        // CH0+ CH1- bipolar: -4000, clamped to -2048
           TCase{0xFE, 4095},         // SEL 111 CH7
       }) {
    EXPECT_EQ(Chip.Convert(Case.Control, 0), Case.Result) << std::hex << int{Case.Control};
  }
}

class SimulatedSensor : public PortFixture {};

TEST_F(SimulatedSensor, ReadMAX186ReadsThePotentiometer) {
  for (const auto& [Position, Wiper] :
       {std::pair{0.0, 0}, std::pair{50.0, 2000}, std::pair{12.5, 500}, std::pair{100.0, 4000}}) {
    Install<TSimulatedPort>(max186::PotentiometerInputs(Position));
    EXPECT_EQ(Read(1), 4000);
    EXPECT_EQ(Read(2), Wiper) << Position;
    EXPECT_EQ(Read(0), 0);
  }
}

TEST_F(SimulatedSensor, NothingAnswersAtTheOtherPort) {
  Install<TSimulatedPort>(max186::PotentiometerInputs(50.0));
  max186::SetBaseAddress(0x278);
  EXPECT_EQ(Read(1), 0);
  max186::SetBaseAddress(0x378);
  EXPECT_EQ(Read(1), 4000);
}

TEST_F(SimulatedSensor, WiperSweepsOverTheTravelAndBackEveryTenSeconds) {
  auto& Port = Install<TSimulatedPort>(
      TSimulatedPort::WithVirtualTime(max186::PotentiometerInputs(std::nullopt), 0, 0));
  const int Expected[] = {0, 2000, 4000, 2000, 0};
  for (const int Wiper : Expected) {
    EXPECT_NEAR(Read(2), Wiper, 1);
    Port.Pause(2'500'000);
  }
}

TEST_F(SimulatedSensor, FastPortNeedsTheConversionWait) {
  // A 10 us conversion. A port of 100 ns per access reaches the first result bit long before it is
  // ready, and one of 1 us per access a few bits too early; the wait covers the conversion.
  struct TCase {
    int64_t AccessTime;
    uint32_t Wait;
    uint16_t Sample;
  };
  for (const TCase Case :
       {TCase{100, 0, 0}, TCase{1000, 0, 4000 >> 3}, TCase{100, 10, 4000}, TCase{1000, 10, 4000}}) {
    Install<TSimulatedPort>(TSimulatedPort::WithVirtualTime(max186::PotentiometerInputs(50.0),
                                                            10'000, Case.AccessTime));
    Station.SetConversionWait(Case.Wait);
    EXPECT_EQ(Read(1), Case.Sample)
        << Case.AccessTime << " ns per access, wait " << Case.Wait << " us";
  }
}

}  // namespace
