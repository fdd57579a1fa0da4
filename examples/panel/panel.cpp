// panel: an analog dial and a dot-matrix display in a layout, both following a slider, and a strip
// chart of a minute of readings with ten seconds of gap.
//
//   panel                     shows the window
//   panel --screenshot=FILE   saves the window as a PNG and quits
//   panel --chart=FILE        saves the chart alone as a PNG and quits
//   panel --check             moves the slider, checks that both controls followed and kept their
//                             sizes in the layout, that the chart's gap is where it was made and
//                             that two windows of two palettes paint two dial faces, and exits
//                             with 0 when they did
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <vector>
#include <tavrin/AnalogMeter.h>
#include <tavrin/LCD_Lab.h>
#include <tavrin/StripChart.h>

namespace {

struct TPanel {
  QWidget Window;
  AnalogMeter::TAnalogMeter* Dial = new AnalogMeter::TAnalogMeter;
  LCD_Lab::TLCDLabel* Display = new LCD_Lab::TLCDLabel;
  QSlider* Slider = new QSlider(Qt::Horizontal);
  StripChart::TStripChart* Chart = new StripChart::TStripChart;
  // A minute of readings ten a second, the third ten seconds of it without a value.
  static constexpr qint64 Start = 1'700'000'000'000;
  static constexpr qint64 GapFrom = 20'000, GapTo = 30'000;

  TPanel() {
    Window.setWindowTitle(QStringLiteral("Tavrin panel"));
    auto* Layout = new QVBoxLayout(&Window);
    Layout->addWidget(new QLabel(QStringLiteral("Wiper position")));
    Layout->addWidget(Dial);
    Layout->addWidget(Display, 0, Qt::AlignHCenter);
    Layout->addWidget(Slider);
    Layout->addWidget(Chart);

    Chart->setMinimumSize(240, 90);
    Chart->SetMax(100);
    Chart->SetTraceColor(QColor(0x00, 0x60, 0xC0));
    for (qint64 T = 0; T <= 60'000; T += 100) {
      if (T >= GapFrom && T < GapTo)
        Chart->AppendGap(Start + T);
      else
        Chart->Append(Start + T, 50 + 40 * std::sin(static_cast<double>(T) / 4000));
    }

    Dial->SetCaption("%");
    // Colours are colour numbers (0xBBGGRR) or, through the property system, QColors.
    Dial->setProperty("HighZoneColor", QColor(0xE0, 0x40, 0x30));
    Display->SetNoOfChars(4);
    Display->SetPixelShape(LCD_Lab::Round);
    Display->SetBackGround(0x102010);
    Display->SetPixelOn(0x60FF60);
    Display->SetPixelOff(0x203820);
    Slider->setRange(Dial->Min(), Dial->Max());

    // The slider sets the dial; the dial's new value is written on the display.
    QObject::connect(Slider, &QSlider::valueChanged, Dial, &AnalogMeter::TAnalogMeter::setValue);
    QObject::connect(Dial, &AnalogMeter::TAnalogMeter::valueChanged, Display, [this](int Value) {
      Display->SetCaption(QStringLiteral("%1").arg(Value, 4).toStdString());
    });
    Slider->setValue(42);
  }
};

int Check(TPanel& Panel) {
  int Failures = 0;
  auto Expect = [&Failures](bool Condition, const char* What) {
    if (!Condition) {
      std::fprintf(stderr, "panel --check: %s\n", What);
      ++Failures;
    }
  };
  Panel.Slider->setValue(73);
  QApplication::processEvents();
  Expect(Panel.Dial->Value() == 73, "the dial does not follow the slider");
  Expect(Panel.Display->Caption() == "  73",
         "the display does not follow the dial");
  Expect(Panel.Dial->HighZoneColor() == 0x3040E0, "the dial's colour was not taken from a QColor");
  Expect(Panel.Dial->width() >= 52 && Panel.Dial->height() >= 37, "the dial is squashed");
  Expect(Panel.Display->size() == Panel.Display->sizeHint() && Panel.Display->height() > 0,
         "the display lost its size");
  Panel.Window.resize(Panel.Window.width(), Panel.Window.minimumSizeHint().height());
  QApplication::processEvents();
  Expect(Panel.Dial->height() >= 37, "the dial is squashed in the smallest window");
  Expect(Panel.Display->height() == Panel.Display->sizeHint().height(),
         "the display lost its height in the smallest window");
  // The columns holding the trace's colour: one run without it, a sixth of the way long, a third
  // of the way in. The extremes' values, written over the trace, are left out.
  Panel.Chart->SetShowExtremes(false);
  const QImage Picture = Panel.Chart->grab().toImage();
  std::vector<bool> Traced(Picture.width());
  for (int X = 0; X < Picture.width(); ++X)
    for (int Y = 0; Y < Picture.height(); ++Y)
      if (Picture.pixelColor(X, Y) == Panel.Chart->TraceColor()) Traced[X] = true;
  int Left = 0, Right = Picture.width() - 1;
  while (Left < Right && !Traced[Left]) ++Left;
  while (Right > Left && !Traced[Right]) --Right;
  int Runs = 0, RunStart = 0, RunEnd = 0;
  for (int X = Left; X <= Right; ++X)
    if (!Traced[X] && Traced[X - 1]) {
      ++Runs;
      RunStart = X;
      for (RunEnd = X; !Traced[RunEnd + 1]; ++RunEnd) {}
    }
  const double Columns = Right - Left + 1;
  Expect(Runs == 1, "the chart's trace is not broken exactly once");
  Expect(std::abs((RunEnd - RunStart + 1) - Columns / 6) <= 2, "the chart's gap is not 10 s long");
  Expect(std::abs((RunStart - Left) - Columns / 3) <= 2, "the chart's gap does not start at 20 s");
  // Two windows of their own palettes: each dial paints its face in its own window's colour.
  QWidget Light, Dark;
  auto* LightDial = new AnalogMeter::TAnalogMeter(&Light);
  auto* DarkDial = new AnalogMeter::TAnalogMeter(&Dark);
  QPalette Palette = Dark.palette();
  Palette.setColor(QPalette::Window, QColor(0x30, 0x20, 0x10));
  Dark.setPalette(Palette);
  Light.show();
  Dark.show();
  QApplication::processEvents();
  const auto Face = [](AnalogMeter::TAnalogMeter* Dial) {
    return Dial->grab().toImage().pixel(3, 3) & 0xFFFFFFu;  // inside the frame
  };
  Expect(Face(DarkDial) == 0x302010u && Face(LightDial) != Face(DarkDial),
         "two windows of two palettes do not paint two dial faces");
  return Failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  TPanel Panel;
  Panel.Window.show();
  const QStringList Arguments = QApplication::arguments();
  if (Arguments.contains(QStringLiteral("--check"))) return Check(Panel);
  for (const QString& Argument : Arguments)
    if (Argument.startsWith(QStringLiteral("--screenshot=")) ||
        Argument.startsWith(QStringLiteral("--chart="))) {
      QApplication::processEvents();
      const QString File = Argument.section(QLatin1Char('='), 1);
      QWidget* Shown = Argument.startsWith(QStringLiteral("--chart="))
                           ? static_cast<QWidget*>(Panel.Chart)
                           : &Panel.Window;
      if (Shown->grab().save(File)) return 0;
      std::fprintf(stderr, "panel: cannot write %s\n", qPrintable(File));
      return 1;
    }
  return QApplication::exec();
}
