// The cost of rebuilding the demonstration's dial (130 x 130, 345 degrees, value 1724) against the
// least any 130 x 130 picture costs: one fill and one block copy. Prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <string>

#include "controls/analog_meter/AnalogMeter.h"
#include "platform/gdi/Graphics.h"

namespace {

constexpr int32_t Side = 130;

void FillAndCopy(benchmark::State& State) {
  gdi::TBitmap Image;
  gdi::TBitmap Screen;
  Image.SetSize(Side, Side);
  Screen.SetSize(Side, Side);
  Image.Canvas().Brush().SetColor(gdi::clBtnFace);
  for (auto _ : State) {
    Image.Canvas().FillRect(gdi::Rect(0, 0, Side, Side));
    gdi::BitBlt(Screen.Canvas(), 0, 0, Side, Side, Image.Canvas(), 0, 0);
    benchmark::DoNotOptimize(Screen.Bits().data());
  }
}
BENCHMARK(FillAndCopy);

void RebuildDemonstrationDial(benchmark::State& State) {
  AnalogMeter::TAnalogMeter Meter;
  Meter.SetWidth(Side);
  Meter.SetHeight(Side);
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
  for (auto _ : State) {
    Meter.RebuildImage();
    benchmark::DoNotOptimize(Meter.DialBitmap().Bits().data());
  }
}
BENCHMARK(RebuildDemonstrationDial);

// The console report plus the ratio of the two.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Iteration) Times[R.run_name.function_name] = R.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(Runs);
  }
  std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  const auto Floor = Reporter.Times.find("FillAndCopy");
  const auto Dial = Reporter.Times.find("RebuildDemonstrationDial");
  if (Floor != Reporter.Times.end() && Dial != Reporter.Times.end() && Floor->second > 0)
    std::printf("dial rebuild / fill-and-copy floor: %.1f x (goal: within 10 x)\n",
                Dial->second / Floor->second);
  benchmark::Shutdown();
}
