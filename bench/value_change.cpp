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
#include "bench/DialValueChange.h"

namespace {


// The anchor: a ready picture drawn into the widget, smoothed where the ratio is not whole.
class TReadyPicture : public QWidget {
 public:
  TReadyPicture() : FPicture(bench::kDialSide, bench::kDialSide, QImage::Format_RGB32) {
    FPicture.fill(Qt::lightGray);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(bench::kDialSide, bench::kDialSide);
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

void DialValueChange(benchmark::State& State) { bench::DialValueChanges(State); }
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
