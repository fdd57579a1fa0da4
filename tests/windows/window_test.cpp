// What both windows share: how they open, their menus, the port entries and the command line's
// port, the timer, quitting, and the form's face under the desktop's colours. Each test runs on
// the reading window and on the demonstration window; the traits say where each shows the angle
// and the travel.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QPalette>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "controls/analog_meter/AnalogMeter_p.h"
#include "controls/lcd/LCD_Lab_p.h"
#include "demo/display.h"
#include "platform/gdi/Color.h"
#include "platform/vcl/Forms.h"
#include "program/StaleInk.h"
#include "reading/simple_display.h"
#include "tests/WindowFixture.h"

// The windows by name, as the tests' names show them.
namespace window_testing {

// The reading window: the angle as text with a degree sign, the travel in the label above it.
struct Reading {
  using TForm = simple_display::TForm1;
  static constexpr const char* Unit = "\xB0";
  static std::string Angle(const TForm& Form) { return Form.ValueLabel->Caption(); }
  static std::string Travel(const TForm& Form) { return Form.AngleLabel->Caption(); }
  // The pictures of the controls that show the reading.
  static std::vector<const gdi::TBitmap*> Values(const TForm& Form) {
    return {&Form.ValueLabel->Surface()};
  }
};

// The demonstration window: the angle on the dot-matrix display, without a unit; the travel in
// the dial's caption.
struct Demo {
  using TForm = display::TForm1;
  static constexpr const char* Unit = "";
  static std::string Angle(const TForm& Form) { return Form.LCDLabel1->Caption(); }
  static std::string Travel(const TForm& Form) { return Form.AnalogMeter1->Caption(); }
  static std::vector<const gdi::TBitmap*> Values(const TForm& Form) {
    return {&AnalogMeter::Surface(*Form.AnalogMeter1), &LCD_Lab::Surface(*Form.LCDLabel1)};
  }
};

}  // namespace window_testing

namespace {

template <class TWindow>
class Window : public WindowFixture<typename TWindow::TForm> {
 protected:
  // One measurement cycle on the samples S1 (channel 1) and S2 (channel 2); returns the angle as
  // the window shows it.
  std::string Measure(uint16_t Channel1, uint16_t Channel2) {
    this->Cycle(Channel1, Channel2);
    return TWindow::Angle(*this->Form);
  }
  // The angle's text in this window: Number with the window's unit.
  static std::string Shown(const char* Number) { return std::string(Number) + TWindow::Unit; }
  std::string Travel() const { return TWindow::Travel(*this->Form); }

  // The pictures the controls that show the reading put on screen, once the paint requests made so
  // far are handled.
  std::vector<std::vector<uint32_t>> ValuePictures() const {
    QCoreApplication::processEvents();
    std::vector<std::vector<uint32_t>> Pictures;
    for (const gdi::TBitmap* Shown : TWindow::Values(*this->Form)) {
      const gdi::TBitmap& Surface = *Shown;
      std::vector<uint32_t>& Picture = Pictures.emplace_back();
      for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
        const uint32_t* Line = Surface.ScanLine(Y);
        Picture.insert(Picture.end(), Line, Line + Surface.Width());
      }
    }
    return Pictures;
  }
  QStringList FileEntries() const { return MenuEntries(*this->Form->FileItem); }

  // A change of a port entry's check mark, with the base address in force at that moment.
  struct TMark {
    uint16_t Base;
    std::string Entry;
    bool Checked;
    bool operator==(const TMark&) const = default;
  };

  // The check-mark changes while "Port $278" and then "Port $378" are chosen, and then the port
  // of the command line if the window has one.
  std::vector<TMark> MarksOfPortChoices() {
    auto& Form = *this->Form;
    std::vector<TMark> Marks;
    QObject Watch;  // ends the recording before Marks goes
    for (QAction* Entry : {Form.Port378, Form.Port278, Form.PortOption}) {
      if (!Entry) continue;
      QObject::connect(Entry, &QAction::toggled, &Watch, [&Marks, Entry](bool Checked) {
        Marks.push_back({max186::BaseAddress, Entry->objectName().toStdString(), Checked});
      });
    }
    Form.Port278Click(&Form);
    Form.Port378Click(&Form);
    if (Form.PortOption) Form.PortOptionClick(&Form);
    return Marks;
  }
};

using TWindows = testing::Types<window_testing::Reading, window_testing::Demo>;
TYPED_TEST_SUITE(Window, TWindows);

TYPED_TEST(Window, OpensOnModel345AtPort378BeforeTheFirstTick) {
  const auto& Form = *this->Form;
  EXPECT_EQ(Form.objectName().toStdString(), "Form1");
  EXPECT_EQ(Form.windowTitle(), "Tavrin");
  EXPECT_EQ(this->Travel(), "345\xB0");
  EXPECT_EQ(max186::BaseAddress, 0x378);
  EXPECT_EQ(Form.Timer1->interval(), 100);
  EXPECT_TRUE(this->TimerWasRunning);
  EXPECT_FALSE(Form.Timer1->isSingleShot());
  EXPECT_TRUE(this->Conversions.empty()) << "nothing measured yet";
}

// "Port $378" checked, "KRW 40-360" greyed out, no model entry with a check mark.
TYPED_TEST(Window, HasTheFileAndModelMenus) {
  const auto& Form = *this->Form;
  const QList<QAction*> Menus = Form.MainMenu1->actions();
  ASSERT_EQ(Menus.size(), 2);
  EXPECT_EQ(Menus[0]->menu(), Form.FileItem);
  EXPECT_EQ(Menus[1]->menu(), Form.TavrinItem);
  EXPECT_EQ(Menus[0]->text(), "&Fichier");
  EXPECT_EQ(Menus[1]->text(), "&Rotatif");
  EXPECT_EQ(Form.FileItem->title(), "&Fichier");
  EXPECT_EQ(Form.TavrinItem->title(), "&Rotatif");
  EXPECT_EQ(this->FileEntries(), QStringList({"Port $378 [x]", "Port $278", "-", "&Quitter"}));
  EXPECT_EQ(MenuEntries(*Form.TavrinItem), QStringList({"KRW 40-90", "KRW 40-180", "KRW 40-270",
                                                        "KRW 40-345", "KRW 40-360 (off)"}));
  EXPECT_EQ(Form.N1->objectName(), "N1");
  EXPECT_TRUE(Form.N1->isSeparator());
  EXPECT_EQ(Form.N1->text(), "") << "a separator's text shows as a section title";
  for (const QAction* Model : Form.TavrinItem->actions())
    EXPECT_FALSE(Model->isCheckable()) << Model->text().toStdString();
}

TYPED_TEST(Window, MenuEntriesRunTheirHandlers) {
  auto& Form = *this->Form;
  Form.NKRW90->trigger();
  EXPECT_EQ(this->Travel(), "90\xB0");
  Form.NKRW270->trigger();
  EXPECT_EQ(this->Travel(), "270\xB0");
  Form.Port278->trigger();
  EXPECT_EQ(max186::BaseAddress, 0x278);
  Form.Port378->trigger();
  EXPECT_EQ(max186::BaseAddress, 0x378);
  ASSERT_TRUE(Form.isVisible());
  Form.Quitter1->trigger();
  EXPECT_FALSE(Form.isVisible());
}

// --model: the window starts on that model, its entry checked; the check then follows the menu.
TYPED_TEST(Window, AModelFromTheCommandLineIsCheckedAndTheCheckFollowsTheMenu) {
  auto& Form = *this->Form;
  Form.StartOn(max186::KRW90);
  EXPECT_EQ(this->Travel(), "90\xB0");
  EXPECT_EQ(MenuEntries(*Form.TavrinItem),
            QStringList({"KRW 40-90 [x]", "KRW 40-180", "KRW 40-270", "KRW 40-345",
                         "KRW 40-360 (off)"}));
  Form.NKRW270->trigger();
  EXPECT_EQ(this->Travel(), "270\xB0");
  EXPECT_EQ(MenuEntries(*Form.TavrinItem),
            QStringList({"KRW 40-90", "KRW 40-180", "KRW 40-270 [x]", "KRW 40-345",
                         "KRW 40-360 (off)"}));
}

// From the moment the title says "pas de signal" until the next good reading, every control
// that shows the reading is drawn otherwise; before that moment and after it, as it was.
TYPED_TEST(Window, AStaleReadingIsDrawnDimmedUntilTheNextGoodOne) {
  using namespace std::chrono_literals;
  this->Measure(4000, 2000);
  const auto Live = this->ValuePictures();
  for (int Cycle = 0; Cycle <= 10; ++Cycle) {
    ASSERT_EQ(this->Title(), "Tavrin");
    EXPECT_EQ(this->ValuePictures(), Live) << "nothing changes before the title does";
    this->Measure(0, 2000);
    this->Clock.Advance(100ms);
  }
  this->Measure(0, 2000);
  ASSERT_EQ(this->Title(), "Tavrin \u2014 pas de signal");
  const auto Stale = this->ValuePictures();
  for (size_t Control = 0; Control < Live.size(); ++Control)
    EXPECT_NE(Stale[Control], Live[Control]) << "control " << Control;
  EXPECT_EQ(this->Measure(4000, 2000), this->Shown("172.5"));
  EXPECT_EQ(this->Title(), "Tavrin");
  EXPECT_EQ(this->ValuePictures(), Live);
}

TEST(StaleInk, HalfwayToTheGroundWhateverThePalette) {
  const gdi::TSystemColors Scheme = gdi::DefaultSystemColors();
  EXPECT_EQ(program::StaleInk(0x000000, 0xFFFFFF, Scheme), 0x7F7F7Fu);
  EXPECT_EQ(program::StaleInk(0xFFFFFF, 0x000000, Scheme), 0x7F7F7Fu);  // a dark palette
  EXPECT_EQ(program::StaleInk(0x00FFFF, 0xAAAAAA, Scheme), 0x55D4D4u);  // yellow dots on grey
  EXPECT_EQ(program::StaleInk(gdi::clBtnFace, gdi::clBtnFace, Scheme),
            gdi::ColorToRGB(gdi::clBtnFace, Scheme))
      << "system colours are resolved";
}

// Ctrl+C, typed as a user types it: the reading as shown, with its unit, to the clipboard.
TYPED_TEST(Window, CtrlCCopiesTheReadingWithItsUnit) {
  vcl::SetDecimalSeparator(',');
  this->Measure(4000, 2000);
  this->Form->activateWindow();
  QTest::keyClick(this->Form.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("172,5\u00b0"));
}

TYPED_TEST(Window, PortEntriesMoveTheCheckMark) {
  using TForm = typename TypeParam::TForm;
  auto& Form = *this->Form;
  struct TStep {
    void (TForm::*Handler)(QObject*);
    uint16_t Base;
    bool Port378;
  };
  // Choosing the checked entry again changes nothing.
  for (const TStep Step :
       {TStep{&TForm::Port278Click, 0x278, false}, TStep{&TForm::Port278Click, 0x278, false},
        TStep{&TForm::Port378Click, 0x378, true}, TStep{&TForm::Port378Click, 0x378, true}}) {
    (Form.*Step.Handler)(&Form);
    EXPECT_EQ(max186::BaseAddress, Step.Base);
    EXPECT_EQ(this->FileEntries(),
              QStringList({Step.Port378 ? "Port $378 [x]" : "Port $378",
                           Step.Port378 ? "Port $278" : "Port $278 [x]", "-", "&Quitter"}));
  }
  // Through the menu, where Qt toggles a checkable entry before the handler runs.
  for (QAction* Entry : {Form.Port278, Form.Port378}) {
    QAction* Other = Entry == Form.Port278 ? Form.Port378 : Form.Port278;
    for (int Twice = 0; Twice < 2; ++Twice) {
      Entry->trigger();
      EXPECT_TRUE(Entry->isChecked()) << Entry->text().toStdString();
      EXPECT_FALSE(Other->isChecked()) << Entry->text().toStdString();
    }
  }
  EXPECT_EQ(max186::BaseAddress, 0x378);
}

// Each port entry sets the base address first, then checks itself, then unchecks the other:
// every change of a check mark is recorded with the address in force at that moment.
TYPED_TEST(Window, PortEntriesSetTheAddressThenCheckThenUncheck) {
  using TMark = typename TestFixture::TMark;
  EXPECT_EQ(this->MarksOfPortChoices(), std::vector<TMark>({{0x278, "Port278", true},
                                                            {0x278, "Port378", false},
                                                            {0x378, "Port378", true},
                                                            {0x378, "Port278", false}}));
}

// The simulated sensor is on the port at $378; nothing answers at $278, where every read is the
// floating bus's $FF: channel 1 reads 0 and the cycle changes nothing.
TYPED_TEST(Window, PortChoiceTakesEffectAtTheNextCycle) {
  auto& Form = *this->Form;
  EXPECT_EQ(this->Measure(4000, 2000), this->Shown("172.5"));
  Form.Port278Click(&Form);
  EXPECT_EQ(this->Measure(4000, 1000), this->Shown("172.5"));
  Form.Port378Click(&Form);
  EXPECT_EQ(this->Measure(4000, 1000), this->Shown(" 86.3"));
}

TYPED_TEST(Window, TimerTickRunsOneMeasurement) {
  this->S1 = 4095;
  this->S2 = 2047;
  this->Tick();
  EXPECT_EQ(TypeParam::Angle(*this->Form), this->Shown("172.5"));
  EXPECT_EQ(this->Conversions, std::vector<int>({1, 2}));
}

// A port named on the command line is a third entry after "Port $278", checked; the two entries
// before it switch as they do without it, and the check mark always says which port is read.
TYPED_TEST(Window, APortFromTheCommandLineIsAThirdCheckedEntry) {
  using TMark = typename TestFixture::TMark;
  auto& Form = *this->Form;
  this->SensorAt(0xD010);
  Form.AddPort({max186::TPortChoice::Address, 0xD010, ""});
  EXPECT_EQ(this->FileEntries(),
            QStringList({"Port $378", "Port $278", "Port $D010 [x]", "-", "&Quitter"}));
  EXPECT_EQ(max186::BaseAddress, 0xD010);
  EXPECT_EQ(this->Measure(4000, 2000), this->Shown("172.5"));

  // Through the menu, where Qt toggles a checkable entry before its handler runs.
  Form.Port378->trigger();
  EXPECT_EQ(this->FileEntries(),
            QStringList({"Port $378 [x]", "Port $278", "Port $D010", "-", "&Quitter"}));
  EXPECT_EQ(this->Measure(4000, 1000), this->Shown("172.5")) << "nothing answers at $378 here";
  for (int Twice = 0; Twice < 2; ++Twice) {
    Form.PortOption->trigger();
    EXPECT_EQ(this->FileEntries(),
              QStringList({"Port $378", "Port $278", "Port $D010 [x]", "-", "&Quitter"}));
  }
  EXPECT_EQ(this->Measure(4000, 1000), this->Shown(" 86.3"));

  // Address first, then the chosen entry's check, then the others'.
  EXPECT_EQ(this->MarksOfPortChoices(), std::vector<TMark>({{0x278, "Port278", true},
                                                            {0x278, "PortOption", false},
                                                            {0x378, "Port378", true},
                                                            {0x378, "Port278", false},
                                                            {0xD010, "PortOption", true},
                                                            {0xD010, "Port378", false}}));
}

TYPED_TEST(Window, ADeviceIsCaptionedByItsName) {
  this->Form->AddPort({max186::TPortChoice::ParallelDevice, 0x0, "/dev/parport1"});
  EXPECT_EQ(this->FileEntries(),
            QStringList({"Port $378", "Port $278", "Port /dev/parport1 [x]", "-", "&Quitter"}));
  EXPECT_EQ(max186::BaseAddress, 0);
}

// On the SPI bus no parallel port is read: their entries are greyed out.
TYPED_TEST(Window, ASpiDeviceGreysTheParallelPortsOut) {
  this->Form->AddPort({max186::TPortChoice::SpiDevice, 0, "/dev/spidev0.0"});
  EXPECT_EQ(this->FileEntries(), QStringList({"Port $378 (off)", "Port $278 (off)",
                                              "Port /dev/spidev0.0 [x]", "-", "&Quitter"}));
}

// Desktop colour schemes other than Qt's default: button, window and text colours, and the window
// colour of an inactive window.
struct TDesktopPalette {
  const char* Name;
  QRgb Button;
  QRgb Window;
  QRgb Text;
  QRgb InactiveWindow;
};
constexpr TDesktopPalette DesktopPalettes[] = {
    // Warm greys, with a white active window and a grey inactive one, as qt6ct's "airy" has.
    {"light", 0xFFD6D2CB, 0xFFFFFFFF, 0xFF202020, 0xFFC8C8C8},
    {"dark", 0xFF3C4048, 0xFF2A2D33, 0xFFE8E8E8, 0xFF2A2D33},  // a dark theme's blue-greys
};

// The colours of the one-pixel ring that is Box's outline, within Picture.
std::set<QRgb> RingColours(const QImage& Picture, const QRect& Box) {
  std::set<QRgb> Colours;
  for (int Y = Box.top(); Y <= Box.bottom(); ++Y) {
    for (int X = Box.left(); X <= Box.right(); ++X) {
      const bool OnRing =
          X == Box.left() || X == Box.right() || Y == Box.top() || Y == Box.bottom();
      if (OnRing && Picture.rect().contains(X, Y)) Colours.insert(Picture.pixel(X, Y));
    }
  }
  return Colours;
}

// The application's palette as it was, back at the end of the scope, however it ends.
class TSavedPalette {
 public:
  TSavedPalette() : FPalette(QApplication::palette()) {}
  ~TSavedPalette() {
    QApplication::setPalette(FPalette);
    QCoreApplication::processEvents();
  }
  TSavedPalette(const TSavedPalette&) = delete;
  TSavedPalette& operator=(const TSavedPalette&) = delete;

 private:
  QPalette FPalette;
};

// Every control's background is the form's face: under a light and a dark desktop palette whose
// button colour differs from the window colour (the one Qt paints forms with), each control's
// clBtnFace is that window colour, the ring of pixels just outside each control is that colour,
// and no pixel of the form shows the button colour.
TYPED_TEST(Window, ControlsShowTheFormsFaceUnderAnyPalette) {
  const auto& Form = *this->Form;
  const TSavedPalette Saved;
  for (const TDesktopPalette& Desktop : DesktopPalettes) {
    QPalette Palette(QColor(Desktop.Button), QColor(Desktop.Window));
    Palette.setColor(QPalette::WindowText, QColor(Desktop.Text));
    Palette.setColor(QPalette::Inactive, QPalette::Window, QColor(Desktop.InactiveWindow));
    QApplication::setPalette(Palette);
    QCoreApplication::processEvents();  // Qt hands the new palette on through posted events
    // The colour Qt paints the form with, active or not.
    const QRgb Window = Form.isActiveWindow() ? Desktop.Window : Desktop.InactiveWindow;
    const QImage Client =
        Form.centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QWidget* Control : Form.centralWidget()->template findChildren<QWidget*>()) {
      // The controls drawn by the raster.
      if (!Control->inherits("vcl::TGraphicControl") &&
          !Control->inherits("AnalogMeter::TAnalogMeter") &&
          !Control->inherits("LCD_Lab::TLCDLabel"))
        continue;
      const gdi::TColor Face = gdi::ColorToRGB(gdi::clBtnFace, vcl::WindowColors(*Control));
      EXPECT_EQ(qRgb(Face & 0xFF, Face >> 8 & 0xFF, Face >> 16 & 0xFF), Window)
          << Control->objectName().toStdString() << " under " << Desktop.Name;
      EXPECT_EQ(RingColours(Client, Control->geometry().adjusted(-1, -1, 1, 1)),
                std::set<QRgb>{Window})
          << Control->objectName().toStdString() << " under " << Desktop.Name;
    }
    for (int Y = 0; Y < Client.height(); ++Y) {
      for (int X = 0; X < Client.width(); ++X) {
        ASSERT_NE(Client.pixel(X, Y), Desktop.Button)
            << X << ", " << Y << " under " << Desktop.Name;
      }
    }
  }
}

}  // namespace
