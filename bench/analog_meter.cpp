// The cost of rebuilding the demonstration's dial (130 x 130, 345 degrees, value 1724) against the
// least any 130 x 130 picture costs: one fill and one block copy. Prints the ratio at the end.
#include "bench/BenchMain.h"
#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "platform/gdi/Graphics.h"

namespace {

constexpr int32_t Side = 130;

void FillAndCopy(benchmark::State& State) {
  gdi::TBitmap Screen;
  Screen.SetSize(Side, Side);
  bench::FillAndCopy(State, Screen.Canvas(), Side, Side);
}
BENCHMARK(FillAndCopy);

void RebuildDemonstrationDial(benchmark::State& State) {
  AnalogMeter::TAnalogMeter Meter;
  Meter.resize(Side, Meter.height());
  Meter.resize(Meter.width(), Side);
  Meter.SetAngularRange(345);
  Meter.SetMax(3450);
  Meter.SetLowZone(0);
  Meter.SetHighZone(100);
  Meter.SetValue(1724);
  Meter.SetCaption("345\xB0");
  Meter.SetShowValue(false);
  Meter.SetShowFrame(false);
  // The first paint message lays the dial out and gives the image its size.
  Meter.show();
  QCoreApplication::processEvents();
  Meter.repaint();
  AnalogMeter::TAnalogMeterPrivate& Dial = AnalogMeter::TAnalogMeterPrivate::Of(Meter);
  for (auto _ : State) {
    Dial.RebuildImage();
    benchmark::DoNotOptimize(Dial.DialBitmap().Bits().data());
  }
}
BENCHMARK(RebuildDemonstrationDial);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(
      argc, argv,
      {{"RebuildDemonstrationDial", "FillAndCopy", "dial rebuild / fill-and-copy floor (goal: within 10 x)"}});
}
