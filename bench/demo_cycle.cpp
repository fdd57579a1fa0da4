// One measurement cycle of the demonstration window on the simulated sensor: two conversions
// through the bit-banged exchange, then the dial and the display each redrawn and put on screen.
// The wiper jumps between two positions every cycle, so that both controls always have something
// new to draw. The exchange alone is measured too, to show how the cycle's time divides.
#include <cstdint>
#include <memory>

#include "bench/BenchMain.h"
#include "demo/display.h"
#include "sensor/Max186Chip.h"
#include "sensor/PortAccess.h"
#include "sensor/SimulatedPort.h"
#include "sensor/Station.h"
#include "sensor/max186.h"

namespace {

constexpr int32_t kReference = 4'000'500;                     // channel 1: sample 4000
constexpr int32_t kWiperPositions[2] = {1'000'500, 3'000'500};  // channel 2: samples 1000 and 3000

int32_t Wiper = kWiperPositions[0];

void UseJumpingWiper() {
  max186::DefaultStation().SetAccess(
      std::make_unique<max186::TSimulatedPort>([](int Channel, int64_t) {
        return Channel == 1 ? kReference : Channel == 2 ? Wiper : 0;
      }));
}

void ReadBothChannels(benchmark::State& State) {
  UseJumpingWiper();
  uint16_t S1 = 0;
  uint16_t S2 = 0;
  for (auto _ : State) {
    max186::ReadMAX186(1, S1);
    max186::ReadMAX186(2, S2);
    benchmark::DoNotOptimize(S1);
    benchmark::DoNotOptimize(S2);
  }
}
BENCHMARK(ReadBothChannels);

void MeasurementCycle(benchmark::State& State) {
  UseJumpingWiper();
  display::TForm1 Form;
  Form.Timer1->stop();  // only the benchmark runs cycles
  Form.show();
  QCoreApplication::processEvents();
  int Position = 0;
  for (auto _ : State) {
    Position ^= 1;
    Wiper = kWiperPositions[Position];
    Form.TavrinTest();
  }
}
BENCHMARK(MeasurementCycle);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
