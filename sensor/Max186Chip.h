#pragma once
// A model of the MAX186's serial interface, after its data sheet: chip select (active low), DIN
// taken on SCLK rising edges, leading zeros ignored until the start bit, the control byte decoded,
// the input held and converted after the control byte's last falling edge, the result shifted out
// on DOUT most significant bit first on falling edges and zeros after it. It knows nothing of the
// program's exchange: a wrong bit order, a missing clock edge or a wrong control byte gives a wrong
// sample.
#include <cstdint>
#include <functional>

namespace max186 {

class TMax186Chip {
 public:
  // The voltage on input CH0 to CH7 against COM (0 V), in microvolts, at Time (nanoseconds).
  using TInputs = std::function<int32_t(int Channel, int64_t Time)>;

  // The internal 4.096 V reference: one step of the 12-bit result is 1 mV.
  static constexpr int32_t ReferenceMicrovolts = 4'096'000;

  // ConversionTime: how long an internal-clock conversion takes, in nanoseconds (the data sheet's
  // maximum is 10 us); 0 makes the result ready at the next falling edge.
  explicit TMax186Chip(TInputs Inputs, int64_t ConversionTime = 0);

  // The levels on CS, SCLK and DIN from Time on; the chip acts on their edges.
  void SetPins(bool ChipSelect, bool Sclk, bool Din, int64_t Time);
  // The level on DOUT. With chip select high the output floats, and a pulled-up line reads high.
  bool Dout() const;

  // The result a conversion of ControlByte would give at Time: straight binary when unipolar, two's
  // complement when bipolar, in the low 12 bits.
  uint16_t Convert(uint8_t ControlByte, int64_t Time) const;

 private:
  void Reset();
  void RisingEdge(bool Din);
  void FallingEdge(int64_t Time);

  TInputs FInputs;
  int64_t FConversionTime;

  bool FChipSelect = true;
  bool FSclk = false;

  // Serial input: the control byte being shifted in (0 bits: waiting for the start bit), and a
  // complete byte waiting for the falling edge that ends its acquisition.
  uint8_t FShiftIn = 0;
  int FBitsIn = 0;
  bool FHoldPending = false;
  uint8_t FControlByte = 0;
  // The clock mode of the last byte that chose one; internal at power-up.
  bool FExternalClock = false;

  // Conversion and serial output.
  bool FConverting = false;
  int64_t FReadyTime = 0;
  uint16_t FResult = 0;
  int FBitsOut = 0;  // result bits still to come on DOUT
  bool FDout = false;
};

}  // namespace max186
