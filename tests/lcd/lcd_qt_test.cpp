// The display as Qt code uses it: colours as QColor, the caption as a QString, a size hint that a
// layout keeps; and both controls in a layout and under a new palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/analog_meter/AnalogMeter.h"
#include "tests/ClassicPalette.h"
#include "tests/lcd/lcd_testing.h"

namespace {

using LCD_Lab::TLCDLabel;

class LcdQtTest : public ::testing::Test {
 private:
  classic_palette::TClassicDesktop FDesktop;
};

TEST_F(LcdQtTest, ColoursReadAsTheirScreenColourAndAreSetAsPlainColours) {
  struct TColourProperty {
    const char* Name;
    QColor (TLCDLabel::*Read)() const;
    void (TLCDLabel::*Write)(const QColor&);
    gdi::TColor (TLCDLabel::*Stored)() const;
  };
  const TColourProperty Properties[] = {
      {"BackGround", &TLCDLabel::backGround, &TLCDLabel::setBackGround, &TLCDLabel::BackGround},
      {"BorderColor", &TLCDLabel::borderColor, &TLCDLabel::setBorderColor, &TLCDLabel::BorderColor},
      {"PixelOn", &TLCDLabel::pixelOn, &TLCDLabel::setPixelOn, &TLCDLabel::PixelOn},
      {"PixelOff", &TLCDLabel::pixelOff, &TLCDLabel::setPixelOff, &TLCDLabel::PixelOff},
  };
  for (const TColourProperty& P : Properties) {
    SCOPED_TRACE(P.Name);
    TLCDLabel Label;
    (Label.*P.Write)(QColor(0x10, 0x20, 0x30, 0));
    EXPECT_EQ((Label.*P.Stored)(), 0x302010u);
    EXPECT_EQ((Label.*P.Read)(), QColor(0x10, 0x20, 0x30));
  }
}

TEST_F(LcdQtTest, TheCaptionIsWindows1252) {
  TLCDLabel Label;
  Label.setCaption(QString::fromUtf8("12.5\u00B0"));
  EXPECT_EQ(Label.Caption(), "12.5\xB0");
  EXPECT_EQ(Label.caption(), QString::fromUtf8("12.5\u00B0"));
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
  EXPECT_EQ(gdi::ColorToRGB(gdi::clBtnFace, Dial->SystemColors()), 0x030201u);
  EXPECT_EQ(Dial->Surface().ScanLine(5)[5], Face);  // the dial's background, inside its frame
  EXPECT_EQ(Display->Surface().ScanLine(0)[0], Face);
  QApplication::setPalette(Previous);
}

}  // namespace
