// The software cost of one channel read, beside the bare cost of its 68 port accesses: the ratio is
// the overhead of the exchange and the back-end interface. On real hardware an access takes about
// 1 us, so a few nanoseconds of overhead per access leave the exchange at the port's own speed.
// Then one two-channel reading on the simulated converter through each of its two ways in, the
// parallel port and the SPI bus, and what the wire trace adds to each port access.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "sensor/Converter.h"
#include "sensor/Measurement.h"
#include "sensor/PortAccess.h"
#include "sensor/SimulatedPort.h"
#include "sensor/SimulatedSpi.h"
#include "sensor/Spidev.h"
#include "sensor/Station.h"
#include "sensor/WireTrace.h"
#include "sensor/max186.h"

namespace {

// A port that does nothing: writes go nowhere, reads give a floating bus.
class TNullPort final : public max186::TPortAccess {
 public:
  void Write(uint16_t, uint8_t) override {}
  uint8_t Read(uint16_t) override { return 0xFF; }
};

// Through the front, Port at BaseAddress of the default station, as the windows read.
void ReadMAX186OnANullPort(benchmark::State& State) {
  max186::TStation& Station = max186::DefaultStation();
  std::unique_ptr<max186::TPortAccess> Previous = Station.SetAccess(std::make_unique<TNullPort>());
  uint16_t Sample = 0;
  for (auto _ : State) {
    max186::ReadMAX186(1, Sample);
    benchmark::DoNotOptimize(Sample);
  }
  Station.SetAccess(std::move(Previous));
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

// The simulated converter with its wiper at half travel.
max186::TMax186Chip::TInputs HalfTravel() { return max186::PotentiometerInputs(50.0); }

void TwoChannelsOnTheSimulatedParallelPort(benchmark::State& State) {
  max186::TStation Station;
  Station.SetAccess(std::make_unique<max186::TSimulatedPort>(HalfTravel()));
  for (auto _ : State) benchmark::DoNotOptimize(max186::ReadSamples(Station));
}
BENCHMARK(TwoChannelsOnTheSimulatedParallelPort);

void TwoChannelsOnTheSimulatedSpiBus(benchmark::State& State) {
  max186::TStation Station;
  Station.SetConverter(std::make_unique<max186::TSpidevConverter>(
      std::make_unique<max186::TSimulatedSpidev>("/dev/spidev0.0", HalfTravel()), "/dev/spidev0.0",
      max186::DefaultSpiSpeed, Station.Problems()));
  for (auto _ : State) benchmark::DoNotOptimize(max186::ReadSamples(Station));
}
BENCHMARK(TwoChannelsOnTheSimulatedSpiBus);

// One channel read on a port that does nothing, with and without the trace around it (into
// /dev/null, so that the cost is the trace's own: the clock, the text and the stdio buffer). Items
// are port accesses.
void ReadMAX186Traced(benchmark::State& State, bool Traced) {
  max186::TStation Station;
  std::unique_ptr<max186::TPortAccess> Access = std::make_unique<TNullPort>();
  if (Traced) {
    Access = std::make_unique<max186::TTracingPort>(
        Station, std::move(Access),
        std::make_unique<max186::TWireTrace>(std::fopen("/dev/null", "w"), "/dev/null",
                                             max186::TWireTrace::Parallel, UINT64_MAX,
                                             Station.Problems()));
  }
  Station.SetAccess(std::move(Access));
  uint16_t Sample = 0;
  for (auto _ : State) {
    max186::ReadMAX186(Station, 1, Sample);
    benchmark::DoNotOptimize(Sample);
  }
  State.SetItemsProcessed(State.iterations() * 68);
}
BENCHMARK_CAPTURE(ReadMAX186Traced, untraced, false);
BENCHMARK_CAPTURE(ReadMAX186Traced, traced, true);

}  // namespace

BENCHMARK_MAIN();
