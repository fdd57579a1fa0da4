// What the meter puts on screen, read back pixel by pixel.
#include <QImage>
#include <algorithm>
#include <cmath>

#include "tests/analog_meter/MeterTesting.h"

namespace {

using namespace meter_testing;
using AnalogMeter::EllipseX;
using AnalogMeter::EllipseY;

using DrawingTest = MeterTest;

gdi::TColor At(const TAnalogMeter& Meter, int32_t X, int32_t Y) {
  return Surface(Meter).Canvas().Pixels(X, Y);
}

// True when a pixel of the Size x Size block at (X, Y) has the colour: a thin diagonal line can cross
// a sampled path between two of its pixels.
bool Near(const TAnalogMeter& Meter, int32_t X, int32_t Y, gdi::TColor Color, int32_t Size = 2) {
  for (int32_t DY = 0; DY < Size; ++DY)
    for (int32_t DX = 0; DX < Size; ++DX)
      if (At(Meter, X + DX, Y + DY) == Color) return true;
  return false;
}

gdi::TPoint PointAt(const TAnalogMeter& Meter, gdi::TPoint Radii, float Angle) {
  return {Private(Meter).CenterX() + EllipseX(Radii, Angle), Private(Meter).CenterY() + EllipseY(Radii, Angle)};
}

struct ColorRun {
  gdi::TColor Color;
  float First, Last;
  float Middle() const { return (First + Last) / 2; }
};

// The colours met walking clockwise along the ellipse Radii from angle From to To, as runs.
std::vector<ColorRun> Walk(const TAnalogMeter& Meter, gdi::TPoint Radii, float From, float To) {
  std::vector<ColorRun> Runs;
  for (float A = From; A <= To; A += 0.25f) {
    const gdi::TPoint P = PointAt(Meter, Radii, A);
    const gdi::TColor Color = At(Meter, P.X, P.Y);
    if (Runs.empty() || Runs.back().Color != Color)
      Runs.push_back({Color, A, A});
    else
      Runs.back().Last = A;
  }
  return Runs;
}

// Middles of the runs of one colour along the walk, sampling 2 x 2 blocks.
std::vector<float> Crossings(const TAnalogMeter& Meter, gdi::TPoint Radii, float From, float To,
                             gdi::TColor Color) {
  std::vector<float> Middles;
  bool Inside = false;
  float First = 0;
  for (float A = From; A <= To + 0.125f; A += 0.25f) {
    const gdi::TPoint P = PointAt(Meter, Radii, A);
    const bool Hit = A <= To && Near(Meter, P.X, P.Y, Color);
    if (Hit && !Inside) First = A;
    if (!Hit && Inside) Middles.push_back((First + A - 0.25f) / 2);
    Inside = Hit;
  }
  return Middles;
}

gdi::TPoint BandMiddle(const TAnalogMeter& Meter) {
  return {(Private(Meter).OuterRadii().X + Private(Meter).InnerRadii().X) / 2,
          (Private(Meter).OuterRadii().Y + Private(Meter).InnerRadii().Y) / 2};
}

std::vector<gdi::TColor> Colors(const std::vector<ColorRun>& Runs) {
  std::vector<gdi::TColor> Result;
  for (const ColorRun& R : Runs) Result.push_back(R.Color);
  return Result;
}

// The demonstration's dial.
void MakeDemonstrationDial(TAnalogMeter& Meter) {
  Meter.resize(130, Meter.height());
  Meter.resize(Meter.width(), 130);
  Meter.SetAngularRange(345);
  Meter.SetMax(3450);
  Meter.SetLowZone(0);
  Meter.SetHighZone(100);
  Meter.SetCaption("345\xB0");
  Meter.SetShowValue(false);
  Meter.SetShowFrame(false);
}

TEST_F(DrawingTest, TheBandShowsTheThreeZonesFromStartToEnd) {
  TAnalogMeter Meter;
  PaintMessage(Meter);
  const float Start = Private(Meter).StartAngle();
  const std::vector<ColorRun> Runs = Walk(Meter, BandMiddle(Meter), Start + 4, 360 - Start - 4);
  const gdi::TColor Outline = Screen(gdi::clBtnShadow);
  ASSERT_EQ(Colors(Runs), (std::vector<gdi::TColor>{Screen(gdi::clYellow), Outline,
                                                    Screen(gdi::cl3DLight), Outline,
                                                    Screen(gdi::clRed)}));
  // The separators lie on the thresholds' angles, 72 and 288 degrees.
  EXPECT_NEAR(Runs[1].Middle(), Private(Meter).ValueToAngle(10), 1.0);
  EXPECT_NEAR(Runs[3].Middle(), Private(Meter).ValueToAngle(90), 1.0);
  // Outside the scale's ends there is no band.
  const gdi::TPoint Gap = PointAt(Meter, BandMiddle(Meter), 0);
  EXPECT_EQ(At(Meter, Gap.X, Gap.Y), Screen(Meter.Color()));
  // Inside the scale arc the dial is blank.
  const gdi::TPoint Inside = PointAt(Meter, {Private(Meter).InnerRadii().X - 3, Private(Meter).InnerRadii().Y - 3}, 100);
  EXPECT_EQ(At(Meter, Inside.X, Inside.Y), Screen(Meter.Color()));
}

TEST_F(DrawingTest, ZonesFollowTheThresholdsAndEmptyZonesAreLeftOut) {
  TAnalogMeter Meter;
  Meter.SetLowZone(0);
  Meter.SetHighZone(40);
  PaintMessage(Meter);
  const float Start = Private(Meter).StartAngle();
  std::vector<ColorRun> Runs = Walk(Meter, BandMiddle(Meter), Start + 4, 360 - Start - 4);
  const gdi::TColor Outline = Screen(gdi::clBtnShadow);
  ASSERT_EQ(Colors(Runs), (std::vector<gdi::TColor>{Screen(gdi::cl3DLight), Outline,
                                                    Screen(gdi::clRed)}));
  EXPECT_NEAR(Runs[1].Middle(), Private(Meter).ValueToAngle(40), 1.0);

  // Equal thresholds leave no OK zone: one separator between low and high.
  Meter.SetLowZone(60);
  PaintMessage(Meter);
  Runs = Walk(Meter, BandMiddle(Meter), Start + 4, 360 - Start - 4);
  ASSERT_EQ(Colors(Runs), (std::vector<gdi::TColor>{Screen(gdi::clYellow), Outline,
                                                    Screen(gdi::clRed)}));
  EXPECT_NEAR(Runs[1].Middle(), Private(Meter).ValueToAngle(60), 1.0);

  TAnalogMeter Demo;
  MakeDemonstrationDial(Demo);
  PaintMessage(Demo);
  const float DemoStart = Private(Demo).StartAngle();
  EXPECT_EQ(Colors(Walk(Demo, BandMiddle(Demo), DemoStart + 4, 360 - DemoStart - 4)),
            std::vector<gdi::TColor>{Screen(gdi::cl3DLight)});
}

TEST_F(DrawingTest, AFullCircleScaleStartsAndEndsAtTheBottom) {
  TAnalogMeter Meter;
  Meter.SetAngularRange(360);
  Meter.SetShowTicks(false);  // the ticks at Min and Max would cover the bottom of the arc
  PaintMessage(Meter);
  const gdi::TColor Outline = Screen(gdi::clBtnShadow);
  const std::vector<ColorRun> Runs = Walk(Meter, BandMiddle(Meter), 4, 356);
  EXPECT_EQ(Colors(Runs), (std::vector<gdi::TColor>{Screen(gdi::clYellow), Outline,
                                                    Screen(gdi::cl3DLight), Outline,
                                                    Screen(gdi::clRed)}));
  // The scale arc is the whole inner ellipse, its bottom included.
  const int32_t Bottom = Private(Meter).CenterY() + Private(Meter).InnerRadii().Y;
  EXPECT_TRUE(At(Meter, Private(Meter).CenterX(), Bottom) == Outline ||
              At(Meter, Private(Meter).CenterX(), Bottom - 1) == Outline);
}

TEST_F(DrawingTest, OutlinesAreLightOnlyOnTheShadowColourItself) {
  struct Case {
    gdi::TColor Background, Outline;
  };
  // clGray looks like the button shadow but is another colour value.
  for (const Case C : {Case{gdi::clBtnShadow, gdi::cl3DLight}, Case{gdi::clGray, gdi::clBtnShadow},
                       Case{gdi::clWhite, gdi::clBtnShadow}}) {
    TAnalogMeter Meter;
    Meter.SetColor(C.Background);
    Meter.SetOKZoneColor(gdi::clLime);
    Meter.SetShowTicks(false);
    PaintMessage(Meter);
    // Down the axis from the top: background, outer outline, band, scale arc, blank dial.
    std::vector<gdi::TColor> Column;
    for (int32_t Y = 1; Y < Private(Meter).CenterY() - Private(Meter).InnerRadii().Y + 4; ++Y) {
      const gdi::TColor Pixel = At(Meter, Private(Meter).CenterX(), Y);
      if (Column.empty() || Column.back() != Pixel) Column.push_back(Pixel);
    }
    const gdi::TColor Back = Screen(C.Background);
    const gdi::TColor Line = Screen(C.Outline);
    std::vector<gdi::TColor> Expected = {Back, Line, Screen(gdi::clLime), Line, Back};
    // An outline that matches the background merges with it.
    if (Line == Back) Expected = {Back, Screen(gdi::clLime), Back};
    EXPECT_EQ(Column, Expected) << std::hex << C.Background;
  }
}

struct TickCase {
  int32_t Count;
  bool Shown;
  int32_t Expected;  // tick crossings, the needle's included
};

TEST_F(DrawingTest, TicksRunEvenlyFromMinToMax) {
  for (const TickCase Case : {TickCase{11, true, 12}, TickCase{2, true, 3}, TickCase{1, true, 1},
                              TickCase{0, true, 1}, TickCase{11, false, 1}}) {
    TAnalogMeter Meter;
    Meter.SetTickCount(Case.Count);
    Meter.SetShowTicks(Case.Shown);
    Meter.SetValue(55);  // the needle between two ticks
    PaintMessage(Meter);
    const int32_t Length = (Meter.width() + Meter.height()) / 35;
    const gdi::TPoint Radii = {Private(Meter).InnerRadii().X - Length / 2,
                               Private(Meter).InnerRadii().Y - Length / 2};
    const float Start = Private(Meter).StartAngle();
    const std::vector<float> Found =
        Crossings(Meter, Radii, Start - 10, 360 - Start + 10, Screen(gdi::clBlack));
    ASSERT_EQ(static_cast<int32_t>(Found.size()), Case.Expected)
        << Case.Count << (Case.Shown ? " shown" : " hidden");
    std::vector<float> Expected = {Private(Meter).ValueToAngle(55)};
    for (int32_t I = 0; Case.Shown && Case.Count > 1 && I < Case.Count; ++I)
      Expected.push_back(Private(Meter).ValueToAngle(100.0f * I / (Case.Count - 1)));
    std::sort(Expected.begin(), Expected.end());
    for (size_t I = 0; I < Found.size(); ++I) EXPECT_NEAR(Found[I], Expected[I], 2.5) << I;
  }
}

// Ticks far denser than the dial's pixels fall in runs on the same two points; the dial draws each
// run once, and shows exactly the lines that drawing every tick gives. Twenty million ticks return.
TEST_F(DrawingTest, DenseTicksShowTheLinesOfEveryTick) {
  auto Make = [](TAnalogMeter& Meter, int32_t Count, bool Ticks) {
    Meter.SetMax(Count);
    Meter.SetTickCount(Count);
    Meter.SetShowTicks(Ticks);
    Meter.SetCaption("");
    Meter.SetShowValue(false);
    Meter.SetShowFrame(false);
    PaintMessage(Meter);
  };
  TAnalogMeter Dense, Bare;
  Make(Dense, 5000, true);
  Make(Bare, 5000, false);
  // Every tick drawn one by one over the dial without ticks; the needle under them has their
  // colour.
  gdi::TBitmap Expected;
  Expected.SetSize(Bare.width(), Bare.height());
  gdi::BitBlt(Expected.Canvas(), 0, 0, Bare.width(), Bare.height(), Private(Bare).DialBitmap().Canvas(), 0,
              0);
  const int32_t Length = (Bare.width() + Bare.height()) / 35;
  const gdi::TPoint Outer = Private(Bare).InnerRadii();
  const gdi::TPoint Inner = {Outer.X - Length, Outer.Y - Length};
  for (int32_t I = 0; I < 5000; ++I) {
    const float A =
        Private(Bare).ValueToAngle(static_cast<float>(static_cast<long double>(I) * 5000 / 4999));
    Expected.Canvas().MoveTo(Private(Bare).CenterX() + AnalogMeter::EllipseX(Outer, A),
                             Private(Bare).CenterY() + AnalogMeter::EllipseY(Outer, A));
    Expected.Canvas().LineTo(Private(Bare).CenterX() + AnalogMeter::EllipseX(Inner, A),
                             Private(Bare).CenterY() + AnalogMeter::EllipseY(Inner, A));
  }
  EXPECT_TRUE(Private(Dense).DialBitmap().Bits() == Expected.Bits());

  TAnalogMeter Huge;
  Make(Huge, 20000000, true);
  EXPECT_EQ(Huge.TickCount(), 20000000);
}

TEST_F(DrawingTest, TheNeedlePointsAtTheValue) {
  struct Case {
    int32_t Value;
    float Angle, Opposite;
  };
  // Min is down-left, the middle straight up, Max down-right.
  for (const Case C : {Case{0, 45, 315}, Case{50, 180, 0}, Case{100, 315, 45}}) {
    TAnalogMeter Meter;
    Meter.SetTickColor(gdi::clBlue);
    Meter.SetShowTicks(false);
    Meter.SetValue(C.Value);
    PaintMessage(Meter);
    EXPECT_EQ(Private(Meter).ValueToAngle(C.Value), C.Angle);
    const gdi::TPoint Radii = {(Private(Meter).InnerRadii().X - 3) * 3 / 5,
                               (Private(Meter).InnerRadii().Y - 3) * 3 / 5};
    const gdi::TPoint On = PointAt(Meter, Radii, C.Angle);
    const gdi::TPoint Off = PointAt(Meter, Radii, C.Opposite);
    EXPECT_TRUE(Near(Meter, On.X - 1, On.Y - 1, Screen(gdi::clBlue), 3)) << C.Value;
    EXPECT_FALSE(Near(Meter, Off.X - 1, Off.Y - 1, Screen(gdi::clBlue), 3)) << C.Value;
    // The needle stops short of the scale arc.
    const gdi::TPoint Beyond = PointAt(Meter, Private(Meter).InnerRadii(), C.Angle);
    EXPECT_FALSE(Near(Meter, Beyond.X, Beyond.Y, Screen(gdi::clBlue), 1)) << C.Value;
  }
}

TEST_F(DrawingTest, AnEmptyRangeDrawsEverythingAtTheStartOfTheScale) {
  TAnalogMeter Meter;
  Meter.SetTickColor(gdi::clBlue);
  Meter.SetMax(0);  // the 11 ticks stay
  PaintMessage(Meter);
  const gdi::TPoint Radii = {(Private(Meter).InnerRadii().X - 3) * 3 / 5,
                             (Private(Meter).InnerRadii().Y - 3) * 3 / 5};
  const gdi::TPoint On = PointAt(Meter, Radii, Private(Meter).StartAngle());
  EXPECT_TRUE(Near(Meter, On.X - 1, On.Y - 1, Screen(gdi::clBlue), 3));
  const int32_t Length = (Meter.width() + Meter.height()) / 35;
  const gdi::TPoint Ticks = {Private(Meter).InnerRadii().X - Length / 2, Private(Meter).InnerRadii().Y - Length / 2};
  const std::vector<float> Found = Crossings(Meter, Ticks, 0, 360, Screen(gdi::clBlue));
  ASSERT_EQ(Found.size(), 1u);
  EXPECT_NEAR(Found[0], Private(Meter).StartAngle(), 2.5);
}

TEST_F(DrawingTest, TheHubTakesTheColourOfTheValuesZone) {
  struct Case {
    int32_t Value;
    gdi::TColor Hub;
  };
  // On the low threshold the hub is low; on the high one it is high.
  for (const Case C : {Case{0, gdi::clYellow}, Case{10, gdi::clYellow}, Case{11, gdi::cl3DLight},
                       Case{89, gdi::cl3DLight}, Case{90, gdi::clRed}, Case{100, gdi::clRed}}) {
    TAnalogMeter Meter;
    Meter.SetValue(C.Value);
    PaintMessage(Meter);
    const int32_t Cx = Private(Meter).CenterX();
    const int32_t Cy = Private(Meter).CenterY();
    const int32_t Hub = (Meter.width() + Meter.height()) / 40;
    EXPECT_EQ(At(Meter, Cx, Cy), Screen(C.Hub)) << C.Value;
    EXPECT_EQ(At(Meter, Cx - Hub + 1, Cy), Screen(C.Hub)) << C.Value;
    // Its shadow ring shows on the right only.
    EXPECT_EQ(At(Meter, Cx + Hub, Cy), Screen(gdi::clBtnShadow)) << C.Value;
    EXPECT_NE(At(Meter, Cx - Hub - 1, Cy), Screen(gdi::clBtnShadow)) << C.Value;
  }

  // Without a low or high zone the hub is always in the OK colour.
  TAnalogMeter Demo;
  MakeDemonstrationDial(Demo);
  for (const int32_t Value : {0, 3450}) {
    Demo.SetValue(Value);
    PaintMessage(Demo);
    EXPECT_EQ(At(Demo, Private(Demo).CenterX(), Private(Demo).CenterY()), Screen(gdi::cl3DLight)) << Value;
  }
}

// The box of pixels of a colour within rows Top..Bottom - 1; Left > Right when there are none.
gdi::TRect Box(const TAnalogMeter& Meter, int32_t Top, int32_t Bottom, gdi::TColor Color) {
  gdi::TRect R = {Meter.width(), Top, -1, Top};
  for (int32_t Y = Top; Y < Bottom; ++Y)
    for (int32_t X = 1; X < Meter.width() - 1; ++X)
      if (At(Meter, X, Y) == Color) {
        R.Left = std::min(R.Left, X);
        R.Right = std::max(R.Right, X);
      }
  return R;
}

TEST_F(DrawingTest, TheValueIsWrittenCentredUnderTheDial) {
  TAnalogMeter Meter;
  Meter.SetMin(-10);
  Meter.SetValue(5);
  PaintMessage(Meter);
  const int32_t Top = Meter.height() - Private(Meter).Margin() - Private(Meter).TextHeight() - 1;
  const gdi::TColor Ink = Screen(Private(Meter).Font().Color());
  const gdi::TRect Five = Box(Meter, Top, Meter.height() - 1, Ink);
  ASSERT_LE(Five.Left, Five.Right);
  EXPECT_NEAR((Five.Left + Five.Right) / 2.0, Private(Meter).CenterX(), 1.5);

  Meter.SetValue(-5);
  const gdi::TRect MinusFive = Box(Meter, Top, Meter.height() - 1, Ink);
  EXPECT_GE(MinusFive.Right - MinusFive.Left, Five.Right - Five.Left + 3);  // the minus sign
  EXPECT_NEAR((MinusFive.Left + MinusFive.Right) / 2.0, Private(Meter).CenterX(), 1.5);

  Meter.SetShowValue(false);
  const gdi::TRect None = Box(Meter, Top, Meter.height() - 1, Ink);
  EXPECT_GT(None.Left, None.Right);
}

TEST_F(DrawingTest, TheCaptionSitsBetweenTheScaleAndTheHub) {
  TAnalogMeter Meter;
  Meter.SetTickColor(gdi::clBlue);
  PaintMessage(Meter);
  const int32_t Hub = (Meter.width() + Meter.height()) / 40;
  const int32_t Y =
      ((Private(Meter).CenterY() - Private(Meter).InnerRadii().Y - 1) + (Private(Meter).CenterY() - Hub)) / 2;
  const gdi::TColor Ink = Screen(Private(Meter).Font().Color());
  const gdi::TRect Caption = Box(Meter, Y, Y + 13, Ink);
  ASSERT_LE(Caption.Left, Caption.Right);
  EXPECT_NEAR((Caption.Left + Caption.Right) / 2.0, Private(Meter).CenterX(), 1.5);
  EXPECT_GT(Box(Meter, Y - 3, Y, Ink).Left, Box(Meter, Y - 3, Y, Ink).Right);  // nothing above

  Meter.SetCaption("");
  const gdi::TRect None = Box(Meter, Y, Y + 13, Ink);
  EXPECT_GT(None.Left, None.Right);
}

TEST_F(DrawingTest, TheFrameIsSunken) {
  TAnalogMeter Meter;
  PaintMessage(Meter);
  const int32_t W = Meter.width();
  const int32_t H = Meter.height();
  const gdi::TColor Dark = Screen(gdi::clBtnShadow);
  const gdi::TColor Light = Screen(gdi::clBtnHighlight);
  EXPECT_EQ(At(Meter, 0, 0), Dark);
  EXPECT_EQ(At(Meter, 0, H - 1), Dark);
  EXPECT_EQ(At(Meter, W - 2, 0), Dark);
  EXPECT_EQ(At(Meter, W - 1, 0), Light);
  EXPECT_EQ(At(Meter, W - 1, H - 1), Light);
  EXPECT_EQ(At(Meter, 1, H - 1), Light);

  Meter.SetShowFrame(false);
  EXPECT_EQ(At(Meter, 0, 0), Screen(Meter.Color()));
  EXPECT_EQ(At(Meter, W - 1, H - 1), Screen(Meter.Color()));
}

TEST_F(DrawingTest, APaintMessageEnforcesTheMinimumSizeAndReportsIt) {
  TAnalogMeter Meter;
  Meter.resize(40, Meter.height());
  Meter.resize(Meter.width(), 30);
  std::vector<std::string> Seen;
  QObject::connect(&Meter, &TAnalogMeter::onResize, [&](QObject* Sender) {
    EXPECT_EQ(Sender, &Meter);
    // Raised after the size is settled and before the layout follows it.
    Seen.push_back(std::to_string(Meter.width()) + "x" + std::to_string(Meter.height()) + " m" +
                   std::to_string(Private(Meter).Margin()));
  });
  PaintMessage(Meter);
  EXPECT_EQ(Meter.width(), 52);
  EXPECT_EQ(Meter.height(), 37);
  EXPECT_EQ(Private(Meter).DialBitmap().Width(), 52);
  EXPECT_EQ(Private(Meter).DialBitmap().Height(), 37);
  EXPECT_EQ(Surface(Meter).Width(), 52);
  EXPECT_EQ(Surface(Meter).Height(), 37);
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.front(), "52x37 m0");
  // Every paint message raises it, whether the size changed or not.
  for (int Round = 0; Round < 2; ++Round) {
    const size_t Before = Seen.size();
    PaintMessage(Meter);
    ASSERT_EQ(Seen.size(), Before + 1);
    EXPECT_EQ(Seen.back(), "52x37 m2");
  }
}

TEST_F(DrawingTest, ABackgroundColourChangeShowsAtTheNextPaintMessage) {
  TAnalogMeter Meter;
  PaintMessage(Meter);
  Meter.SetColor(gdi::clAqua);
  PaintMessage(Meter);
  EXPECT_EQ(At(Meter, 3, 3), Screen(gdi::clAqua));
  EXPECT_EQ(At(Meter, Private(Meter).CenterX(), Private(Meter).CenterY() + 10), Screen(gdi::clAqua));
}

TEST_F(DrawingTest, WithBothZonesAtZeroTheNeedleFollowsARangeChangeAtTheNextPaintMessage) {
  TAnalogMeter Meter;
  Meter.SetLowZone(0);
  Meter.SetHighZone(0);
  Meter.SetValue(50);
  PaintMessage(Meter);
  const std::vector<gdi::TDibPixel> Before = Surface(Meter).Bits();
  Meter.SetMax(200);
  EXPECT_EQ(Surface(Meter).Bits(), Before);
  PaintMessage(Meter);
  EXPECT_NE(Surface(Meter).Bits(), Before);
}

}  // namespace

namespace {

// A sweep of the needle draws over the kept face exactly what a meter that composes its whole
// picture afresh draws, up and back down, across both zone thresholds (the hub's colour changes
// there) and for the demonstration's scale; the face is drawn again when something it shows
// changes.
TEST_F(DrawingTest, ANeedleOverTheKeptFaceIsTheWholePictureAfresh) {
  struct TCase {
    const char* Name;
    int32_t Max, Range, Step;
  };
  const TCase Cases[] = {{"new meter", 100, 270, 1}, {"demonstration", 3450, 345, 23}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const auto SetUp = [&Case](TAnalogMeter& M) {
      M.resize(130, 130);
      M.SetMax(Case.Max);
      M.SetAngularRange(Case.Range);
      M.SetCaption("345\xB0");
    };
    TAnalogMeter Meter;
    SetUp(Meter);
    PaintMessage(Meter);
    std::vector<int32_t> Sweep;
    for (int32_t V = 0; V <= Case.Max; V += Case.Step) Sweep.push_back(V);
    for (int32_t V = Case.Max; V >= 0; V -= Case.Step) Sweep.push_back(V);
    for (const int32_t V : Sweep) {
      Meter.SetValue(V);
      TAnalogMeter Fresh;
      SetUp(Fresh);
      Fresh.SetValue(V);
      Private(Fresh).HandlePaintMessage();
      ASSERT_EQ(Private(Meter).DialBitmap().Bits(), Private(Fresh).DialBitmap().Bits()) << V;
      ASSERT_EQ(Surface(Meter).Bits(), Private(Fresh).DialBitmap().Bits()) << V;
    }
    // A change of the face shows at once too.
    Meter.SetTickColor(gdi::clRed);
    TAnalogMeter Fresh;
    SetUp(Fresh);
    Fresh.SetTickColor(gdi::clRed);
    Private(Fresh).HandlePaintMessage();
    EXPECT_EQ(Surface(Meter).Bits(), Private(Fresh).DialBitmap().Bits());
  }
}

// Between whole ratios only the part of the device picture that the needle and the value moved
// through is scaled again: what reaches the screen is the new picture scaled afresh.
TEST_F(DrawingTest, AMovedNeedleOnAFractionalScreenIsThePictureScaledAfresh) {
  const auto SetUp = [](TAnalogMeter& M) {
    M.resize(130, 130);
    M.SetCaption("345\xB0");
  };
  const auto Shown = [](TAnalogMeter& M) {
    QImage Screen(195, 195, QImage::Format_RGB32);  // 130 x 130 at 1.5
    Screen.setDevicePixelRatio(1.5);
    Screen.fill(Qt::white);
    M.render(&Screen);
    return Screen;
  };
  TAnalogMeter Meter;
  SetUp(Meter);
  Shown(Meter);
  for (const int32_t V : {10, 55, 95, 0, 100}) {
    Meter.SetValue(V);
    TAnalogMeter Fresh;
    SetUp(Fresh);
    Fresh.SetValue(V);
    EXPECT_TRUE(Shown(Meter) == Shown(Fresh)) << V;
  }
}

}  // namespace
