#include "sensor/Max186Chip.h"

#include <algorithm>
#include <utility>

namespace max186 {

namespace {

// Control byte fields after the start bit (bit 7).
constexpr int SelectShift = 4;            // SEL2, SEL1, SEL0 in bits 6, 5, 4
constexpr uint8_t UnipolarBit = 0x08;     // UNI/BIP: 1 unipolar, 0 bipolar
constexpr uint8_t SingleEndedBit = 0x04;  // SGL/DIF: 1 single-ended, 0 differential
constexpr uint8_t ClockModeBit = 0x02;    // PD1: 1 a clock mode, 0 power-down after converting
constexpr uint8_t ExternalBit = 0x01;     // PD0 (with PD1): 1 external clock, 0 internal clock

// The inputs a selection SEL2 SEL1 SEL0 measures: positive and negative side; -1 is COM.
struct TInputPair {
  int Plus;
  int Minus;
};
constexpr TInputPair SingleEnded[8] = {
    {0, -1},  // 000: CH0
    {2, -1},  // 001: CH2
    {4, -1},  // 010: CH4
    {6, -1},  // 011: CH6
    {1, -1},  // 100: CH1
    {3, -1},  // 101: CH3
    {5, -1},  // 110: CH5
    {7, -1},  // 111: CH7
};
constexpr TInputPair Differential[8] = {
    {0, 1},  // 000: CH0+ CH1-
    {2, 3},  // 001: CH2+ CH3-
    {4, 5},  // 010: CH4+ CH5-
    {6, 7},  // 011: CH6+ CH7-
    {1, 0},  // 100: CH1+ CH0-
    {3, 2},  // 101: CH3+ CH2-
    {5, 4},  // 110: CH5+ CH4-
    {7, 6},  // 111: CH7+ CH6-
};

constexpr int ResultBits = 12;

// Steps of Reference / 4096 below Microvolts, rounded toward minus infinity.
int64_t Steps(int64_t Microvolts) {
  const int64_t Scaled = Microvolts * (1 << ResultBits);
  const int64_t Quotient = Scaled / TMax186Chip::ReferenceMicrovolts;
  return (Scaled % TMax186Chip::ReferenceMicrovolts != 0 && Scaled < 0) ? Quotient - 1 : Quotient;
}

}  // namespace

TMax186Chip::TMax186Chip(TInputs Inputs, int64_t ConversionTime)
    : FInputs(std::move(Inputs)), FConversionTime(ConversionTime) {}

void TMax186Chip::SetPins(bool ChipSelect, bool Sclk, bool Din, int64_t Time) {
  if (ChipSelect != FChipSelect) {
    FChipSelect = ChipSelect;
    if (ChipSelect) Reset();
  }
  if (Sclk != FSclk) {
    FSclk = Sclk;
    if (FChipSelect) return;  // not selected: the interface ignores the clock
    if (Sclk) {
      RisingEdge(Din);
    } else {
      FallingEdge(Time);
    }
  }
}

bool TMax186Chip::Dout() const { return FChipSelect || FDout; }

// Chip select going high resets the interface: a partial control byte, a conversion and result bits
// still to come are dropped, and the next selection starts afresh.
void TMax186Chip::Reset() {
  FShiftIn = 0;
  FBitsIn = 0;
  FHoldPending = false;
  FConverting = false;
  FBitsOut = 0;
  FDout = false;
}

void TMax186Chip::RisingEdge(bool Din) {
  if (FBitsIn == 0 && !Din) return;  // zeros before the start bit are ignored
  FShiftIn = static_cast<uint8_t>((FShiftIn << 1) | (Din ? 1 : 0));
  if (++FBitsIn < 8) return;
  FControlByte = FShiftIn;
  FHoldPending = true;
  FBitsIn = 0;
}

void TMax186Chip::FallingEdge(int64_t Time) {
  // DOUT moves to the next result bit, or to the first once the conversion is over.
  if (FConverting && Time >= FReadyTime) {
    FConverting = false;
    FBitsOut = ResultBits;
  }
  if (FBitsOut > 0) {
    --FBitsOut;
    FDout = (FResult >> FBitsOut) & 1;
  } else {
    FDout = false;
  }

  // The falling edge after a control byte's last bit ends the acquisition: the input is held and
  // converted. In internal clock mode the chip takes its conversion time; in external clock mode
  // the bit decisions follow the next falling edges. A power-down byte converts in the last clock
  // mode.
  if (!FHoldPending) return;
  FHoldPending = false;
  if (FControlByte & ClockModeBit) FExternalClock = (FControlByte & ExternalBit) != 0;
  FResult = Convert(FControlByte, Time);
  FConverting = true;
  FReadyTime = FExternalClock ? Time : Time + FConversionTime;
}

uint16_t TMax186Chip::Convert(uint8_t ControlByte, int64_t Time) const {
  const int Selection = (ControlByte >> SelectShift) & 7;
  const TInputPair Pair =
      (ControlByte & SingleEndedBit) ? SingleEnded[Selection] : Differential[Selection];
  const int64_t Microvolts =
      int64_t{FInputs(Pair.Plus, Time)} - (Pair.Minus < 0 ? 0 : int64_t{FInputs(Pair.Minus, Time)});
  constexpr int64_t FullScale = 1 << ResultBits;
  const int64_t Code =
      (ControlByte & UnipolarBit)
          ? std::clamp<int64_t>(Steps(Microvolts), 0, FullScale - 1)
          : std::clamp<int64_t>(Steps(Microvolts), -FullScale / 2, FullScale / 2 - 1);
  return static_cast<uint16_t>(Code & (FullScale - 1));
}

}  // namespace max186
