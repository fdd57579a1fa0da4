// panel: an analog dial and a dot-matrix display in a layout, both following a slider.
//
//   panel                     shows the window
//   panel --screenshot=FILE   saves the window as a PNG and quits
//   panel --check             moves the slider, checks that both controls followed and kept their
//                             sizes in the layout, and exits with 0 when they did
#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <tavrin/AnalogMeter.h>
#include <tavrin/LCD_Lab.h>

namespace {

struct TPanel {
  QWidget Window;
  AnalogMeter::TAnalogMeter* Dial = new AnalogMeter::TAnalogMeter;
  LCD_Lab::TLCDLabel* Display = new LCD_Lab::TLCDLabel;
  QSlider* Slider = new QSlider(Qt::Horizontal);

  TPanel() {
    Window.setWindowTitle(QStringLiteral("Tavrin panel"));
    auto* Layout = new QVBoxLayout(&Window);
    Layout->addWidget(new QLabel(QStringLiteral("Wiper position")));
    Layout->addWidget(Dial);
    Layout->addWidget(Display, 0, Qt::AlignHCenter);
    Layout->addWidget(Slider);

    Dial->setCaption(QStringLiteral("%"));
    Dial->setHighZoneColor(QColor(0xE0, 0x40, 0x30));
    Display->SetNoOfChars(4);
    Display->SetPixelShape(LCD_Lab::Round);
    Display->setBackGround(QColor(0x10, 0x20, 0x10));
    Display->setPixelOn(QColor(0x60, 0xFF, 0x60));
    Display->setPixelOff(QColor(0x20, 0x38, 0x20));
    Slider->setRange(Dial->Min(), Dial->Max());

    // The slider sets the dial; the dial's new value is written on the display.
    QObject::connect(Slider, &QSlider::valueChanged, Dial, &AnalogMeter::TAnalogMeter::setValue);
    QObject::connect(Dial, &AnalogMeter::TAnalogMeter::valueChanged, Display, [this](int Value) {
      Display->setCaption(QStringLiteral("%1").arg(Value, 4));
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
  Expect(Panel.Display->caption() == QStringLiteral("  73"),
         "the display does not follow the dial");
  Expect(Panel.Dial->width() >= 52 && Panel.Dial->height() >= 37, "the dial is squashed");
  Expect(Panel.Display->size() == Panel.Display->sizeHint() && Panel.Display->height() > 0,
         "the display lost its size");
  Panel.Window.resize(Panel.Window.width(), Panel.Window.minimumSizeHint().height());
  QApplication::processEvents();
  Expect(Panel.Dial->height() >= 37, "the dial is squashed in the smallest window");
  Expect(Panel.Display->height() == Panel.Display->sizeHint().height(),
         "the display lost its height in the smallest window");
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
    if (Argument.startsWith(QStringLiteral("--screenshot="))) {
      QApplication::processEvents();
      const QString File = Argument.section(QLatin1Char('='), 1);
      if (Panel.Window.grab().save(File)) return 0;
      std::fprintf(stderr, "panel: cannot write %s\n", qPrintable(File));
      return 1;
    }
  return QApplication::exec();
}
