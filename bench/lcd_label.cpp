// The cost of a Caption write on the demonstration's LCD display (90 x 32, five 5 x 7 cells, 175 dots),
// which settles the size, composes the picture in a fresh bitmap and copies it onto the control, against
// the least any 90 x 32 picture on that control costs: one fill and one block copy onto its canvas.
// Prints the ratio at the end.
#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "controls/lcd/LCD_Lab.h"
#include "controls/lcd/LCD_Lab_p.h"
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
  bench::FillAndCopy(State, LCD_Lab::TLCDLabelPrivate::Of(*Display).Host().Canvas(),
                     Display->width(), Display->height());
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
    benchmark::DoNotOptimize(Surface(*Display).Bits().data());
  }
}
BENCHMARK(CaptionWrite);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(
      argc, argv,
      {{"CaptionWrite", "FillAndCopy", "caption write / fill-and-copy floor (goal: within 10 x)"}});
}
