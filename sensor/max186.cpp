#include "sensor/max186.h"

#include <utility>

#include "sensor/PortAccess.h"

namespace max186 {

TPort Port;
uint16_t BaseAddress = 0x378;

namespace {

// No port at all: what Port reaches until the program chooses a back end.
class TUnconnected final : public TPortAccess {
 public:
  void Write(uint16_t /*Address*/, uint8_t /*Data*/) override {}
  uint8_t Read(uint16_t /*Address*/) override { return 0xFF; }
};

// The back end Port goes through, kept here beside the exchange so that each access is a single
// indirect call.
std::unique_ptr<TPortAccess> Access = std::make_unique<TUnconnected>();

uint32_t ConversionWaitMicroseconds = 0;

// The register addresses, formed from BaseAddress at the moment of each access in 16-bit
// arithmetic.
uint16_t DataRegister() { return BaseAddress; }
uint16_t StatusRegister() { return static_cast<uint16_t>(BaseAddress + StatusOffset); }
uint16_t ControlRegister() { return static_cast<uint16_t>(BaseAddress + ControlOffset); }

// Data register values: D4 to D7 always high; D0, D1 and D3 (chip select) high outside the exchange
// and low during it; D2 carries DIN.
constexpr uint8_t DataIdle = 0xFF;
constexpr uint8_t DataSelected = 0xF0;
constexpr uint8_t DataDinHigh = DataSelected | DinMask;
constexpr uint8_t DataDinLow = DataSelected & static_cast<uint8_t>(~DinMask);

// Control byte: start bit, unipolar, single-ended, internal clock mode.
constexpr uint8_t ControlFlags = 0x8E;

}  // namespace

TPortAccess& PortAccess() { return *Access; }

std::unique_ptr<TPortAccess> SetPortAccess(std::unique_ptr<TPortAccess> NewAccess) {
  return std::exchange(Access, std::move(NewAccess));
}

void TPort::WritePort(uint16_t Address, uint8_t Data) { Access->Write(Address, Data); }

uint8_t TPort::ReadPort(uint16_t Address) { return Access->Read(Address); }

void SetBaseAddress(uint16_t Address) { BaseAddress = Address; }

void SetConversionWait(uint32_t Microseconds) { ConversionWaitMicroseconds = Microseconds; }

uint32_t ConversionWait() { return ConversionWaitMicroseconds; }

// The strobe line is inverted: a write with the clock bit set drives SCLK low, one with it clear
// drives SCLK high. SCLK rests low; the converter takes DIN on rising edges and moves DOUT to its
// next bit on falling edges.
void ReadMAX186(uint8_t Channel, uint16_t& Sample) {
  uint8_t Command = ChannelCodes[Channel & 7] | ControlFlags;
  Sample = 0;

  Port.WritePort(DataRegister(), DataIdle);
  // Every later control write is this image with only the clock bit changed, so that the other
  // control lines keep the state found.
  const uint8_t Control = Port.ReadPort(ControlRegister());
  const uint8_t SclkLow = Control | SclkMask;
  const uint8_t SclkHigh = Control & static_cast<uint8_t>(~SclkMask);
  Port.WritePort(ControlRegister(), SclkLow);
  Port.WritePort(DataRegister(), DataSelected);

  // The command byte, most significant bit first, each bit taken on a rising edge.
  for (int Bit = 0; Bit < 8; ++Bit) {
    Port.WritePort(DataRegister(), (Command & 0x80) ? DataDinHigh : DataDinLow);
    Port.WritePort(ControlRegister(), SclkHigh);
    Port.WritePort(ControlRegister(), SclkLow);
    Command = static_cast<uint8_t>(Command << 1);
  }

  Port.WritePort(DataRegister(), DataDinLow);
  // The conversion has started on the last falling edge; SCLK stays low while it runs.
  if (ConversionWaitMicroseconds > 0) Access->Pause(ConversionWaitMicroseconds);
  Port.WritePort(ControlRegister(), SclkHigh);

  // The twelve result bits, most significant first, each read right after the falling edge that
  // puts it on DOUT; a status bit 7 of 0 means DOUT is high.
  for (int Bit = 0; Bit < 12; ++Bit) {
    Sample = static_cast<uint16_t>(Sample << 1);
    Port.WritePort(ControlRegister(), SclkLow);
    if ((Port.ReadPort(StatusRegister()) & DoutMask) == 0) Sample |= 1;
    Port.WritePort(ControlRegister(), SclkHigh);
  }

  Port.WritePort(DataRegister(), DataIdle);
  Port.WritePort(ControlRegister(), SclkLow);
}

}  // namespace max186
