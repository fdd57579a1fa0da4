// The software cost of one channel read, beside the bare cost of its 68 port accesses: the ratio is
// the overhead of the exchange and the back-end interface. On real hardware an access takes about
// 1 us, so a few nanoseconds of overhead per access leave the exchange at the port's own speed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "sensor/PortAccess.h"
#include "sensor/max186.h"

namespace {

// A port that does nothing: writes go nowhere, reads give a floating bus.
class TNullPort final : public max186::TPortAccess {
 public:
  void Write(uint16_t, uint8_t) override {}
  uint8_t Read(uint16_t) override { return 0xFF; }
};

void ReadMAX186OnANullPort(benchmark::State& State) {
  std::unique_ptr<max186::TPortAccess> Previous =
      max186::SetPortAccess(std::make_unique<TNullPort>());
  uint16_t Sample = 0;
  for (auto _ : State) {
    max186::ReadMAX186(1, Sample);
    benchmark::DoNotOptimize(Sample);
  }
  max186::SetPortAccess(std::move(Previous));
}
BENCHMARK(ReadMAX186OnANullPort);

// The same 68 accesses as bare volatile byte accesses to three registers: 55 writes, 13 reads whose
// values are used.
void BareVolatileAccesses(benchmark::State& State) {
  volatile uint8_t Registers[3] = {0xFF, 0x7F, 0x04};
  for (auto _ : State) {
    unsigned Sample = 0;
    Registers[0] = 0xFF;
    const uint8_t Control = Registers[2];
    for (int Access = 0; Access < 53; ++Access) Registers[Access % 3 == 0 ? 0 : 2] = Control;
    for (int Bit = 0; Bit < 12; ++Bit) Sample = (Sample << 1) | (Registers[1] >> 7);
    Registers[0] = 0xFF;
    benchmark::DoNotOptimize(Sample);
  }
}
BENCHMARK(BareVolatileAccesses);

}  // namespace

BENCHMARK_MAIN();
