// The cost of a Caption write on the demonstration's LCD display (90 x 32, five 5 x 7 cells, 175 dots),
// which settles the size, composes the picture in a fresh bitmap and copies it onto the control, against
// the least any 90 x 32 picture on that control costs: one fill and one block copy onto its canvas.
// And one changed character (a Caption write, then the event loop's paint) of a shown 80 x 25
// display against a shown 10 x 6 one, in the process's CPU time. Prints the ratios at the end.
#include <QCoreApplication>
#include <algorithm>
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

// A shown display of Chars x Lines cells whose caption fills them up to 255 characters; each write
// changes one character among them, the next time another.
void OneChangedCharacter(benchmark::State& State) {
  const auto Chars = static_cast<int32_t>(State.range(0));
  const auto Lines = static_cast<int32_t>(State.range(1));
  auto Display = DemonstrationDisplay();
  Display->SetNoOfChars(Chars);
  Display->SetTextLines(Lines);
  const auto Length = static_cast<size_t>(std::min(Chars * Lines, 255));
  std::string Text(Length, 'A');
  Display->SetCaption(Text);
  Display->show();
  QCoreApplication::processEvents();
  size_t Position = 0;
  for (auto _ : State) {
    Text[Position] = Text[Position] == 'A' ? 'B' : 'A';
    Position = (Position + 37) % Length;
    Display->SetCaption(Text);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(OneChangedCharacter)->Args({10, 6})->Args({80, 25})->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(
      argc, argv,
      {{"CaptionWrite", "FillAndCopy", "caption write / fill-and-copy floor (goal: within 10 x)"},
       {"OneChangedCharacter/80/25/process_time", "OneChangedCharacter/10/6/process_time",
        "one changed character, 80 x 25 / 10 x 6 (goal: within 3 x)"}});
}
