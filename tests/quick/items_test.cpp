// The controls in QML: each item, loaded through `import Tavrin.Controls` into a view drawn by the
// software renderer, shows on the device exactly what the widget with the same properties shows at
// the same size and device-pixel ratio; properties announce their changes, and the display's
// refusals are warnings.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "controls/lcd/LCD_Lab.h"
#include "controls/strip_chart/StripChart.h"
#include "platform/vcl/DeviceScale.h"
#include "tests/ClassicPalette.h"
#include "tests/ScreenTesting.h"

namespace {

// A view of one QML scene with the module's items, drawn by the software renderer unless
// QSG_RHI_BACKEND names another (opengl: the OpenGL run under Xvfb).
class QuickView {
 public:
  explicit QuickView(const QByteArray& Items) {
    static const bool Chosen = [] {
      if (!qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
      return true;
    }();
    (void)Chosen;
    FView = std::make_unique<QQuickView>();
    FView->engine()->addImportPath(TAVRIN_QML_DIR);
    QQmlComponent Component(FView->engine());
    Component.setData("import QtQuick\nimport Tavrin.Controls\nItem {\n" + Items + "\n}\n",
                      QUrl("qrc:/scene.qml"));
    QObject* Root = Component.create();
    if (Root == nullptr) {
      ADD_FAILURE() << Component.errorString().toStdString();
      return;
    }
    FView->setContent(QUrl(), &Component, Root);
    FView->setResizeMode(QQuickView::SizeViewToRootObject);
    FView->resize(400, 300);
    FView->show();
  }

  QQuickItem* Item(const char* Name) const {
    return FView->rootObject() != nullptr
               ? FView->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(Name))
               : nullptr;
  }
  double Ratio() const { return FView->effectiveDevicePixelRatio(); }
  QSGRendererInterface::GraphicsApi Api() const {
    return FView->rendererInterface()->graphicsApi();
  }
  // The window's device pixels now (a grab polishes and renders the scene first).
  QImage Grab() const { return FView->grabWindow().convertToFormat(QImage::Format_RGB32); }

 private:
  std::unique_ptr<QQuickView> FView;
};

// The device pixels that a control Offset logical pixels from the window's corner covers (as a
// widget's edges are rounded) are the same in Window and in what its widget shows there (Widget,
// rendered at the same offset).
void ExpectSamePixels(const QImage& Window, const QImage& Widget, int Offset, double Ratio,
                      QSize Size) {
  ASSERT_FALSE(Widget.isNull());
  const vcl::TDeviceScale Scale = vcl::DeviceScaleFor(Ratio);
  const auto [Left, Right] = vcl::DeviceSpan(Size.width(), Scale, Offset * Ratio);
  const auto [Top, Bottom] = vcl::DeviceSpan(Size.height(), Scale, Offset * Ratio);
  ASSERT_LE(Right, Window.width());
  ASSERT_LE(Bottom, Window.height());
  int Wrong = 0;
  for (int Y = Top; Y < Bottom; ++Y)
    for (int X = Left; X < Right; ++X)
      if (Window.pixel(X, Y) != Widget.pixel(X, Y) && ++Wrong <= 5)
        ADD_FAILURE() << "device pixel " << X << ", " << Y << ": the item shows " << std::hex
                      << Window.pixel(X, Y) << ", the widget " << Widget.pixel(X, Y);
  EXPECT_EQ(Wrong, 0);
}

class ControlsInQml : public testing::Test {
 protected:
  classic_palette::TClassicDesktop FDesktop;
};

// The ratio and the renderer the program runs with are the ones it was started with.
TEST_F(ControlsInQml, TheViewHasTheRatioAndRendererAsked) {
  const QuickView View("AnalogMeter { objectName: 'dial' }");
  (void)View.Grab();
  EXPECT_EQ(View.Ratio(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
  EXPECT_EQ(View.Api(), qEnvironmentVariable("QSG_RHI_BACKEND") == "opengl"
                            ? QSGRendererInterface::OpenGL
                            : QSGRendererInterface::Software);
}

struct TCase {
  const char* Name;
  QByteArray Qml;  // one item named "item", at Offset logical pixels from the window's corner
  int Offset;
  std::function<std::unique_ptr<QWidget>()> Widget;  // the widget with the same properties
};

std::unique_ptr<QWidget> Dial(int32_t Value) {
  auto Meter = std::make_unique<AnalogMeter::TAnalogMeter>();
  Meter->resize(130, 130);
  Meter->SetCaption("345\xB0");
  Meter->SetMax(360);
  Meter->SetValue(Value);
  Meter->SetHighZone(80);
  Meter->SetTickColor(gdi::clNavy);
  return Meter;
}

// The dial with a font of its own, given as a program gives it (through the dial's picture).
std::unique_ptr<QWidget> DialInFont() {
  auto Meter = Dial(140);
  auto& Picture =
      AnalogMeter::TAnalogMeterPrivate::Of(static_cast<AnalogMeter::TAnalogMeter&>(*Meter));
  gdi::TFont Font = Picture.Font();
  Font.SetName("DejaVu Sans");
  Font.SetHeight(-13);
  Font.SetStyle(gdi::fsBold | gdi::fsUnderline);
  Font.SetColor(gdi::clMaroon);
  Picture.SetFont(Font);
  return Meter;
}

std::unique_ptr<QWidget> Display(int Width, int Height) {
  auto Label = std::make_unique<LCD_Lab::TLCDLabel>();
  Label->SetDotMatrix(LCD_Lab::mat7x9);
  Label->SetPixelShape(LCD_Lab::Round);
  Label->SetPixelSize(LCD_Lab::pix3x3);
  Label->SetPixelOn(0x00C000);
  Label->SetCaption("12.5\xB0 ok");
  if (Width > 0) Label->resize(Width, Height);
  return Label;
}

std::unique_ptr<QWidget> Chart() {
  auto Strip = std::make_unique<StripChart::TStripChart>();
  Strip->resize(130, 130);
  Strip->SetSpan(10);
  Strip->SetMax(100);
  for (int I = 0; I < 40; ++I) Strip->Append(1'000'000 + I * 250, 50 + 40 * std::sin(I / 5.0));
  Strip->AppendGap(1'010'500);
  Strip->Append(1'011'000, 20);
  return Strip;
}

const QByteArray kDial =
    "AnalogMeter { objectName: 'item'; x: %1; y: %1; width: 130; height: 130; caption: '345°';"
    " max: 360; value: 140; highZone: 80; tickColor: '#800000' }";
const QByteArray kDisplay =
    "LCDLabel { objectName: 'item'; x: %1; y: %1; dotMatrix: LCDLabel.mat7x9;"
    " pixelShape: LCDLabel.Round; pixelSize: LCDLabel.pix3x3; pixelOn: '#00c000';"
    " caption: '12.5° ok' %2 }";
const QByteArray kChart =
    "StripChart { objectName: 'item'; x: %1; y: %1; width: 130; height: 130; span: 10; max: 100;"
    " Component.onCompleted: { for (var i = 0; i < 40; ++i)"
    " append(1000000 + i * 250, 50 + 40 * Math.sin(i / 5)); appendGap(1010500);"
    " append(1011000, 20) } }";

QByteArray At(QByteArray Qml, int Offset, const char* More = "") {
  Qml.replace("%1", QByteArray::number(Offset));
  return Qml.replace("%2", More);
}

// clNavy is $800000: blue in the high byte, which QML writes as '#000080'.
TEST_F(ControlsInQml, EachItemShowsTheWidgetsPixels) {
  QByteArray Dial0 = At(kDial, 0);
  Dial0.replace("#800000", "#000080");
  QByteArray Dial1 = At(kDial, 1);
  Dial1.replace("#800000", "#000080");
  const std::vector<TCase> Cases = {
      {"dial", Dial0, 0, [] { return Dial(140); }},
      // A logical pixel from the corner: between whole ratios the picture's edge falls inside a
      // device pixel, as a widget's there does.
      {"dial moved", Dial1, 1, [] { return Dial(140); }},
      {"dial in a font of its own",
       QByteArray(Dial0).replace("}", "; font.family: 'DejaVu Sans'; font.pixelSize: 13;"
                                      " font.bold: true; font.underline: true;"
                                      " textColor: '#800000' }"),
       0, [] { return DialInFont(); }},
      {"display at its grid's size", At(kDisplay, 0), 0, [] { return Display(0, 0); }},
      // Given a size, the counts follow it and the size snaps to whole cells.
      {"display given 130 x 130", At(kDisplay, 0, "; width: 130; height: 130"), 0,
       [] { return Display(130, 130); }},
      {"chart", At(kChart, 0), 0, [] { return Chart(); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QuickView View(Case.Qml);
    QQuickItem* Item = View.Item("item");
    ASSERT_NE(Item, nullptr);
    const QImage Window = View.Grab();
    const std::unique_ptr<QWidget> Widget = Case.Widget();
    const QImage Shown = screen_testing::Render(*Widget, View.Ratio(), Case.Offset);
    EXPECT_EQ(Item->size().toSize(), Widget->size());
    ExpectSamePixels(Window, Shown, Case.Offset, View.Ratio(), Widget->size());
  }
}

// A value set after the first frame reaches the screen, and shows as the widget shows it.
TEST_F(ControlsInQml, AChangedValueIsShownAgain) {
  const QuickView View(At(kDial, 0).replace("#800000", "#000080"));
  QQuickItem* Item = View.Item("item");
  ASSERT_NE(Item, nullptr);
  (void)View.Grab();
  Item->setProperty("value", 300);
  const std::unique_ptr<QWidget> Widget = Dial(300);
  ExpectSamePixels(View.Grab(), screen_testing::Render(*Widget, View.Ratio(), 0), 0,
                   View.Ratio(), Widget->size());
}

// The sizes the widgets suggest to a layout are the items' implicit sizes.
TEST_F(ControlsInQml, ImplicitSizesAreTheWidgetsSizeHints) {
  const QuickView View(
      "AnalogMeter { objectName: 'dial' } LCDLabel { objectName: 'lcd'; noOfChars: 12 }"
      " StripChart { objectName: 'chart' }");
  AnalogMeter::TAnalogMeter Meter;
  LCD_Lab::TLCDLabel Label;
  Label.SetNoOfChars(12);
  StripChart::TStripChart Strip;
  const std::pair<const char*, QSize> Expected[] = {
      {"dial", Meter.sizeHint()}, {"lcd", Label.sizeHint()}, {"chart", Strip.sizeHint()}};
  for (const auto& [Name, Size] : Expected) {
    QQuickItem* Item = View.Item(Name);
    ASSERT_NE(Item, nullptr) << Name;
    EXPECT_EQ(QSizeF(Item->implicitWidth(), Item->implicitHeight()).toSize(), Size) << Name;
  }
}

// A change that moves other properties announces each of them: a maximum below the value moves
// the value, and the zones keep their percentages of the new range, which raises the value above
// the high zone's limit. QML bindings and handlers follow.
TEST_F(ControlsInQml, PropertiesAnnounceWhatAChangeMoved) {
  const QuickView View(
      "AnalogMeter { objectName: 'dial'; value: 80; property int seen: value;"
      " property int values: 0; property int maxima: 0; property int zones: 0;"
      " property int crossings: 0; onValueChanged: values++; onMaxChanged: maxima++;"
      " onHighZoneChanged: zones++; onRiseAboveHigh: crossings++ }");
  QQuickItem* Item = View.Item("dial");
  ASSERT_NE(Item, nullptr);
  const auto Count = [Item](const char* Name) { return Item->property(Name).toInt(); };
  const int Values = Count("values"), Maxima = Count("maxima"), Zones = Count("zones"),
            Crossings = Count("crossings");
  Item->setProperty("max", 50);
  EXPECT_EQ(Count("value"), 50);
  EXPECT_EQ(Count("seen"), 50);
  EXPECT_EQ(Count("values"), Values + 1);
  EXPECT_EQ(Count("maxima"), Maxima + 1);
  EXPECT_EQ(Count("highZone"), 90);
  EXPECT_EQ(Count("zones"), Zones);
  EXPECT_EQ(Count("crossings"), Crossings + 1);
}

// A new palette of the application reaches a shown item, as it reaches a widget.
TEST_F(ControlsInQml, ANewPaletteIsShown) {
  const QuickView View("AnalogMeter { objectName: 'dial'; width: 130; height: 130 }");
  ASSERT_NE(View.Item("dial"), nullptr);
  (void)View.Grab();
  QPalette Dark = QGuiApplication::palette();
  Dark.setColor(QPalette::Window, QColor(0x30, 0x20, 0x10));
  QGuiApplication::setPalette(Dark);
  const QImage Shown = View.Grab();
  const int Inside = static_cast<int>(3 * View.Ratio());  // within the dial's frame
  EXPECT_EQ(Shown.pixel(Inside, Inside) & 0xFFFFFFu, 0x302010u);
}

// Assistive technology reads each item's role and name from the QML attached Accessible: the
// dial and the display named by their captions, following them, unless the QML names them itself.
TEST_F(ControlsInQml, EachItemSaysWhatItIsToAssistiveTechnology) {
  const QuickView View(
      "AnalogMeter { objectName: 'dial'; caption: 'A' }"
      " LCDLabel { objectName: 'lcd'; caption: '12.5' }"
      " StripChart { objectName: 'chart' }"
      " AnalogMeter { objectName: 'named'; caption: 'B'; Accessible.name: 'Own' }");
  const auto Attached = [&View](const char* Name, const char* Property) {
    QQuickItem* Item = View.Item(Name);
    if (Item == nullptr) return QVariant();
    return QQmlProperty(Item, QString::fromLatin1(Property), qmlContext(Item)).read();
  };
  EXPECT_EQ(Attached("dial", "Accessible.role").toInt(), QAccessible::Dial);
  EXPECT_EQ(Attached("dial", "Accessible.name").toString(), QStringLiteral("A"));
  EXPECT_EQ(Attached("lcd", "Accessible.role").toInt(), QAccessible::StaticText);
  EXPECT_EQ(Attached("lcd", "Accessible.name").toString(), QStringLiteral("12.5"));
  EXPECT_EQ(Attached("chart", "Accessible.role").toInt(), QAccessible::Chart);
  View.Item("dial")->setProperty("caption", QStringLiteral("C"));
  EXPECT_EQ(Attached("dial", "Accessible.name").toString(), QStringLiteral("C"));
  View.Item("named")->setProperty("caption", QStringLiteral("D"));
  EXPECT_EQ(Attached("named", "Accessible.name").toString(), QStringLiteral("Own"));
  // The range under the names the reader asks for.
  View.Item("dial")->setProperty("max", 345);
  EXPECT_EQ(View.Item("dial")->property("maximumValue").toInt(), 345);
  EXPECT_EQ(View.Item("dial")->property("minimumValue").toInt(), 0);
}

// What the widget refuses with a message box, the item refuses with a QML warning naming the
// item's place: the value stays, the picture is unchanged, and nothing stops.
TEST_F(ControlsInQml, TheDisplaysRefusalsAreWarnings) {
  const QuickView View("LCDLabel { objectName: 'lcd'; caption: 'abc' }");
  QQuickItem* Item = View.Item("lcd");
  ASSERT_NE(Item, nullptr);
  const QImage Before = View.Grab();
  static std::vector<std::string> Warnings;
  Warnings.clear();
  const QtMessageHandler Previous = qInstallMessageHandler(
      [](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
        if (Type == QtWarningMsg) Warnings.push_back(Text.toStdString());
      });
  const std::pair<const char*, int> Refused[] = {
      {"pixelSpacing", -1}, {"charSpacing", -3}, {"lineSpacing", -1}, {"borderSpace", -1},
      {"textLines", 0},     {"noOfChars", 0}};
  for (const auto& [Name, Value] : Refused) {
    const int Old = Item->property(Name).toInt();
    Item->setProperty(Name, Value);
    EXPECT_EQ(Item->property(Name).toInt(), Old) << Name;
  }
  qInstallMessageHandler(Previous);
  ASSERT_EQ(Warnings.size(), std::size(Refused));
  EXPECT_NE(Warnings[0].find("Pixel spacing can't be less than zero!"), std::string::npos)
      << Warnings[0];
  EXPECT_NE(Warnings[0].find("scene.qml"), std::string::npos) << Warnings[0];
  EXPECT_EQ(View.Grab(), Before);
}

// Readings come in from QML: a value that is not a number is a gap, a time that is not a number
// is refused with a warning and changes nothing.
TEST_F(ControlsInQml, TheChartTakesReadingsFromQml) {
  const QuickView View(
      "StripChart { objectName: 'chart'; property int changes: 0;"
      " onNewestValueChanged: changes++ }");
  QQuickItem* Chart = View.Item("chart");
  ASSERT_NE(Chart, nullptr);
  static std::vector<std::string> Warnings;
  Warnings.clear();
  const QtMessageHandler Previous = qInstallMessageHandler(
      [](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
        if (Type == QtWarningMsg) Warnings.push_back(Text.toStdString());
      });
  const auto Call = [Chart](const char* Method, double Time, double Value) {
    return QMetaObject::invokeMethod(Chart, Method, Q_ARG(double, Time), Q_ARG(double, Value));
  };
  ASSERT_TRUE(Call("append", 1'000'000, 42));
  EXPECT_EQ(Chart->property("newestValue").toDouble(), 42);
  ASSERT_TRUE(Call("append", std::nan(""), 7));
  EXPECT_EQ(Chart->property("newestValue").toDouble(), 42);
  ASSERT_TRUE(Call("append", 1'001'000, std::nan("")));
  EXPECT_TRUE(std::isnan(Chart->property("newestValue").toDouble()));
  ASSERT_TRUE(QMetaObject::invokeMethod(Chart, "clear"));
  qInstallMessageHandler(Previous);
  ASSERT_EQ(Warnings.size(), 1u);
  EXPECT_NE(Warnings[0].find("not a number"), std::string::npos) << Warnings[0];
  EXPECT_EQ(Chart->property("changes").toInt(), 2);  // 42, then the gap; clearing after a gap
}

}  // namespace
