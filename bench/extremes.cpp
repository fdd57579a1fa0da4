// The worst paints: the two controls and the canvas with each accepted value at its limits and the
// pairs whose products wrap, one paint (or one drawing) per iteration. Besides the time, each case
// reports the most heap it took during a paint beyond what it held before ("peak_MB"); the goal is
// under 10 ms and under 64 MB for every case.
#include <atomic>
#include <climits>
#include <cstdlib>
#include <functional>
#include <new>

#include "bench/BenchMain.h"
#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "controls/lcd/LCD_Lab.h"
#include "controls/lcd/LCD_Lab_p.h"
#include "platform/gdi/Graphics.h"
#include "platform/vcl/Dialogs.h"

// Every allocation of the program counted, so that a paint's peak can be read. The replacements
// below pair with each other; g++ sees the library's inlined delete reach free() and takes it for a
// mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<int64_t> HeapNow{0}, HeapPeak{0};
}  // namespace

void* operator new(size_t Size) {
  void* P = std::malloc(Size + 16);
  if (P == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(P) = Size;
  const int64_t Now = HeapNow += static_cast<int64_t>(Size);
  for (int64_t Peak = HeapPeak; Now > Peak && !HeapPeak.compare_exchange_weak(Peak, Now);) {
  }
  return static_cast<char*>(P) + 16;
}
void operator delete(void* P) noexcept {
  if (P == nullptr) return;
  void* Block = static_cast<char*>(P) - 16;
  HeapNow -= static_cast<int64_t>(*static_cast<size_t*>(Block));
  std::free(Block);
}
void operator delete(void* P, size_t) noexcept { operator delete(P); }

namespace {

// Runs Paint once per iteration, and reports the most heap it took beyond what it held before.
void Measure(benchmark::State& State, const std::function<void()>& Paint) {
  Paint();  // once first: fonts and caches that any later paint reuses
  int64_t Peak = 0;
  for (auto _ : State) {
    const int64_t Before = HeapNow;
    HeapPeak = Before;
    Paint();
    Peak = std::max(Peak, HeapPeak - Before);
  }
  State.counters["peak_MB"] = static_cast<double>(Peak) / (1024 * 1024);
}

using LCD_Lab::TLCDLabel;

void Lcd(benchmark::State& State, const std::function<void(TLCDLabel&)>& Set) {
  vcl::SetMessageDlgPresenter(
      [](const std::string&, vcl::TMsgDlgType, vcl::TMsgDlgButtons, int32_t) { return 1; });
  TLCDLabel Label;
  Label.SetCaption("172.5\xB0 extreme");
  Set(Label);
  Measure(State, [&] { Label.Paint(); });
}

BENCHMARK_CAPTURE(Lcd, NoOfChars2p28TextLines195225786, [](TLCDLabel& L) {
  L.SetNoOfChars(1 << 28);
  L.SetTextLines(195225786);
});
BENCHMARK_CAPTURE(Lcd, NoOfChars100000TextLines100, [](TLCDLabel& L) {
  L.SetNoOfChars(100000);
  L.SetTextLines(100);
});
BENCHMARK_CAPTURE(Lcd, NoOfCharsAndTextLinesMax, [](TLCDLabel& L) {
  L.SetNoOfChars(INT_MAX);
  L.SetTextLines(INT_MAX);
});
BENCHMARK_CAPTURE(Lcd, PixelSpacing1681384676, [](TLCDLabel& L) {
  L.SetPixelSpacing(1681384676);
});
// The wrapped cell width plus the spacing makes a pitch of one pixel: cells overlap.
BENCHMARK_CAPTURE(Lcd, WrappedCellsOnePixelApart, [](TLCDLabel& L) {
  L.SetPixelShape(LCD_Lab::Round);
  L.SetPixelSpacing(1681384676);
  L.SetCharSpacing(1 - LCD_Lab::CellSize(L.DotMatrix(), L.PixelSize(), 1681384676).CharWidth);
  L.SetLineSpacing(1 - LCD_Lab::CellSize(L.DotMatrix(), L.PixelSize(), 1681384676).CharHeight);
  L.resize(200, L.height());
  L.resize(L.width(), 60);
});
BENCHMARK_CAPTURE(Lcd, SpacingsMax, [](TLCDLabel& L) {
  L.SetCharSpacing(INT_MAX);
  L.SetLineSpacing(INT_MAX);
  L.SetBorderSpace(INT_MAX);
});

using AnalogMeter::TAnalogMeter;

void Meter(benchmark::State& State, const std::function<void(TAnalogMeter&)>& Set) {
  TAnalogMeter M;
  M.show();
  QCoreApplication::processEvents();  // on screen: a repaint is a paint message handled at once
  Set(M);
  Measure(State, [&] { M.repaint(); });
}

BENCHMARK_CAPTURE(Meter, TickCount20Million, [](TAnalogMeter& M) {
  M.SetMax(20000000);
  M.SetTickCount(20000000);
});
BENCHMARK_CAPTURE(Meter, FullRangeTickCountMax, [](TAnalogMeter& M) {
  M.SetMin(INT_MIN);
  M.SetMax(INT_MAX);
  M.SetTickCount(INT_MAX);
});
BENCHMARK_CAPTURE(Meter, TicksThatWrap, [](TAnalogMeter& M) {
  M.SetMax(1000000);
  M.SetTickCount(1000000);
});
BENCHMARK_CAPTURE(Meter, FontHeightMin, [](TAnalogMeter& M) {
  gdi::TFont Font;
  Font.SetHeight(INT_MIN);
  AnalogMeter::TAnalogMeterPrivate::Of(M).SetFont(Font);
});
BENCHMARK_CAPTURE(Meter, FontHeightMax, [](TAnalogMeter& M) {
  gdi::TFont Font;
  Font.SetHeight(INT_MAX);
  AnalogMeter::TAnalogMeterPrivate::Of(M).SetFont(Font);
});
BENCHMARK_CAPTURE(Meter, SizeMax, [](TAnalogMeter& M) {
  M.resize(INT_MAX, M.height());
  M.resize(M.width(), INT_MAX);
});

void Canvas(benchmark::State& State, const std::function<void(gdi::TCanvas&)>& Draw) {
  gdi::TBitmap Bitmap;
  Bitmap.SetSize(130, 130);
  Measure(State, [&] { Draw(Bitmap.Canvas()); });
}

BENCHMARK_CAPTURE(Canvas, LinePenMax, [](gdi::TCanvas& C) {
  C.Pen().SetWidth(INT_MAX);
  C.MoveTo(0, 0);
  C.LineTo(100, 50);
});
BENCHMARK_CAPTURE(Canvas, EllipsesPen30000, [](gdi::TCanvas& C) {
  C.Pen().SetWidth(30000);
  C.Ellipse(10, 10, 20, 20);
  C.Ellipse(10, 10, 120, 120);
});
BENCHMARK_CAPTURE(Canvas, PieAndArcLargest, [](gdi::TCanvas& C) {
  C.Pen().SetWidth(3);
  C.Pie(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0, INT_MIN, 0);
  C.Arc(-100000, -3, 100000, 200000, 0, INT_MIN, 0, INT_MAX);
});
// Shapes far larger than the picture whose outlines cross it, with pens of every reach.
BENCHMARK_CAPTURE(Canvas, LargeShapesWidePens, [](gdi::TCanvas& C) {
  for (const int32_t Width : {3, 300, INT_MAX}) {
    C.Pen().SetWidth(Width);
    C.Pie(-200000, -199900, 100, 100, 300000, -10, -10, 300000);
    C.Arc(30, -40000, 40000, 40030, 0, INT_MIN, 0, INT_MAX);
    C.Ellipse(INT_MIN, 60, INT_MAX, 70);
  }
});
// A quarter of a circle far larger than the picture, centred in it, with a pen as wide as the
// circle: the pen's dot at every pixel of the arc reaches the middle of the picture.
BENCHMARK_CAPTURE(Canvas, QuarterArcPenAsWideAsItsCircle, [](gdi::TCanvas& C) {
  constexpr int32_t R = 100000;
  C.Pen().SetWidth(2 * R);
  C.Arc(65 - R, 65 - R, 65 + R, 65 + R, 65 + R, 65, 65, 65 - R);
});
BENCHMARK_CAPTURE(Canvas, TextFontHeightMax, [](gdi::TCanvas& C) {
  C.Font().SetHeight(INT_MAX);
  C.TextOut(-100, -100, "W\xB0");
});

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
