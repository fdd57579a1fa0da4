// The cost of a Caption write on the demonstration's LCD display (90 x 32, five 5 x 7 cells, 175 dots),
// which settles the size, composes the picture in a fresh bitmap and copies it onto the control, against
// the least any 90 x 32 picture on that control costs: one fill and one block copy onto its canvas.
// Prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "controls/lcd/LCD_Lab.h"
#include "platform/gdi/Graphics.h"

namespace {

// mat5x7, pix2x2, PixelSpacing 1, CharSpacing 2, LineSpacing 2, BorderSpace 5, 5 characters on 1
// line, lit dots yellow, dark dots $AAAAAA: 90 x 32 pixels.
std::unique_ptr<LCD_Lab::TLCDLabel> DemonstrationDisplay() {
  auto Display = std::make_unique<LCD_Lab::TLCDLabel>();
  Display->SetDotMatrix(LCD_Lab::mat5x7);
  Display->SetPixelSize(LCD_Lab::pix2x2);
  Display->SetPixelSpacing(1);
  Display->SetCharSpacing(2);
  Display->SetLineSpacing(2);
  Display->SetBorderSpace(5);
  Display->SetNoOfChars(5);
  Display->SetTextLines(1);
  Display->SetPixelOn(gdi::clYellow);
  Display->SetPixelOff(0xAAAAAA);
  Display->Paint();
  return Display;
}

void FillAndCopy(benchmark::State& State) {
  auto Display = DemonstrationDisplay();
  const int32_t W = Display->Width();
  const int32_t H = Display->Height();
  gdi::TBitmap Image;
  Image.SetSize(W, H);
  Image.Canvas().Brush().SetColor(gdi::clSilver);
  for (auto _ : State) {
    Image.Canvas().FillRect(gdi::Rect(0, 0, W, H));
    gdi::BitBlt(Display->Canvas(), 0, 0, W, H, Image.Canvas(), 0, 0);
    benchmark::DoNotOptimize(Display->Surface().Bits().data());
  }
}
BENCHMARK(FillAndCopy);

// Alternating texts, so that every write differs from the caption before it and paints.
void CaptionWrite(benchmark::State& State) {
  auto Display = DemonstrationDisplay();
  const std::string Texts[] = {"172.5", "172.6"};
  size_t Next = 0;
  for (auto _ : State) {
    Display->SetCaption(Texts[Next]);
    Next ^= 1;
    benchmark::DoNotOptimize(Display->Surface().Bits().data());
  }
}
BENCHMARK(CaptionWrite);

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
  const auto Write = Reporter.Times.find("CaptionWrite");
  if (Floor != Reporter.Times.end() && Write != Reporter.Times.end() && Floor->second > 0)
    std::printf("caption write / fill-and-copy floor: %.1f x (goal: within 10 x)\n",
                Write->second / Floor->second);
  benchmark::Shutdown();
}
