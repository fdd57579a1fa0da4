// A shown value change of the demonstration's 130 x 130 dial (a Value write, then repaint())
// against a widget of the same size that only repaints a picture it has ready, scaled by Qt's
// smooth drawImage. Both run on the screen's device-pixel ratio: make bench runs this program at
// QT_SCALE_FACTOR 1 and 1.5. The whole process's CPU time is compared.
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>

#include "bench/BenchMain.h"
#include "controls/analog_meter/AnalogMeter.h"

namespace {

constexpr int32_t kSide = 130;

// The anchor: a ready picture drawn into the widget, smoothed where the ratio is not whole.
class TReadyPicture : public QWidget {
 public:
  TReadyPicture() : FPicture(kSide, kSide, QImage::Format_RGB32) {
    FPicture.fill(Qt::lightGray);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kSide, kSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(rect(), FPicture);
  }

 private:
  QImage FPicture;
};

void ReadyPicture(benchmark::State& State) {
  TReadyPicture Widget;
  Widget.show();
  QCoreApplication::processEvents();
  for (auto _ : State) Widget.repaint();
}
BENCHMARK(ReadyPicture)->MeasureProcessCPUTime();

void DialValueChange(benchmark::State& State) {
  AnalogMeter::TAnalogMeter Meter;
  Meter.setGeometry(0, 0, kSide, kSide);
  Meter.SetAngularRange(345);
  Meter.SetMax(3450);
  Meter.SetCaption("345\xB0");
  Meter.show();
  QCoreApplication::processEvents();
  int32_t Value = 1724;
  for (auto _ : State) {
    Value ^= 1;
    Meter.SetValue(Value);
    Meter.repaint();
  }
}
BENCHMARK(DialValueChange)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  std::printf("device-pixel ratio: %s\n",
              qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? "1"
                                                             : qgetenv("QT_SCALE_FACTOR").data());
  return bench::RunBenchmarks(argc, argv,
                              {{"DialValueChange/process_time", "ReadyPicture/process_time",
                                "dial value change / ready picture (goals 3 x, at 1.5 1.5 x)"}});
}
