#pragma once
// What the benchmark programs share: their main() (a Qt application, on the offscreen platform unless
// another is set, around Google Benchmark), the ratios of CPU times they report after the runs, and the
// floor that pictures are measured against.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/gdi/Graphics.h"

namespace bench {

// A figure of the project's beside its anchor, printed after the runs as a row of the table
// "project, anchor, ratio". Benchmarks beside Qt's drawing measure the whole process's CPU time
// (MeasureProcessCPUTime): Qt spreads smooth scaling over threads of its own.
struct TRatio {
  const char* Measured;
  const char* Floor;
  const char* Label;
};

// The least any W x H picture costs: one fill of an image, one block copy onto Target.
inline void FillAndCopy(benchmark::State& State, gdi::TCanvas& Target, int32_t W, int32_t H) {
  gdi::TBitmap Image;
  Image.SetSize(W, H);
  Image.Canvas().Brush().SetColor(gdi::clSilver);
  for (auto _ : State) {
    Image.Canvas().FillRect(gdi::Rect(0, 0, W, H));
    gdi::BitBlt(Target, 0, 0, W, H, Image.Canvas(), 0, 0);
    benchmark::DoNotOptimize(Target.Bitmap().Bits().data());
  }
}

// The console report, keeping each benchmark's CPU time per iteration, in seconds, for the ratios:
// the mean of its repetitions where it has several.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Iteration) {
        const std::string Name = R.run_name.str();
        const int Count = ++FRuns[Name];
        const double Time = R.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(R.time_unit);
        Times[Name] += (Time - Times[Name]) / Count;
      }
    ConsoleReporter::ReportRuns(Runs);
  }
  std::map<std::string, double> Times;

 private:
  std::map<std::string, int> FRuns;
};

// Seconds in microseconds, for the table.
inline double Micro(double Seconds) { return Seconds * 1e6; }

inline int RunBenchmarks(int argc, char** argv, std::initializer_list<TRatio> Ratios = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  bool Heading = true;
  for (const TRatio& R : Ratios) {
    const auto Measured = Reporter.Times.find(R.Measured);
    const auto Floor = Reporter.Times.find(R.Floor);
    if (Measured == Reporter.Times.end() || Floor == Reporter.Times.end() || Floor->second <= 0)
      continue;  // one of the two was filtered out
    if (Heading) std::printf("%-58s %12s %12s %8s\n", "", "project", "anchor", "ratio");
    Heading = false;
    std::printf("%-58s %9.2f us %9.2f us %6.2f x\n", R.Label, Micro(Measured->second),
                Micro(Floor->second), Measured->second / Floor->second);
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
