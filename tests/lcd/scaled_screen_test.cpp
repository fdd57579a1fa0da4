// The display on screens with a device-pixel ratio: exact at whole ratios, and between them every
// dot of one size as large on screen as every other and at its own place, whatever device pixels it
// falls on.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ScreenTesting.h"
#include "tests/lcd/lcd_testing.h"

namespace {

using LCD_Lab::TLCDLabel;
using screen_testing::Coverage;
using screen_testing::Render;
using screen_testing::Touched;

TEST(LcdOnScaledScreens, WholeRatiosShowTheSurfaceExactly) {
  const auto Display = lcd_testing::DemoDisplay();
  Display->SetCaption("-12.5");
  for (const int Factor : {1, 2, 3})
    for (const int Offset : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "ratio " << Factor << ", offset " << Offset);
      screen_testing::ExpectReplicated(Render(*Display, Factor, Offset), Surface(*Display),
                                       Factor, Offset);
    }
}

struct TDot {
  int32_t X, Y;  // top left, logical
};

// Every dot black on white, lit or not, so that all of them can be measured.
std::unique_ptr<TLCDLabel> BlackDots(LCD_Lab::TPixelSize Size) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetPixelSize(Size);
  Display->SetBackGround(gdi::clWhite);
  Display->SetPixelOn(gdi::clBlack);
  Display->SetPixelOff(gdi::clBlack);
  Display->Paint();
  return Display;
}

// The top-left corners of the Edge x Edge black squares of the surface.
std::vector<TDot> Dots(const gdi::TBitmap& Surface, int32_t Edge) {
  const auto Black = [&](int32_t X, int32_t Y) {
    return X >= 0 && Y >= 0 && Surface.ScanLine(Y)[X] == gdi::RGBToDib(gdi::clBlack);
  };
  std::vector<TDot> Found;
  for (int32_t Y = 0; Y < Surface.Height(); ++Y)
    for (int32_t X = 0; X < Surface.Width(); ++X)
      if (Black(X, Y) && !Black(X - 1, Y) && !Black(X, Y - 1)) {
        for (int32_t I = 0; I < Edge * Edge; ++I)
          EXPECT_TRUE(Black(X + I % Edge, Y + I / Edge)) << "dot at " << X << ", " << Y;
        Found.push_back({X, Y});
      }
  return Found;
}

// How much of each device column (or row) of Range the ink covers, from the ink summed across the
// dot: the first and last are the fractions of their pixel that the dot's edges leave covered.
std::vector<double> Profile(const QImage& Image, screen_testing::TDeviceRange Along,
                            screen_testing::TDeviceRange Across, double Extent, bool Columns) {
  std::vector<double> Result;
  for (int I = Along.First; I < Along.Last; ++I) {
    double Sum = 0;
    for (int J = Across.First; J < Across.Last; ++J)
      Sum += Coverage(Columns ? Image.pixel(I, J) : Image.pixel(J, I), qRgb(0, 0, 0),
                      qRgb(255, 255, 255));
    Result.push_back(Sum / Extent);
  }
  return Result;
}

// Each dot's ink, summed over the device pixels it touches, is its area at the ratio, and its edges
// lie where the dot's edges fall at the ratio, read from the coverage of the first and last device
// column and row. The tolerances cover rounding alone: each edge is placed to 1/256 of a device
// pixel (area off by at most 4 x 3.5 / 512 = 0.03 at the largest edge here) and each partly covered
// device pixel is rounded to 1/255 (at most 16 of them, 0.03). Showing pixels whole, at 1.5 a 2 x 2
// dot took 3 x 3 device pixels or 2 x 2 and the gaps 1 or 2: areas were off by up to 5 and edges by
// 0.5.
TEST(LcdOnScaledScreens, EveryDotIsAsLargeAsEveryOtherAndInItsPlace) {
  for (const auto Size : {LCD_Lab::pix2x2, LCD_Lab::pix3x3}) {
    const auto Display = BlackDots(Size);
    const int32_t Edge = Size + 2;
    const std::vector<TDot> Found = Dots(Surface(*Display), Edge);
    ASSERT_EQ(Found.size(), 5u * 35u);  // five cells of 5 x 7 dots
    for (const double Ratio : {1.25, 1.5, 1.75})
      for (const int Offset : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "edge " << Edge << ", ratio " << Ratio << ", offset "
                                        << Offset);
        const QImage Image = Render(*Display, Ratio, Offset);
        const double Side = Edge * Ratio;
        for (const TDot& Dot : Found) {
          SCOPED_TRACE(testing::Message() << "dot at " << Dot.X << ", " << Dot.Y);
          const auto Columns = Touched(Dot.X, Dot.X + Edge, Ratio, Offset);
          const auto Rows = Touched(Dot.Y, Dot.Y + Edge, Ratio, Offset);
          const std::vector<double> Across = Profile(Image, Columns, Rows, Side, true);
          const std::vector<double> Down = Profile(Image, Rows, Columns, Side, false);
          double Area = 0;
          for (const double Part : Across) Area += Part * Side;
          ASSERT_NEAR(Area, Side * Side, 0.06);
          ASSERT_NEAR(Columns.First + 1 - Across.front(), (Offset + Dot.X) * Ratio, 0.01);
          ASSERT_NEAR(Columns.Last - 1 + Across.back(), (Offset + Dot.X + Edge) * Ratio, 0.01);
          ASSERT_NEAR(Rows.First + 1 - Down.front(), (Offset + Dot.Y) * Ratio, 0.01);
          ASSERT_NEAR(Rows.Last - 1 + Down.back(), (Offset + Dot.Y + Edge) * Ratio, 0.01);
        }
      }
  }
}

}  // namespace
