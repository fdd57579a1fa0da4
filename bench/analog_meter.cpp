// The cost of redrawing the demonstration's dial (130 x 130, 345 degrees, value 1724) for a new
// value, off screen, against the least any 130 x 130 picture costs: one fill and one block copy; and the cost of a shown value
// change of a 130 x 130 dial (a Value write, then repaint()) against a widget that repaints a ready
// picture of that size, both in the process's CPU time (Qt may paint on threads of its own). Prints
// the ratios at the end.
#include <QImage>
#include <QPainter>
#include <QWidget>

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
  Meter.resize(Side, Side);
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
  // The face is kept; each step redraws the needle over it and copies the picture to the surface.
  Meter.hide();
  const AnalogMeter::TAnalogMeterPrivate& Dial = AnalogMeter::TAnalogMeterPrivate::Of(Meter);
  int32_t Value = 1724;
  for (auto _ : State) {
    Value ^= 1;
    Meter.SetValue(Value);
    benchmark::DoNotOptimize(Dial.DialBitmap().Bits().data());
  }
}
BENCHMARK(RebuildDemonstrationDial);

// A new meter at 130 x 130, shown; the value sweeps up and down its range.
void ShownValueChange(benchmark::State& State) {
  AnalogMeter::TAnalogMeter Meter;
  Meter.resize(Side, Side);
  Meter.show();
  QCoreApplication::processEvents();
  int32_t Value = 0, Step = 1;
  for (auto _ : State) {
    if (Value + Step < Meter.Min() || Value + Step > Meter.Max()) Step = -Step;
    Value += Step;
    Meter.SetValue(Value);
    Meter.repaint();
  }
}
BENCHMARK(ShownValueChange)->MeasureProcessCPUTime();

// The anchor: a widget whose paint draws a ready 130 x 130 picture.
class TReadyPicture : public QWidget {
 public:
  TReadyPicture() : FPicture(Side, Side, QImage::Format_RGB32) {
    FPicture.fill(Qt::lightGray);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(Side, Side);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, FPicture); }

 private:
  QImage FPicture;
};

void ReadyPictureRepaint(benchmark::State& State) {
  TReadyPicture Widget;
  Widget.show();
  QCoreApplication::processEvents();
  for (auto _ : State) Widget.repaint();
}
BENCHMARK(ReadyPictureRepaint)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(
      argc, argv,
      {{"RebuildDemonstrationDial", "FillAndCopy",
        "dial rebuild / fill-and-copy floor (goal: within 10 x)"},
       {"ShownValueChange/process_time", "ReadyPictureRepaint/process_time",
        "shown value change / ready picture repainted (goal: within 3 x)"}});
}
