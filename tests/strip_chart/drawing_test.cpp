// The chart's pixels: a short series drawn exactly, scrolling equal to drawing afresh, the extremes'
// marks, and whole redraws only when something besides the readings changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/strip_chart/ChartPicture.h"
#include "tests/gdi/RasterTesting.h"

namespace StripChart {
namespace {

constexpr int64_t kStart = 1'700'000'000'000;  // a whole number of seconds

struct TReadingAt {
  int64_t Msecs;
  std::optional<double> Value;
};

// Plain colours that the raster tests' pictures name: white plot, black trace.
TChartColors TestColors() {
  TChartColors Colors;
  Colors.Face = gdi::clSilver;
  Colors.Text = gdi::clBlack;
  Colors.Frame = gdi::clGray;
  Colors.Plot = gdi::clWhite;
  Colors.Grid = gdi::clYellow;
  Colors.Trace = gdi::clBlack;
  Colors.Marks = gdi::clRed;
  return Colors;
}

TChartSettings Bare(int64_t SpanMs, double Min, double Max) {
  TChartSettings Settings;
  Settings.SpanMs = SpanMs;
  Settings.Min = Min;
  Settings.Max = Max;
  Settings.ShowGrid = false;
  Settings.ShowLabels = false;
  Settings.ShowTime = false;
  Settings.ShowExtremes = false;
  return Settings;
}

TEST(ChartDrawing, ShortSeriesWithAGap) {
  // A 10 x 7 picture: the frame around an 8 x 5 plot, a column a second, rows for 0 (bottom) to 4.
  TChartPicture Chart;
  Chart.Configure(10, 7, Bare(8'000, 0, 4), TestColors());
  ASSERT_EQ(Chart.Plot().Width(), 8);
  ASSERT_EQ(Chart.Plot().Height(), 5);
  const TReadingAt Series[] = {
      {kStart + 500, 0.0},           // x0
      {kStart + 1'500, 1.0},         // x1, joined diagonally
      {kStart + 2'500, 2.0},         // x2
      {kStart + 3'500, std::nullopt},  // x3: the gap, left empty and not crossed
      {kStart + 4'500, 4.0},         // x4: not joined to x2
      {kStart + 5'200, 4.0},         // x5: from 4 ...
      {kStart + 5'700, 2.0},         // ... down to 2 in the same column
      {kStart + 7'500, 2.0},         // x7: joined from x5's last value across the empty x6
  };
  for (const TReadingAt& Reading : Series) Chart.Append(Reading.Msecs, Reading.Value);
  const std::vector<std::string> Expected = {
      "....##..",
      ".....#..",
      "..#..###",
      ".#......",
      "#.......",
  };
  gdi::TBitmap Plot;
  Plot.SetSize(8, 5);
  gdi::BitBlt(Plot.Canvas(), 0, 0, 8, 5, Chart.Picture().Canvas(), 1, 1);
  EXPECT_EQ(gdi::testing::Picture(Plot), Expected);
  // The frame in its colour around it.
  EXPECT_EQ(Chart.Picture().Canvas().Pixels(0, 0), gdi::clGray);
  EXPECT_EQ(Chart.Picture().Canvas().Pixels(9, 6), gdi::clGray);
  EXPECT_EQ(Chart.Picture().Canvas().Pixels(1, 5), gdi::clBlack);  // x0's reading
}

// Whether two bitmaps hold the same pixels; the first difference is reported.
::testing::AssertionResult SamePixels(const gdi::TBitmap& A, const gdi::TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return ::testing::AssertionFailure() << "sizes differ";
  for (int32_t Y = 0; Y < A.Height(); ++Y)
    for (int32_t X = 0; X < A.Width(); ++X)
      if (A.ScanLine(Y)[X] != B.ScanLine(Y)[X])
        return ::testing::AssertionFailure() << "first difference at " << X << ", " << Y << ": "
                                             << std::hex << A.ScanLine(Y)[X] << " against "
                                             << B.ScanLine(Y)[X];
  return ::testing::AssertionSuccess();
}

TEST(ChartDrawing, ScrollingEqualsDrawingAfresh) {
  // Readings closer than a column and further apart than several, steep and flat, gaps alone and
  // in runs, a jump past the whole span: after each one the scrolled picture is the picture of
  // the same history drawn from nothing.
  TChartSettings Settings;  // grid, labels, time and extremes all shown
  Settings.SpanMs = 20'000;
  Settings.Min = -10;
  Settings.Max = 110;
  const int32_t Width = 160, Height = 90;
  TChartPicture Scrolled;
  Scrolled.Configure(Width, Height, Settings, TestColors());
  std::vector<TReadingAt> Series;
  int64_t Time = kStart;
  uint32_t Noise = 12345;
  for (int32_t I = 0; I < 400; ++I) {
    Noise = Noise * 1103515245 + 12345;
    // Steps of 7 ms to a second and a half; now and then a long silence.
    Time += 7 + (Noise >> 8) % 1500 + (I % 97 == 96 ? 25'000 : 0);
    const bool Gap = (Noise >> 20) % 9 == 0 || (I >= 200 && I < 210);
    Series.push_back({Time, Gap ? std::nullopt
                                : std::optional<double>(static_cast<double>((Noise >> 12) % 140) - 20)});
    Scrolled.Append(Series.back().Msecs, Series.back().Value);
    if (I % 7 != 0 && I < 390) continue;  // afresh every few readings, and after each of the last
    // The same readings, then the whole chart drawn from its history (as new colours do).
    TChartPicture Afresh;
    Afresh.Configure(Width, Height, Settings, {});
    for (const TReadingAt& Reading : Series) Afresh.Append(Reading.Msecs, Reading.Value);
    Afresh.Configure(Width, Height, Settings, TestColors());
    ASSERT_TRUE(SamePixels(Scrolled.Picture(), Afresh.Picture())) << "after reading " << I;
  }
  // The first configuration and the first reading only; the long jumps scroll.
  EXPECT_EQ(Scrolled.PlotRedraws(), 2);
}

TEST(ChartDrawing, ExtremesAreMarkedAndWritten) {
  TChartSettings Settings = Bare(60'000, 0, 100);
  Settings.ShowExtremes = true;
  TChartPicture Chart;
  Chart.Configure(122, 62, Settings, TestColors());  // a 120 x 60 plot, a column each half second
  const int32_t Rows = Chart.Plot().Height();
  for (int32_t I = 0; I < 120; ++I)
    Chart.Append(kStart + I * 500, I == 30 ? 60.0 : I == 90 ? 30.0 : 50.0);
  const gdi::TCanvas& Picture = Chart.Picture().Canvas();
  const gdi::TRect Plot = Chart.Layout().Plot;
  const auto MarkedAt = [&](int32_t Column, double Value) {
    const int32_t X = Plot.Left + Column, Y = Plot.Top + RowOf(Value, 0, 100, Rows);
    // The ring around the point: its right, top and bottom pixels in the marks' colour.
    return Picture.Pixels(X + 2, Y) == gdi::clRed &&
           Picture.Pixels(X, Y - 2) == gdi::clRed && Picture.Pixels(X, Y + 2) == gdi::clRed;
  };
  EXPECT_TRUE(MarkedAt(30, 60));
  EXPECT_TRUE(MarkedAt(90, 30));
  EXPECT_FALSE(MarkedAt(60, 50));

  // The values are written beside their marks: above and right of the highest, below the lowest.
  const auto WrittenAt = [&](const std::string& Text, int32_t X, int32_t Y) {
    gdi::TBitmap Expected;
    Expected.SetSize(Picture.Bitmap().Width(), Picture.Bitmap().Height());
    Expected.Canvas().Font().SetColor(gdi::clRed);
    Expected.Canvas().Brush().SetColor(gdi::clWhite);
    const int32_t W = Expected.Canvas().TextWidth(Text), H = Expected.Canvas().TextHeight(Text);
    Expected.Canvas().TextOut(X, Y, Text);
    for (int32_t Row = Y; Row < Y + H; ++Row)
      for (int32_t Col = X; Col < X + W; ++Col)
        if (Expected.Canvas().Pixels(Col, Row) != Picture.Pixels(Col, Row)) return false;
    return true;
  };
  const int32_t TextHeight = gdi::TBitmap().Canvas().TextHeight("0");
  const int32_t HighY = Plot.Top + RowOf(60, 0, 100, Rows);
  const int32_t LowY = Plot.Top + RowOf(30, 0, 100, Rows);
  // Steps of 50: one decimal more than the labels' none.
  EXPECT_TRUE(WrittenAt("60.0", Plot.Left + 30 + 4, HighY - TextHeight));
  EXPECT_TRUE(WrittenAt("30.0", Plot.Left + 90 + 4, LowY + 1));

  // Once the highest has scrolled out of the span, the next highest is marked in its place.
  for (int32_t I = 120; I < 152; ++I) Chart.Append(kStart + I * 500, 50.0);
  EXPECT_TRUE(MarkedAt(0, 50));  // the leftmost of the equal highest values
  EXPECT_TRUE(MarkedAt(90 - 32, 30));
}

TEST(ChartDrawing, OnlyAChangeBesidesTheReadingsRedrawsTheWhole) {
  TChartPicture Chart;
  const TChartSettings Settings;
  Chart.Configure(300, 100, Settings, TestColors());
  for (int32_t I = 0; I < 1000; ++I) Chart.Append(kStart + I * 100, I % 360);
  Chart.Configure(300, 100, Settings, TestColors());
  EXPECT_EQ(Chart.PlotRedraws(), 2);  // the first configuration and the first reading
  TChartSettings Longer = Settings;
  Longer.SpanMs = 3'600'000;
  Chart.Configure(300, 100, Longer, TestColors());  // a new span
  Chart.Configure(320, 100, Longer, TestColors());  // a new size
  TChartColors Dark = TestColors();
  Dark.Plot = gdi::clBlack;
  Chart.Configure(320, 100, Longer, Dark);  // new colours
  EXPECT_EQ(Chart.PlotRedraws(), 5);
  // The readings survive the changes: the newest is still at the right edge.
  EXPECT_EQ(Chart.History().NewestTime(), kStart + 999 * 100);
  EXPECT_EQ(Chart.History().Highest()->Value, 359);
}

}  // namespace
}  // namespace StripChart
