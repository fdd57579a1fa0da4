#include "sensor/max186.h"

#include "sensor/Station.h"

namespace max186 {

TPort Port;
uint16_t BaseAddress = 0x378;

namespace {

// The register addresses, formed from the station's base address at the moment of each access in
// 16-bit arithmetic.
uint16_t DataRegister(const TStation& Station) { return Station.Base(); }
uint16_t StatusRegister(const TStation& Station) {
  return static_cast<uint16_t>(Station.Base() + StatusOffset);
}
uint16_t ControlRegister(const TStation& Station) {
  return static_cast<uint16_t>(Station.Base() + ControlOffset);
}

// Data register values: D4 to D7 always high; D0, D1 and D3 (chip select) high outside the exchange
// and low during it; D2 carries DIN.
constexpr uint8_t DataIdle = 0xFF;
constexpr uint8_t DataSelected = 0xF0;
constexpr uint8_t DataDinHigh = DataSelected | DinMask;
constexpr uint8_t DataDinLow = DataSelected & static_cast<uint8_t>(~DinMask);

// Control byte: start bit, unipolar, single-ended, internal clock mode.
constexpr uint8_t ControlFlags = 0x8E;

}  // namespace

void TPort::WritePort(uint16_t Address, uint8_t Data) {
  DefaultStation().Access().Write(Address, Data);
}

uint8_t TPort::ReadPort(uint16_t Address) { return DefaultStation().Access().Read(Address); }

void SetBaseAddress(uint16_t Address) { BaseAddress = Address; }

void ReadMAX186(uint8_t Channel, uint16_t& Sample) {
  ReadMAX186(DefaultStation(), Channel, Sample);
}

// The strobe line is inverted: a write with the clock bit set drives SCLK low, one with it clear
// drives SCLK high. SCLK rests low; the converter takes DIN on rising edges and moves DOUT to its
// next bit on falling edges.
void ReadMAX186(TStation& Station, uint8_t Channel, uint16_t& Sample) {
  TPortAccess& Access = Station.Access();
  uint8_t Command = ChannelCodes[Channel & 7] | ControlFlags;
  Sample = 0;

  Access.Write(DataRegister(Station), DataIdle);
  // Every later control write is this image with only the clock bit changed, so that the other
  // control lines keep the state found.
  const uint8_t Control = Access.Read(ControlRegister(Station));
  const uint8_t SclkLow = Control | SclkMask;
  const uint8_t SclkHigh = Control & static_cast<uint8_t>(~SclkMask);
  Access.Write(ControlRegister(Station), SclkLow);
  Access.Write(DataRegister(Station), DataSelected);

  // The command byte, most significant bit first, each bit taken on a rising edge.
  for (int Bit = 0; Bit < 8; ++Bit) {
    Access.Write(DataRegister(Station), (Command & 0x80) ? DataDinHigh : DataDinLow);
    Access.Write(ControlRegister(Station), SclkHigh);
    Access.Write(ControlRegister(Station), SclkLow);
    Command = static_cast<uint8_t>(Command << 1);
  }

  Access.Write(DataRegister(Station), DataDinLow);
  // The conversion has started on the last falling edge; SCLK stays low while it runs.
  if (Station.ConversionWait() > 0) Access.Pause(Station.ConversionWait());
  Access.Write(ControlRegister(Station), SclkHigh);

  // The twelve result bits, most significant first, each read right after the falling edge that
  // puts it on DOUT; a status bit 7 of 0 means DOUT is high.
  for (int Bit = 0; Bit < 12; ++Bit) {
    Sample = static_cast<uint16_t>(Sample << 1);
    Access.Write(ControlRegister(Station), SclkLow);
    if ((Access.Read(StatusRegister(Station)) & DoutMask) == 0) Sample |= 1;
    Access.Write(ControlRegister(Station), SclkHigh);
  }

  Access.Write(DataRegister(Station), DataIdle);
  Access.Write(ControlRegister(Station), SclkLow);
}

}  // namespace max186
