// The display as Qt code uses it: colours and the caption through the property system, a size
// hint that a layout keeps; and both controls in a layout and under a new palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "tests/ClassicPalette.h"
#include "tests/lcd/lcd_testing.h"

namespace {

using LCD_Lab::TLCDLabel;

class LcdQtTest : public ::testing::Test {
 private:
  classic_palette::TClassicDesktop FDesktop;
};

// A form hands a colour property a number or a QColor; both are stored as the colour number.
TEST_F(LcdQtTest, ColourPropertiesTakeNumbersAndQColorsAndReadAsNumbers) {
  struct TColourProperty {
    const char* Name;
    std::uint32_t (TLCDLabel::*Stored)() const;
  };
  const TColourProperty Properties[] = {
      {"BackGround", &TLCDLabel::BackGround},
      {"BorderColor", &TLCDLabel::BorderColor},
      {"PixelOn", &TLCDLabel::PixelOn},
      {"PixelOff", &TLCDLabel::PixelOff},
  };
  for (const TColourProperty& P : Properties) {
    SCOPED_TRACE(P.Name);
    TLCDLabel Label;
    EXPECT_TRUE(Label.setProperty(P.Name, QColor(0x10, 0x20, 0x30, 0)));
    EXPECT_EQ((Label.*P.Stored)(), 0x302010u);
    EXPECT_TRUE(Label.setProperty(P.Name, 0x8000000Fu));
    EXPECT_EQ((Label.*P.Stored)(), gdi::clBtnFace);
    EXPECT_EQ(Label.property(P.Name).toUInt(), gdi::clBtnFace);
  }
}

TEST_F(LcdQtTest, TheCaptionIsWindows1252) {
  TLCDLabel Label;
  Label.setProperty("Caption", QString::fromUtf8("12.5\u00B0"));
  EXPECT_EQ(Label.Caption(), "12.5\xB0");
  EXPECT_EQ(Label.property("Caption").toString(), QString::fromUtf8("12.5\u00B0"));
}

// The hint is what the next paint makes of the counts, before that paint.
TEST_F(LcdQtTest, TheSizeHintFollowsCountsMatrixAndSpacingsAtOnce) {
  TLCDLabel Label;
  EXPECT_EQ(Label.sizeHint(), QSize(138, 32));
  Label.SetNoOfChars(5);
  EXPECT_EQ(Label.sizeHint(), QSize(90, 32));
  Label.SetDotMatrix(LCD_Lab::mat9x12);
  EXPECT_EQ(Label.sizeHint(), QSize(150, 47));
  EXPECT_EQ(Label.minimumSizeHint(), Label.sizeHint());
  EXPECT_EQ(Label.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(Label.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

// A window shrunk as far as it goes keeps the dial at its smallest and the display at its size; the
// display's own resizing moves the layout.
TEST_F(LcdQtTest, ALayoutNeitherSquashesTheDialNorLosesTheDisplay) {
  QWidget Window;
  auto* Layout = new QVBoxLayout(&Window);
  auto* Dial = new AnalogMeter::TAnalogMeter;
  auto* Display = new TLCDLabel;
  Layout->addWidget(Dial);
  Layout->addWidget(Display);
  Window.show();
  Window.resize(1, 1);
  lcd_testing::ProcessEvents();
  EXPECT_GE(Dial->width(), 52);
  EXPECT_GE(Dial->height(), 37);
  EXPECT_EQ(Display->size(), QSize(138, 32));

  Display->SetNoOfChars(12);
  Display->SetTextLines(2);
  lcd_testing::ProcessEvents();
  EXPECT_EQ(Display->size(), QSize(202, 54));
  EXPECT_GE(Window.width(), 202);
  EXPECT_EQ(Display->NoOfChars(), 12);
  EXPECT_EQ(Display->TextLines(), 2);
}

// The system colours follow the application's palette, and both controls redraw with it.
TEST_F(LcdQtTest, APaletteChangeGivesTheDesktopColoursAndRedraws) {
  QWidget Window;
  auto* Layout = new QVBoxLayout(&Window);
  auto* Dial = new AnalogMeter::TAnalogMeter;
  auto* Display = new TLCDLabel;
  Display->SetBorderStyle(LCD_Lab::None);  // its ring is the button face
  Layout->addWidget(Dial);
  Layout->addWidget(Display);
  Window.show();
  lcd_testing::ProcessEvents();

  const QPalette Previous = QApplication::palette();
  QPalette Changed = Previous;
  Changed.setColor(QPalette::Window, QColor(1, 2, 3));  // the face Qt paints forms with
  QApplication::setPalette(Changed);
  lcd_testing::ProcessEvents();
  const gdi::TColor Face = gdi::RGBToDib(0x030201);
  const vcl::TGraphicHost& DialHost = AnalogMeter::TAnalogMeterPrivate::Of(*Dial).Host();
  EXPECT_EQ(gdi::ColorToRGB(gdi::clBtnFace, DialHost.SystemColors()), 0x030201u);
  EXPECT_EQ(Surface(*Dial).ScanLine(5)[5], Face);  // the dial's background, inside its frame
  EXPECT_EQ(Surface(*Display).ScanLine(0)[0], Face);
  QApplication::setPalette(Previous);
}

}  // namespace
