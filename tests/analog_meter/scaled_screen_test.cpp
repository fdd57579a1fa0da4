// The dial on screens with a device-pixel ratio: exact at whole ratios, and between them every line
// as wide on screen as its width in pixels says, whatever device pixels it falls on.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/ScreenTesting.h"
#include "tests/analog_meter/MeterTesting.h"

namespace {

using meter_testing::MeterTest;
using meter_testing::Private;
using meter_testing::TAnalogMeter;
using screen_testing::Coverage;
using screen_testing::Render;
using screen_testing::Touched;

using DialOnScaledScreens = MeterTest;

// The demonstration's dial, with a caption and the value written under it.
TEST_F(DialOnScaledScreens, WholeRatiosShowTheSurfaceExactly) {
  TAnalogMeter Dial;
  Dial.setGeometry(0, 0, 130, 130);
  Dial.SetCaption("345\xB0");
  Dial.SetShowValue(true);
  Dial.SetValue(37);
  for (const int Factor : {1, 2, 3})
    for (const int Offset : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "ratio " << Factor << ", offset " << Offset);
      screen_testing::ExpectReplicated(Render(Dial, Factor, Offset), Surface(Dial), Factor,
                                       Offset);
    }
}

// A straight stretch of a line across a window of the surface: Length rows (or columns) from First
// in which the window holds the line's Width ink pixels, in one run from Start, and paper
// elsewhere.
struct TStretch {
  int32_t First, Length, Start, Width;
};

// The stretches of lines running down (Down) or across through the window [From, To) of the
// surface.
std::vector<TStretch> Stretches(const gdi::TBitmap& Surface, bool Down, int32_t From, int32_t To,
                                gdi::TColor Ink, gdi::TColor Paper) {
  const int32_t Count = Down ? Surface.Height() : Surface.Width();
  const auto At = [&](int32_t Along, int32_t Across) {
    return Down ? Surface.ScanLine(Along)[Across] : Surface.ScanLine(Across)[Along];
  };
  std::vector<TStretch> Found;
  for (int32_t Along = 0; Along < Count; ++Along) {
    int32_t Start = -1, Width = 0;
    bool Clean = true;
    for (int32_t Across = From; Across < To && Clean; ++Across) {
      const gdi::TDibPixel Pixel = At(Along, Across);
      if (Pixel == gdi::RGBToDib(Ink)) {
        if (Start < 0) Start = Across;
        Clean = Start + Width == Across;  // one run
        ++Width;
      } else {
        Clean = Pixel == gdi::RGBToDib(Paper);
      }
    }
    if (!Clean || Width == 0) continue;
    if (!Found.empty()) {
      TStretch& Last = Found.back();
      if (Last.First + Last.Length == Along && Last.Start == Start && Last.Width == Width) {
        ++Last.Length;
        continue;
      }
    }
    Found.push_back({Along, 1, Start, Width});
  }
  return Found;
}

// Along every straight stretch of the needle (2 pixels wide) and of the ticks (1 pixel wide), each
// device row (or column) carries the line's width at the ratio. With the scale over 180 degrees, a
// needle pointing up or left and ticks left, right and on top run straight down or across the
// dial's axes. The tolerance covers rounding alone: each edge placed to 1/256 of a device pixel
// (0.008 for two edges) and at most 4 partly covered device pixels each rounded to 1/255 (0.008).
// Showing pixels whole, at 1.5 a 1-pixel tick was 1 or 2 device pixels wide: off by 0.5.
TEST_F(DialOnScaledScreens, EveryLineIsAsWideAsItsPixelsSay) {
  std::set<std::pair<bool, int32_t>> Measured;  // direction (down) and width
  for (const int32_t Value : {50, 0}) {  // needle up, needle left
    TAnalogMeter Dial;
    Dial.setGeometry(0, 0, 130, 130);
    Dial.SetCaption("");
    Dial.SetShowValue(false);
    Dial.SetAngularRange(180);
    Dial.SetValue(Value);
    Render(Dial, 1, 0);  // a paint message composes the picture
    const gdi::TColor Ink = gdi::ColorToRGB(Dial.TickColor());
    const gdi::TColor Paper = gdi::ColorToRGB(Dial.Color());
    const QRgb InkPixel = 0xFF000000u | gdi::RGBToDib(Ink);
    const QRgb PaperPixel = 0xFF000000u | gdi::RGBToDib(Paper);
    for (const bool Down : {true, false}) {
      // A window 16 pixels wide across the dial's vertical (or horizontal) axis.
      const int32_t Centre = Down ? Private(Dial).CenterX() : Private(Dial).CenterY();
      const std::vector<TStretch> Found =
          Stretches(Surface(Dial), Down, Centre - 8, Centre + 8, Ink, Paper);
      for (const double Ratio : {1.25, 1.5, 1.75})
        for (const int Offset : {0, 1}) {
          SCOPED_TRACE(testing::Message() << "value " << Value << (Down ? ", down" : ", across")
                                          << ", ratio " << Ratio << ", offset " << Offset);
          const QImage Image = Render(Dial, Ratio, Offset);
          const auto Across = Touched(Centre - 8, Centre + 8, Ratio, Offset);
          for (const TStretch& S : Found) {
            if (S.Length < 4) continue;
            Measured.insert({Down, S.Width});
            // The device rows (columns) lying wholly on the stretch, one pixel in from its ends.
            const auto Along = Touched(S.First + 1, S.First + S.Length - 1, Ratio, Offset);
            for (int D = Along.First + 1; D < Along.Last - 1; ++D) {
              double Width = 0;
              for (int A = Across.First; A < Across.Last; ++A)
                Width += Coverage(Down ? Image.pixel(A, D) : Image.pixel(D, A), InkPixel,
                                  PaperPixel);
              ASSERT_NEAR(Width, S.Width * Ratio, 0.02) << "stretch from " << S.First << ", at "
                                                        << D;
            }
          }
        }
    }
  }
  const std::set<std::pair<bool, int32_t>> Expected = {
      {true, 1}, {true, 2}, {false, 1}, {false, 2}};
  EXPECT_EQ(Measured, Expected);
}

}  // namespace
