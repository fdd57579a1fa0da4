#pragma once
// Unit max186: the only place that touches hardware. The port-access object, the parallel port's
// base address, the register offsets and line masks of the standard PC parallel port, and the
// bit-level serial exchange that reads one channel of a MAX186 12-bit converter wired to that port.
// Port and BaseAddress are the front over the default station (sensor/Station.h).
#include <array>
#include <cstdint>

namespace max186 {

class TStation;

// Writes or reads one byte at an I/O port address: each call is exactly one access through the back
// end of the default station (sensor/PortAccess.h), with no delay, no check and no result code.
class TPort {
 public:
  void WritePort(uint16_t Address, uint8_t Data);
  uint8_t ReadPort(uint16_t Address);
};

// The single port-access object of the program.
extern TPort Port;

// The I/O address of the port's first (data) register: $378 at start, $278 the only other value the
// programs choose. Read afresh for every access, so a change applies from the next access on. The
// default station's base address.
extern uint16_t BaseAddress;
// Stores Address in BaseAddress; no port access, no check.
void SetBaseAddress(uint16_t Address);

// Register offsets from BaseAddress (the data register is BaseAddress itself).
constexpr uint16_t StatusOffset = 1;
constexpr uint16_t ControlOffset = 2;

// Line masks. The port drives the strobe line and reads the busy line inverted.
constexpr uint8_t SclkMask = 0x01;  // control bit 0, strobe line (pin 1): the converter's SCLK
constexpr uint8_t DinMask = 0x04;   // data bit 2, line D2 (pin 4): the converter's DIN
constexpr uint8_t DoutMask = 0x80;  // status bit 7, busy line (pin 11): the converter's DOUT
// Data lines D0, D1 and D3 (pins 2, 3, 5), low during each exchange and high outside it: the
// converter's chip select is wired to one of them.
constexpr uint8_t ChipSelectLines = 0x0B;

// The converter's inputs as the cable carries them from the data and control registers: chip
// select high (not selected) unless all its candidate lines are low, SCLK on the inverted strobe,
// DIN on D2.
struct TCableInputs {
  bool Cs;
  bool Sclk;
  bool Din;
};
constexpr TCableInputs CableInputs(uint8_t Data, uint8_t Control) {
  return {(Data & ChipSelectLines) != 0, (Control & SclkMask) == 0, (Data & DinMask) != 0};
}

// The single-ended channel selection SEL2, SEL1, SEL0 in bits 6, 5, 4 of the control byte.
constexpr std::array<uint8_t, 8> ChannelCodes = {
    0x00,  // channel 0: 000
    0x40,  // channel 1: 100
    0x10,  // channel 2: 001
    0x50,  // channel 3: 101
    0x20,  // channel 4: 010
    0x60,  // channel 5: 110
    0x30,  // channel 6: 011
    0x70,  // channel 7: 111
};

// One complete conversion of input (Channel AND 7): 55 writes and 13 reads through Port at
// BaseAddress, delivering the 12-bit result (0 to 4095) in Sample. No failure indication: with no
// converter attached it still completes and delivers 12 bits.
void ReadMAX186(uint8_t Channel, uint16_t& Sample);
// The same exchange on Station's port at its base address, with its conversion wait.
void ReadMAX186(TStation& Station, uint8_t Channel, uint16_t& Sample);

}  // namespace max186
