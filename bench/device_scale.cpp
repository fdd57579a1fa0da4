// The cost of putting the demonstration dial's 130 x 130 picture on screen at a device-pixel ratio:
// ShowPicture (whole blocks, then an area-weighted remainder) against Qt drawing the same picture
// through its own nearest-neighbour scaling, which shows fractional ratios unevenly. Arguments are
// the ratio in hundredths.
#include <QImage>
#include <QPainter>
#include <cmath>

#include "bench/BenchMain.h"
#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "platform/vcl/DeviceScale.h"

namespace {

constexpr int32_t kSide = 130;

struct TScreen {
  explicit TScreen(double Ratio)
      : Image(static_cast<int>(std::ceil(kSide * Ratio)),
              static_cast<int>(std::ceil(kSide * Ratio)), QImage::Format_RGB32) {
    Image.setDevicePixelRatio(Ratio);
    Dial.setGeometry(0, 0, kSide, kSide);
    Dial.SetValue(42);
    Dial.render(&Image);  // composes the picture
  }
  AnalogMeter::TAnalogMeter Dial;
  QImage Image;
};

void ShowPicture(benchmark::State& State) {
  TScreen Screen(State.range(0) / 100.0);
  const QRect Exposed(0, 0, kSide, kSide);
  for (auto _ : State) {
    QPainter Painter(&Screen.Image);
    vcl::ShowPicture(Painter, AnalogMeter::Surface(Screen.Dial), Exposed);
    Painter.end();
    benchmark::DoNotOptimize(Screen.Image.constBits());
  }
}
BENCHMARK(ShowPicture)->Arg(100)->Arg(125)->Arg(150)->Arg(175)->Arg(200);

void QtNearest(benchmark::State& State) {
  TScreen Screen(State.range(0) / 100.0);
  const gdi::TBitmap& Picture = AnalogMeter::Surface(Screen.Dial);
  for (auto _ : State) {
    QImage Logical(kSide, kSide, QImage::Format_RGB32);
    for (int32_t Y = 0; Y < kSide; ++Y) {
      const gdi::TDibPixel* Source = Picture.ScanLine(Y);
      auto* Target = reinterpret_cast<QRgb*>(Logical.scanLine(Y));
      for (int32_t X = 0; X < kSide; ++X) Target[X] = 0xFF000000u | Source[X];
    }
    QPainter Painter(&Screen.Image);
    Painter.drawImage(QRect(0, 0, kSide, kSide), Logical);
    Painter.end();
    benchmark::DoNotOptimize(Screen.Image.constBits());
  }
}
BENCHMARK(QtNearest)->Arg(100)->Arg(125)->Arg(150)->Arg(175)->Arg(200);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv,
                              {{"ShowPicture/100", "QtNearest/100", "at 1, ours / Qt's"},
                               {"ShowPicture/150", "QtNearest/150", "at 1.5, ours / Qt's"},
                               {"ShowPicture/200", "QtNearest/200", "at 2, ours / Qt's"}});
}
