// The dial's layout and the ellipse arithmetic behind it.
#include "tests/analog_meter/MeterTesting.h"

namespace {

using namespace meter_testing;
using AnalogMeter::EllipseRadius;
using AnalogMeter::EllipseX;
using AnalogMeter::EllipseY;
using AnalogMeter::FitVerticalRadius;
using gdi::Point;

using GeometryTest = MeterTest;

// Expected layout for each control size and range. Ry repeats Outer.Y, so a failed vertical fit
// shows on its own line. In every row Outer.X is Cx minus Margin, for example 60 - 5 = 55.
struct LayoutCase {
  int32_t W, H, AngularRange;
  float StartAngle;
  int32_t Margin, Ry, Cx, Cy;
  gdi::TPoint Outer, Inner;
};

// Text height 8, as a new meter has it.
constexpr LayoutCase Layouts[] = {
    {121, 117, 270, 45.0f, 5, 57, 60, 62, {55, 57}, {46, 48}},  // a new meter
    {130, 130, 345, 7.5f, 6, 54, 65, 60, {59, 54}, {49, 44}},
    {130, 130, 330, 15.0f, 6, 54, 65, 60, {59, 54}, {49, 44}},
    {130, 130, 270, 45.0f, 6, 64, 65, 70, {59, 64}, {49, 54}},
    {130, 130, 360, 0.0f, 6, 53, 65, 59, {59, 53}, {49, 43}},
    {130, 86, 180, 90.0f, 5, 66, 65, 71, {60, 66}, {52, 58}},
    {130, 86, 90, 135.0f, 5, 66, 65, 71, {60, 66}, {52, 58}},
    {52, 37, 270, 45.0f, 2, 12, 26, 14, {24, 12}, {21, 9}},  // the minimum size
};

// StartAngle is half of what the scale leaves of the circle, (360 - 270) / 2 = 45. Cx is half the
// width rounded down, 121 / 2 = 60.
TEST_F(GeometryTest, LayoutFollowsSizeTextHeightAndRange) {
  for (const LayoutCase& Case : Layouts) {
    TAnalogMeter Meter;
    Meter.resize(Case.W, Meter.height());
    Meter.resize(Meter.width(), Case.H);
    Meter.SetAngularRange(Case.AngularRange);
    // Called directly, since a new meter's layout stays all zero until its first paint message.
    Private(Meter).ComputeGeometry();
    SCOPED_TRACE(testing::Message() << Case.W << " x " << Case.H << ", " << Case.AngularRange);
    EXPECT_EQ(Private(Meter).StartAngle(), Case.StartAngle);
    EXPECT_EQ(Private(Meter).Margin(), Case.Margin);
    EXPECT_EQ(Private(Meter).OuterRadii().Y, Case.Ry);
    EXPECT_EQ(Private(Meter).CenterX(), Case.Cx);
    EXPECT_EQ(Private(Meter).CenterY(), Case.Cy);
    EXPECT_EQ(Private(Meter).OuterRadii(), Case.Outer);
    EXPECT_EQ(Private(Meter).InnerRadii(), Case.Inner);
  }
}

// No ComputeGeometry call here, yet the values match the 130 x 130, 345 row of Layouts: setting
// the range lays the dial out by itself.
TEST_F(GeometryTest, ChangingTheRangeLaysTheDialOutAgain) {
  TAnalogMeter Meter;
  Meter.resize(130, Meter.height());
  Meter.resize(Meter.width(), 130);
  Meter.SetAngularRange(345);
  EXPECT_EQ(Private(Meter).CenterY(), 60);
  EXPECT_EQ(Private(Meter).OuterRadii(), Point(59, 54));
}

// Range 345 starts at 7.5 degrees. The scale's ends, at StartAngle and at 360 - StartAngle, share
// one y below the centre and mirror each other in x.
TEST_F(GeometryTest, ScaleEndsLieSymmetricBelowTheCentre) {
  TAnalogMeter Demo;
  Demo.resize(130, Demo.height());
  Demo.resize(Demo.width(), 130);
  Demo.SetAngularRange(345);
  const gdi::TPoint R = Private(Demo).OuterRadii();
  EXPECT_EQ(Point(EllipseX(R, Private(Demo).StartAngle()), EllipseY(R, Private(Demo).StartAngle())), Point(-7, 54));
  EXPECT_EQ(Point(EllipseX(R, 360 - Private(Demo).StartAngle()), EllipseY(R, 360 - Private(Demo).StartAngle())),
            Point(7, 54));

  // Without a resize the new meter gets the 121 x 117 row's outer radii, 55 and 57.
  TAnalogMeter New;
  Private(New).ComputeGeometry();
  const gdi::TPoint N = Private(New).OuterRadii();
  EXPECT_EQ(Point(EllipseX(N, 45), EllipseY(N, 45)), Point(-40, 40));
  EXPECT_EQ(Point(EllipseX(N, 315), EllipseY(N, 315)), Point(40, 40));
}

// Positive y points down, as on screen, so 0 degrees is straight down, 90 is left, 180 is up and
// 270 is right, each at the full radius of its axis.
TEST_F(GeometryTest, AnglesRunClockwiseFromStraightDown) {
  const gdi::TPoint R = {30, 20};
  EXPECT_EQ(Point(EllipseX(R, 0), EllipseY(R, 0)), Point(0, 20));
  EXPECT_EQ(Point(EllipseX(R, 90), EllipseY(R, 90)), Point(-30, 0));
  EXPECT_EQ(Point(EllipseX(R, 180), EllipseY(R, 180)), Point(0, -20));
  EXPECT_EQ(Point(EllipseX(R, 270), EllipseY(R, 270)), Point(30, 0));
  // A degenerate ellipse is a point.
  for (const gdi::TPoint Degenerate : {Point(0, 20), Point(30, 0), Point(-3, 20), Point(30, -1)})
    EXPECT_EQ(EllipseRadius(Degenerate, 30), 0.0f);
}

// Angles grow linearly from StartAngle: on 0..3450 over 345 degrees, 1725 is halfway, so 7.5 +
// 172.5 = 180.
TEST_F(GeometryTest, ValuesMapOntoTheScale) {
  TAnalogMeter Meter;
  Meter.SetMax(3450);
  Meter.SetAngularRange(345);
  EXPECT_EQ(Private(Meter).ValueToAngle(0), 7.5f);
  EXPECT_EQ(Private(Meter).ValueToAngle(3450), 352.5f);
  EXPECT_EQ(Private(Meter).ValueToAngle(1725), 180.0f);
  Meter.SetMin(-100);
  Meter.SetMax(100);
  EXPECT_EQ(Private(Meter).ValueToAngle(-100), 7.5f);
  EXPECT_EQ(Private(Meter).ValueToAngle(0), 180.0f);
}

// Min and Max are both 0, leaving no span to divide by, so any argument, even one outside the
// range, gets the start angle 45.
TEST_F(GeometryTest, AnEmptyRangeMapsEveryValueToTheStartOfTheScale) {
  TAnalogMeter Meter;
  Meter.SetMax(0);
  EXPECT_EQ(Private(Meter).ValueToAngle(0), 45.0f);
  EXPECT_EQ(Private(Meter).ValueToAngle(1000), 45.0f);
}

TEST_F(GeometryTest, FitVerticalRadiusAtItsLimits) {
  // Scales of 180 degrees or less take the whole height.
  EXPECT_EQ(FitVerticalRadius(66, 120, 90), 66);
  // A full circle's ends are at the bottom: half the height, less one for an even height.
  EXPECT_EQ(FitVerticalRadius(108, 118, 0), 53);
  EXPECT_EQ(FitVerticalRadius(109, 118, 0), 54);
  // No height: the search does not run.
  EXPECT_EQ(FitVerticalRadius(0, 118, 45), -1);
  EXPECT_EQ(FitVerticalRadius(-7, 118, 45), -4);
}

TEST_F(GeometryTest, ADialWithoutWidthStillGetsALayout) {
  // Without width the dial's scale ends sit at its centre: the height is the only limit.
  for (const float Start : {0.0f, 7.5f, 45.0f, 89.0f}) {
    // A height of 100 gives 99 whatever the start angle, and a negative width acts as zero.
    EXPECT_EQ(FitVerticalRadius(100, 0, Start), 99) << Start;
    EXPECT_EQ(FitVerticalRadius(100, -12, Start), 99) << Start;
  }
  // A control about twenty times as tall as wide, whose available width is negative.
  TAnalogMeter Meter;
  Meter.resize(52, Meter.height());
  Meter.resize(Meter.width(), 1200);
  Meter.SetAngularRange(360);
  // The margin alone is more than half the width, so the space left for the dial is negative.
  EXPECT_LT(Meter.width() - 2 * Private(Meter).Margin(), 0);
  EXPECT_EQ(Private(Meter).OuterRadii().Y, 1200 - 2 * 31 - 10 - 1);
  // The horizontal radius is not positive, so by the degenerate-ellipse rule the radius at every
  // angle is 0.
  EXPECT_EQ(EllipseRadius(Private(Meter).OuterRadii(), 0), 0.0f);
}

}  // namespace
