// The meter as Qt code uses it: valueChanged(int) and setValue(int), colours and the caption
// through the property system, its size hints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSlider>
#include <string>
#include <vector>

#include "tests/analog_meter/MeterTesting.h"

namespace {

using meter_testing::Recorder;
using AnalogMeter::TAnalogMeter;
using Log = std::vector<std::string>;

class QtApiTest : public meter_testing::MeterTest {};

void LogValueChanged(TAnalogMeter& Meter, Recorder& Events) {
  QObject::connect(&Meter, &TAnalogMeter::valueChanged, [&Events](int Value) {
    Events.Log.push_back("valueChanged(" + std::to_string(Value) + ")");
  });
}

TEST_F(QtApiTest, ValueChangedComesOncePerChangeAfterTheRedrawBeforeTheZoneEvents) {
  TAnalogMeter Meter;
  Recorder Events(Meter);
  LogValueChanged(Meter, Events);
  Meter.SetValue(95);
  Meter.SetValue(95);   // no change
  Meter.SetValue(500);  // clamped to 100
  Meter.SetValue(100);  // no change after clamping
  EXPECT_EQ(Events.Log, Log({"onChange", "redraw", "valueChanged(95)", "onRiseAboveHigh",
                             "onChange", "redraw", "valueChanged(100)"}));
}

// The value set from inside onChange is the one announced; the one it replaced is not.
TEST_F(QtApiTest, AValueReplacedByAnOnChangeHandlerIsNotAnnounced) {
  TAnalogMeter Meter;
  Recorder Events(Meter, Recorder::OnChange);
  LogValueChanged(Meter, Events);
  QObject::connect(&Meter, &TAnalogMeter::onChange, [&](QObject*) {
    if (Meter.Value() == 95) Meter.SetValue(40);
  });
  Meter.SetValue(95);
  EXPECT_EQ(Events.Log, Log({"onChange", "onChange", "redraw", "valueChanged(40)", "redraw"}));
  EXPECT_EQ(Meter.Value(), 40);
}

TEST_F(QtApiTest, StringBasedConnectionsFindValueChangedAndSetValue) {
  TAnalogMeter Meter;
  QSlider Input, Echo;
  ASSERT_TRUE(QObject::connect(&Input, SIGNAL(valueChanged(int)), &Meter, SLOT(setValue(int))));
  ASSERT_TRUE(QObject::connect(&Meter, SIGNAL(valueChanged(int)), &Echo, SLOT(setValue(int))));
  Input.setValue(30);
  EXPECT_EQ(Meter.Value(), 30);
  EXPECT_EQ(Echo.value(), 30);
}

// A form hands a colour property a number (a .ui file's <number>, system colours included) or a
// QColor (Designer's <color>); both are stored as the colour number, which the property reads as.
TEST_F(QtApiTest, ColourPropertiesTakeNumbersAndQColorsAndReadAsNumbers) {
  struct TColourProperty {
    const char* Name;
    std::uint32_t (TAnalogMeter::*Stored)() const;
  };
  const TColourProperty Properties[] = {
      {"HighZoneColor", &TAnalogMeter::HighZoneColor},
      {"LowZoneColor", &TAnalogMeter::LowZoneColor},
      {"OKZoneColor", &TAnalogMeter::OKZoneColor},
      {"TickColor", &TAnalogMeter::TickColor},
  };
  for (const TColourProperty& P : Properties) {
    SCOPED_TRACE(P.Name);
    TAnalogMeter Meter;
    EXPECT_EQ(Meter.property(P.Name).toUInt(), (Meter.*P.Stored)());
    EXPECT_TRUE(Meter.setProperty(P.Name, QColor(1, 2, 3, 10)));  // alpha is ignored
    EXPECT_EQ((Meter.*P.Stored)(), 0x030201u);
    EXPECT_TRUE(Meter.setProperty(P.Name, 0x80000010u));
    EXPECT_EQ((Meter.*P.Stored)(), gdi::clBtnShadow);
    EXPECT_TRUE(Meter.setProperty(P.Name, -2147483626));  // the same 32 bits as cl3DLight
    EXPECT_EQ((Meter.*P.Stored)(), gdi::cl3DLight);
    EXPECT_EQ(Meter.property(P.Name).toUInt(), gdi::cl3DLight);
    Meter.setProperty(P.Name, QString("not a colour"));  // ignored
    Meter.setProperty(P.Name, QColor());
    EXPECT_EQ((Meter.*P.Stored)(), gdi::cl3DLight);
  }
}

// Each meter draws with its own window's palette: two windows, two faces, whatever the order in
// which they were shown, activated or repainted.
TEST_F(QtApiTest, TwoWindowsWithTheirOwnPalettesPaintTwoDialFaces) {
  struct TWindow {
    QWidget Window;
    TAnalogMeter* Meter = new TAnalogMeter(&Window);
  };
  TWindow Light, Dark;
  const auto Show = [](TWindow& W, QColor Face) {
    QPalette Palette = W.Window.palette();
    Palette.setColor(QPalette::Window, Face);  // every group: active or not
    W.Window.setPalette(Palette);
    W.Window.show();
  };
  Show(Light, QColor(0xEE, 0xEE, 0xEE));
  Show(Dark, QColor(0x30, 0x20, 0x10));
  QApplication::setActiveWindow(&Light.Window);
  QCoreApplication::processEvents();
  for (TWindow* W : {&Light, &Dark}) W->Meter->repaint();
  // The face inside the frame, as the control put it on screen and as Qt shows the control.
  const auto Face = [](TWindow& W) {
    return W.Meter->grab().toImage().pixel(3, 3) & 0xFFFFFF;
  };
  EXPECT_EQ(Face(Light), 0xEEEEEEu);
  EXPECT_EQ(Face(Dark), 0x302010u);
  EXPECT_EQ(Surface(*Light.Meter).ScanLine(3)[3], 0xEEEEEEu);
  EXPECT_EQ(Surface(*Dark.Meter).ScanLine(3)[3], 0x302010u);
  // Activating the other window changes neither.
  QApplication::setActiveWindow(&Dark.Window);
  QCoreApplication::processEvents();
  EXPECT_EQ(Face(Light), 0xEEEEEEu);
  EXPECT_EQ(Face(Dark), 0x302010u);
}

TEST_F(QtApiTest, TheCaptionIsWindows1252AndWhatItCannotHoldBecomesAQuestionMarkWithAWarning) {
  static QString Warnings;
  Warnings.clear();
  const QtMessageHandler Previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& Message) { Warnings += Message; });
  TAnalogMeter Meter;
  Meter.setProperty("Caption", QString::fromUtf8("25 \u00B0C"));
  EXPECT_EQ(Meter.Caption(), "25 \xB0" "C");
  EXPECT_EQ(Meter.property("Caption").toString(), QString::fromUtf8("25 \u00B0C"));
  EXPECT_TRUE(Warnings.isEmpty());
  Meter.setProperty("Caption", QString::fromUtf8("10 k\u03A9"));
  EXPECT_EQ(Meter.Caption(), "10 k?");
  qInstallMessageHandler(Previous);
  EXPECT_TRUE(Warnings.contains("U+03A9")) << Warnings.toStdString();
}

TEST_F(QtApiTest, SizeHintsAreANewMetersSizeAndTheSmallestAPaintLeaves) {
  const TAnalogMeter Meter;
  EXPECT_EQ(Meter.sizeHint(), QSize(121, 117));
  EXPECT_EQ(Meter.minimumSizeHint(), QSize(52, 37));
}

}  // namespace
