// The cost of putting the demonstration dial's 130 x 130 picture on screen at a device-pixel ratio:
// TDevicePicture (whole blocks, then an area-weighted remainder), the one a control keeps (a new
// picture each time, and the same again) and a fresh one for each paint, against Qt drawing the
// same picture, ready as an image, with its smooth scaling. Qt's smooth scaling runs on threads of
// its own: the whole process's CPU time is what is compared. Arguments are the ratio in hundredths.
#include <QImage>
#include <QPainter>
#include <cmath>

#include "bench/BenchMain.h"
#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "platform/vcl/DeviceScale.h"

namespace {

constexpr int32_t kSide = 130;

// Two pictures of the dial, at two values, and a device of the ratio to show them on.
struct TScreen {
  explicit TScreen(double Ratio)
      : Image(static_cast<int>(std::ceil(kSide * Ratio)),
              static_cast<int>(std::ceil(kSide * Ratio)), QImage::Format_RGB32) {
    Image.setDevicePixelRatio(Ratio);
    for (int32_t I = 0; I < 2; ++I) {
      Dial[I].setGeometry(0, 0, kSide, kSide);
      Dial[I].SetValue(42 + I);
      Dial[I].render(&Image);  // composes the picture
    }
  }
  AnalogMeter::TAnalogMeter Dial[2];
  QImage Image;
};

// A new picture every time, as after each change of value: scaled every time.
void KeptScaler(benchmark::State& State) {
  TScreen Screen(State.range(0) / 100.0);
  const QRect Exposed(0, 0, kSide, kSide);
  vcl::TDevicePicture Kept;
  int32_t Shown = 0;
  for (auto _ : State) {
    QPainter Painter(&Screen.Image);
    Kept.Stale(QRect());
    Kept.Show(Painter, AnalogMeter::Surface(Screen.Dial[Shown ^= 1]), Exposed);
    Painter.end();
    benchmark::DoNotOptimize(Screen.Image.constBits());
  }
}
BENCHMARK(KeptScaler)->Arg(100)->Arg(125)->Arg(150)->Arg(175)->Arg(200)->MeasureProcessCPUTime();

// The same picture again, as for a paint request with nothing changed.
void Unchanged(benchmark::State& State) {
  TScreen Screen(State.range(0) / 100.0);
  const QRect Exposed(0, 0, kSide, kSide);
  vcl::TDevicePicture Kept;
  for (auto _ : State) {
    QPainter Painter(&Screen.Image);
    Kept.Show(Painter, AnalogMeter::Surface(Screen.Dial[0]), Exposed);
    Painter.end();
    benchmark::DoNotOptimize(Screen.Image.constBits());
  }
}
BENCHMARK(Unchanged)->Arg(150)->MeasureProcessCPUTime();

void FreshMaps(benchmark::State& State) {
  TScreen Screen(State.range(0) / 100.0);
  const QRect Exposed(0, 0, kSide, kSide);
  for (auto _ : State) {
    QPainter Painter(&Screen.Image);
    vcl::TDevicePicture().Show(Painter, AnalogMeter::Surface(Screen.Dial[0]), Exposed);
    Painter.end();
    benchmark::DoNotOptimize(Screen.Image.constBits());
  }
}
BENCHMARK(FreshMaps)->Arg(100)->Arg(150)->MeasureProcessCPUTime();

void QtSmooth(benchmark::State& State) {
  TScreen Screen(State.range(0) / 100.0);
  const gdi::TBitmap& Picture = AnalogMeter::Surface(Screen.Dial[0]);
  QImage Ready(kSide, kSide, QImage::Format_RGB32);
  for (int32_t Y = 0; Y < kSide; ++Y) {
    const gdi::TDibPixel* Source = Picture.ScanLine(Y);
    auto* Target = reinterpret_cast<QRgb*>(Ready.scanLine(Y));
    for (int32_t X = 0; X < kSide; ++X) Target[X] = 0xFF000000u | Source[X];
  }
  for (auto _ : State) {
    QPainter Painter(&Screen.Image);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(QRect(0, 0, kSide, kSide), Ready);
    Painter.end();
    benchmark::DoNotOptimize(Screen.Image.constBits());
  }
}
BENCHMARK(QtSmooth)->Arg(100)->Arg(125)->Arg(150)->Arg(175)->Arg(200)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(
      argc, argv,
      {{"KeptScaler/100/process_time", "QtSmooth/100/process_time", "at 1, ours / Qt's smooth"},
       {"KeptScaler/125/process_time", "QtSmooth/125/process_time", "at 1.25, ours / Qt's smooth"},
       {"KeptScaler/150/process_time", "QtSmooth/150/process_time", "at 1.5, ours / Qt's smooth"},
       {"KeptScaler/175/process_time", "QtSmooth/175/process_time", "at 1.75, ours / Qt's smooth"},
       {"KeptScaler/200/process_time", "QtSmooth/200/process_time", "at 2, ours / Qt's smooth"},
       {"FreshMaps/150/process_time", "KeptScaler/150/process_time",
        "at 1.5, maps made afresh / kept"},
       {"Unchanged/150/process_time", "QtSmooth/150/process_time",
        "at 1.5, an unchanged picture again / Qt's smooth"}});
}
