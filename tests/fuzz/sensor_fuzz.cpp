// The exchange with the simulated converter, and the simulated port under any register accesses:
// inputs at any voltage, any conversion and access times. Nothing may crash or overflow, and with
// the result ready in time the exchange reads what the converter converts.
#include <array>
#include <memory>

#include "FuzzInput.h"
#include "sensor/Max186Chip.h"
#include "sensor/PortAccess.h"
#include "sensor/SimulatedPort.h"
#include "sensor/Station.h"
#include "sensor/max186.h"

namespace {

using max186::TMax186Chip;
using max186::TSimulatedPort;

// The control byte ReadMAX186 sends for a channel: start bit, unipolar, single-ended, internal
// clock.
uint8_t CommandOf(uint8_t Channel) { return max186::ChannelCodes[Channel & 7] | 0x8E; }

void Exchange(fuzz::TInput& In, const TMax186Chip::TInputs& Inputs) {
  // Times in nanoseconds, never negative: a conversion or an access cannot end before it starts.
  const int64_t ConversionTime = In.Bool() ? 0 : In.Bits<uint16_t>();
  max186::TStation Station;
  Station.SetAccess(std::make_unique<TSimulatedPort>(
      TSimulatedPort::WithVirtualTime(Inputs, ConversionTime, In.Bits<uint16_t>())));
  const uint16_t Base = In.Bool() ? TSimulatedPort::DefaultBase : In.Bits<uint16_t>();
  Station.SetBase(Base);
  Station.SetConversionWait(In.Choice(4) == 0 ? In.Bits<uint16_t>() : 0);
  for (int Read = 0; Read < 4 && !In.Empty(); ++Read) {
    const uint8_t Channel = In.Byte();
    uint16_t Sample = 0xFFFF;
    max186::ReadMAX186(Station, Channel, Sample);
    fuzz::Check(Sample <= 4095, "a sample has 12 bits");
    if (ConversionTime == 0 && Base == TSimulatedPort::DefaultBase)
      fuzz::Check(Sample == TMax186Chip(Inputs).Convert(CommandOf(Channel), 0),
                  "the exchange reads what the converter converts");
  }
}

// Register accesses in any order, to any address, with any pauses.
void RawAccesses(fuzz::TInput& In, const TMax186Chip::TInputs& Inputs) {
  TSimulatedPort Port =
      TSimulatedPort::WithVirtualTime(Inputs, In.Bits<uint16_t>(), In.Bits<uint16_t>());
  for (int Step = 0; Step < 200 && !In.Empty(); ++Step) {
    const uint16_t Address = static_cast<uint16_t>(TSimulatedPort::DefaultBase + In.Choice(4));
    switch (In.Choice(3)) {
      case 0: Port.Write(Address, In.Byte()); break;
      case 1: Port.Read(Address); break;
      case 2: Port.Pause(In.Bits<uint32_t>()); break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TInput In(Data, Size);
  // Each input held at any voltage, in microvolts.
  std::array<int32_t, 8> Microvolts{};
  for (int32_t& V : Microvolts) V = In.Number(5'000'000);
  const TMax186Chip::TInputs Inputs = [Microvolts](int Channel, int64_t) {
    return Microvolts[static_cast<size_t>(Channel) & 7];
  };
  if (In.Bool())
    Exchange(In, Inputs);
  else
    RawAccesses(In, Inputs);
  return 0;
}
