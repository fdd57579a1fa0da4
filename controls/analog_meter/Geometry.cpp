#include "controls/analog_meter/Geometry.h"

#include <cmath>

#include "controls/analog_meter/Dial.h"
#include "controls/analog_meter/Numbers.h"

namespace AnalogMeter {

using namespace numbers;

namespace {

// The direction of a dial angle: its sine and cosine in extended precision.
struct TDirection {
  long double Sin, Cos;
  explicit TDirection(float A) : Sin(std::sin(Radians(A))), Cos(std::cos(Radians(A))) {}
};

// The polar form of the ellipse x^2 / R.X^2 + y^2 / R.Y^2 = 1 with x = -r sin a and y = r cos a,
// from the sine and cosine rounded to single precision; the products of the semi-axes are 32-bit.
float RadiusAt(gdi::TPoint R, const TDirection& D) {
  const float C = static_cast<float>(D.Cos);
  const float S = static_cast<float>(D.Sin);
  if (R.X <= 0 || R.Y <= 0) return 0.0f;
  const long double Denominator = std::sqrt(static_cast<long double>(Mul32(R.Y, R.Y)) * S * S +
                                            static_cast<long double>(Mul32(R.X, R.X)) * C * C);
  return static_cast<float>(static_cast<long double>(Mul32(R.X, R.Y)) / Denominator);
}

int32_t OffsetX(float Radius, const TDirection& D) {
  return Round(-static_cast<long double>(Radius) * D.Sin);
}
int32_t OffsetY(float Radius, const TDirection& D) {
  return Round(static_cast<long double>(Radius) * D.Cos);
}

}  // namespace

float EllipseRadius(gdi::TPoint R, float A) { return RadiusAt(R, TDirection(A)); }

int32_t EllipseX(gdi::TPoint R, float A) {
  const TDirection D(A);
  return OffsetX(RadiusAt(R, D), D);
}

int32_t EllipseY(gdi::TPoint R, float A) {
  const TDirection D(A);
  return OffsetY(RadiusAt(R, D), D);
}

gdi::TPoint EllipsePoint(gdi::TPoint R, float A) {
  const TDirection D(A);
  const float Radius = RadiusAt(R, D);
  return {OffsetX(Radius, D), OffsetY(Radius, D)};
}

int32_t FitVerticalRadius(int32_t Height, int32_t Width, float StartAngle) {
  // Scales of 180 degrees or less have no ends below the centre.
  if (StartAngle >= 90.0f) return Height;
  const float S = static_cast<float>(std::sin(Radians(StartAngle)));
  const float S2 = static_cast<float>(static_cast<long double>(S) * S);
  const float C = static_cast<float>(std::cos(Radians(StartAngle)));
  const float K = static_cast<float>(static_cast<long double>(Width) * C * 0.5L);
  const float K2 = static_cast<float>(static_cast<long double>(K) * K);
  // Height from the top of the dial with vertical semi-axis B down to its scale ends. A dial with
  // no width has them at its centre (its radius is 0 in every direction), B below the top.
  const auto ScaleEndHeight = [&](int32_t B) -> float {
    if (Width <= 0) return static_cast<float>(B);
    return static_cast<float>(B + static_cast<long double>(B) * K /
                                      std::sqrt(static_cast<long double>(Mul32(B, B)) * S2 + K2));
  };
  int32_t B = Height / 2;
  while (static_cast<long double>(Height) > ScaleEndHeight(B)) ++B;
  return B - 1;
}

TDialLayout LayOutDial(int32_t Width, int32_t Height, int32_t TextHeight, float StartAngle) {
  TDialLayout L;
  L.Margin = (Width + Height) / 40;
  const int32_t Ry =
      FitVerticalRadius(Height - 2 * L.Margin - (TextHeight + 2), Width - 2 * L.Margin, StartAngle);
  L.OuterRadii.Y = Ry;
  L.CenterY = L.Margin + Ry;
  L.CenterX = Width / 2;
  L.OuterRadii.X = L.CenterX - L.Margin;
  const int32_t Band = (Width + Height) / 25;
  L.InnerRadii = {L.OuterRadii.X - Band, Ry - Band};
  return L;
}

float ValueToAngle(float X, int32_t Min, int32_t Max, int32_t AngularRange, float StartAngle) {
  if (Min == Max) return StartAngle;  // an empty range sits at the start of the scale
  return static_cast<float>((static_cast<long double>(X) - Min) * AngularRange /
                                (static_cast<long double>(Max) - Min) +
                            StartAngle);
}

// ---- The meter's layout ----

float TDial::ValueToAngle(float X) const {
  return AnalogMeter::ValueToAngle(X, FMin, FMax, FAngularRange, FStartAngle);
}

void TDial::ComputeGeometry() {
  FLayout = LayOutDial(Host().Width(), Host().Height(), FTextHeight, FStartAngle);
}

}  // namespace AnalogMeter
