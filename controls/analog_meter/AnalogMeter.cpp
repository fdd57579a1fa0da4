#include "controls/analog_meter/AnalogMeter.h"

#include <QMetaMethod>
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/vcl/SysUtils.h"

namespace AnalogMeter {

namespace {

// The size of a new meter, which is also the size it suggests to a layout.
constexpr int32_t NewWidth = 121;
constexpr int32_t NewHeight = 117;
// Smallest size a paint message leaves the control at.
constexpr int32_t MinimumWidth = 52;
constexpr int32_t MinimumHeight = 37;

// The 32-bit signed product of A and B, wrapping as a 32-bit machine multiply does.
int32_t Mul32(int32_t A, int32_t B) {
  return static_cast<int32_t>(static_cast<int64_t>(A) * static_cast<int64_t>(B));
}

// Max - Min as a 32-bit signed difference; it wraps only for ranges wider than the control handles.
int32_t Span32(int32_t Min, int32_t Max) {
  return static_cast<int32_t>(static_cast<int64_t>(Max) - static_cast<int64_t>(Min));
}

long double Radians(float Degrees) {
  return static_cast<long double>(Degrees) * std::numbers::pi_v<long double> / 180.0L;
}

// Nearest integer, halves to the even neighbour, kept to its low 32 bits. A value that is not a
// number or lies beyond 64 bits (only reachable through wrapped products) gives 0. rint rounds as
// nearbyint does in the default rounding mode, without saving and restoring the floating-point
// environment at every call.
int32_t Round(long double X) {
  const long double R = std::rint(X);
  if (!(std::fabs(R) < 0x1p63L)) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(R));
}

// An integer and a single-precision threshold compared exactly.
bool Less(int32_t Value, float Threshold) {
  return static_cast<double>(Value) < static_cast<double>(Threshold);
}
bool Less(float Threshold, int32_t Value) {
  return static_cast<double>(Threshold) < static_cast<double>(Value);
}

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

// (EllipseX(R, A), EllipseY(R, A)), the direction and radius evaluated once.
gdi::TPoint Pt(gdi::TPoint R, float A) {
  const TDirection D(A);
  const float Radius = RadiusAt(R, D);
  return {OffsetX(Radius, D), OffsetY(Radius, D)};
}

}  // namespace

// ---- Geometry -------------------------------------------------------------------------------------

float EllipseRadius(gdi::TPoint R, float A) { return RadiusAt(R, TDirection(A)); }

int32_t EllipseX(gdi::TPoint R, float A) {
  const TDirection D(A);
  return OffsetX(RadiusAt(R, D), D);
}

int32_t EllipseY(gdi::TPoint R, float A) {
  const TDirection D(A);
  return OffsetY(RadiusAt(R, D), D);
}

int32_t FitVerticalRadius(int32_t Height, int32_t Width, float StartAngle) {
  // Scales of 180 degrees or less have no ends below the centre.
  if (StartAngle >= 90.0f) return Height;
  const float S = static_cast<float>(std::sin(Radians(StartAngle)));
  const float S2 = static_cast<float>(static_cast<long double>(S) * S);
  const float C = static_cast<float>(std::cos(Radians(StartAngle)));
  const float K = static_cast<float>(static_cast<long double>(Width) * C * 0.5L);
  const float K2 = static_cast<float>(static_cast<long double>(K) * K);
  // Height from the top of the dial with vertical semi-axis B down to its scale ends. A dial with no
  // width has them at its centre (its radius is 0 in every direction), B below the top.
  const auto ScaleEndHeight = [&](int32_t B) -> float {
    if (Width <= 0) return static_cast<float>(B);
    return static_cast<float>(B + static_cast<long double>(B) * K /
                                      std::sqrt(static_cast<long double>(Mul32(B, B)) * S2 + K2));
  };
  int32_t B = Height / 2;
  while (static_cast<long double>(Height) > ScaleEndHeight(B)) ++B;
  return B - 1;
}

float TAnalogMeter::ValueToAngle(float X) const {
  if (FMin == FMax) return FStartAngle;  // an empty range sits at the start of the scale
  return static_cast<float>((static_cast<long double>(X) - FMin) * FAngularRange /
                                (static_cast<long double>(FMax) - FMin) +
                            FStartAngle);
}

void TAnalogMeter::ComputeGeometry() {
  const int32_t W = Width();
  const int32_t H = Height();
  FMargin = (W + H) / 40;
  const int32_t Ry =
      FitVerticalRadius(H - 2 * FMargin - (FTextHeight + 2), W - 2 * FMargin, FStartAngle);
  FOuterRadii.Y = Ry;
  FCenterY = FMargin + Ry;
  FCenterX = W / 2;
  FOuterRadii.X = FCenterX - FMargin;
  const int32_t Band = (W + H) / 25;
  FInnerRadii = {FOuterRadii.X - Band, Ry - Band};
}

// ---- Model ----------------------------------------------------------------------------------------

TAnalogMeter::TAnalogMeter(QWidget* Owner) : vcl::TPaintBox(Owner) {
  SetWidth(NewWidth);
  SetHeight(NewHeight);
  FCaption = "mV";
  FMin = 0;
  FMax = 100;
  FValue = 0;
  FOldValue = 0;
  FAngularRange = 270;
  FTickCount = 11;
  FLowThreshold = std::bit_cast<float>(0x41200000u);   // 10.0
  FHighThreshold = std::bit_cast<float>(0x42B40000u);  // 90.0
  FShowValue = true;
  FStartAngle = std::bit_cast<float>(0x42340000u);  // 45.0
  FTextHeight = 8;
  FHighZoneColor = gdi::clRed;
  FLowZoneColor = gdi::clYellow;
  FOKZoneColor = gdi::cl3DLight;
  FTickColor = gdi::clBlack;
  FShowTicks = true;
  FShowFrame = true;
  FEnableZoneEvents = true;
}

TAnalogMeter::~TAnalogMeter() = default;

bool TAnalogMeter::Assigned(void (TAnalogMeter::*Event)(QObject*)) const {
  return isSignalConnected(QMetaMethod::fromSignal(Event));
}

void TAnalogMeter::Redraw() {
  RebuildImage();
  Paint();
}

uint8_t TAnalogMeter::ThresholdToPercent(float Threshold) const {
  if (FMin == FMax) return 0;
  const long double Percent = (static_cast<long double>(Threshold) - FMin) * 100 /
                              (static_cast<long double>(FMax) - FMin);
  return static_cast<uint8_t>(Round(Percent));
}

float TAnalogMeter::PercentToThreshold(uint8_t Percent) const {
  const int32_t Product = Mul32(Span32(FMin, FMax), Percent);
  return static_cast<float>(FMin + static_cast<long double>(Product) * 0.01L);
}

uint8_t TAnalogMeter::LowZone() const { return ThresholdToPercent(FLowThreshold); }
uint8_t TAnalogMeter::HighZone() const { return ThresholdToPercent(FHighThreshold); }

void TAnalogMeter::SetValue(int32_t Value) {
  if (Value < FMin) Value = FMin;
  if (Value > FMax) Value = FMax;
  if (Value == FValue) return;
  FOldValue = FValue;
  FValue = Value;
  if (Assigned(&TAnalogMeter::onChange)) emit onChange(this);
  Redraw();
  // An onChange handler that set another value has announced that one already.
  if (FValue == Value) emit valueChanged(Value);
  if (!FEnableZoneEvents) return;
  // Both outer crossings are decided before any handler runs.
  const bool RoseAboveHigh = Assigned(&TAnalogMeter::onRiseAboveHigh) &&
                             Less(FOldValue, FHighThreshold) && !Less(FValue, FHighThreshold);
  const bool FellBelowLow = Assigned(&TAnalogMeter::onFallBelowLow) &&
                            !Less(FOldValue, FLowThreshold) && Less(FValue, FLowThreshold);
  if (FellBelowLow) emit onFallBelowLow(this);
  if (RoseAboveHigh) emit onRiseAboveHigh(this);
  if (RoseAboveHigh || FellBelowLow) return;
  // The inner crossings, only when no outer one was reported; each reads the fields as they are now.
  if (Assigned(&TAnalogMeter::onFallBelowHigh) && !Less(FOldValue, FHighThreshold) &&
      Less(FValue, FHighThreshold))
    emit onFallBelowHigh(this);
  if (Assigned(&TAnalogMeter::onRiseAboveLow) && Less(FOldValue, FLowThreshold) &&
      !Less(FValue, FLowThreshold))
    emit onRiseAboveLow(this);
}

void TAnalogMeter::SetLowZone(uint8_t Value) { ChangeLowZone(Value, false); }
void TAnalogMeter::SetHighZone(uint8_t Value) { ChangeHighZone(Value, false); }

// Each zone setter first moves the other zone out of its way. When that call comes from the other
// setter itself, nothing has changed since it looked, so moving that zone back would only start the
// same two calls again, for ever (readings kept to their low 8 bits can disagree so: a new meter
// given Max 5 reads LowZone 200 and HighZone 8); the zone is then left where it is.
void TAnalogMeter::ChangeLowZone(uint8_t Value, bool MovedByHighZone) {
  if (Value > 100) Value = 100;
  if (Value == LowZone()) return;
  if (Value > HighZone() && !MovedByHighZone) ChangeHighZone(Value, true);
  const float Old = FLowThreshold;
  FLowThreshold = PercentToThreshold(Value);
  Redraw();
  if (!FEnableZoneEvents) return;
  if (Assigned(&TAnalogMeter::onFallBelowLow) && !Less(FValue, Old) && Less(FValue, FLowThreshold))
    emit onFallBelowLow(this);
  if (Assigned(&TAnalogMeter::onRiseAboveLow) && Less(FValue, Old) && !Less(FValue, FLowThreshold))
    emit onRiseAboveLow(this);
}

void TAnalogMeter::ChangeHighZone(uint8_t Value, bool MovedByLowZone) {
  if (Value > 100) Value = 100;
  if (Value == HighZone()) return;
  if (Value < LowZone() && !MovedByLowZone) ChangeLowZone(Value, true);
  const float Old = FHighThreshold;
  FHighThreshold = PercentToThreshold(Value);
  Redraw();
  if (!FEnableZoneEvents) return;
  if (Assigned(&TAnalogMeter::onFallBelowHigh) && !Less(FValue, Old) &&
      Less(FValue, FHighThreshold))
    emit onFallBelowHigh(this);
  if (Assigned(&TAnalogMeter::onRiseAboveHigh) && Less(FValue, Old) &&
      !Less(FValue, FHighThreshold))
    emit onRiseAboveHigh(this);
}

// A range change puts both zones back at their percentages of the new range; it redraws only through
// the value and zone setters it calls.
void TAnalogMeter::SetMin(int32_t Value) {
  if (Value > FMax) Value = FMax;
  if (Value == FMin) return;
  const uint8_t Low = LowZone();
  const uint8_t High = HighZone();
  FMin = Value;
  if (Value > FValue) SetValue(Value);
  SetLowZone(Low);
  SetHighZone(High);
}

void TAnalogMeter::SetMax(int32_t Value) {
  if (Value < FMin) Value = FMin;
  if (Value == FMax) return;
  const uint8_t Low = LowZone();
  const uint8_t High = HighZone();
  FMax = Value;
  if (Value < FValue) SetValue(Value);
  SetLowZone(Low);
  SetHighZone(High);
}

void TAnalogMeter::SetAngularRange(int32_t Value) {
  if (Value < 10) Value = 10;
  if (Value > 360) Value = 360;
  if (Value == FAngularRange) return;
  FAngularRange = Value;
  FStartAngle = static_cast<float>((360 - Value) * 0.5L);
  ComputeGeometry();
  Redraw();
}

void TAnalogMeter::SetTickCount(int32_t Value) {
  // Bounded by the range as it is now; a later range change does not reduce it.
  const int64_t Most = static_cast<int64_t>(FMax) - FMin;
  if (Value < 0) Value = 0;
  if (Value > Most) Value = static_cast<int32_t>(Most);
  if (Value == FTickCount) return;
  FTickCount = Value;
  Redraw();
}

void TAnalogMeter::SetCaption(const std::string& Value) {
  const std::string Trimmed = vcl::Trim(Value);
  if (Trimmed == FCaption) return;
  FCaption = Trimmed;
  Redraw();
}

gdi::TFont& TAnalogMeter::Font() { return FDialBitmap.Canvas().Font(); }
const gdi::TFont& TAnalogMeter::Font() const { return FDialBitmap.Canvas().Font(); }

void TAnalogMeter::SetFont(const gdi::TFont& Value) {
  if (&Value == &Font()) return;
  Font().Assign(Value);
  FTextHeight = FDialBitmap.Canvas().TextHeight("S");
  if (!FShowValue && FCaption.empty()) return;  // no text is drawn
  // The new text height reaches the layout at the next paint message.
  Redraw();
}

void TAnalogMeter::SetShowValue(bool Value) {
  if (Value == FShowValue) return;
  FShowValue = Value;
  Redraw();
}

void TAnalogMeter::SetHighZoneColor(gdi::TColor Value) {
  if (Value == FHighZoneColor) return;
  FHighZoneColor = Value;
  Redraw();
}

void TAnalogMeter::SetLowZoneColor(gdi::TColor Value) {
  if (Value == FLowZoneColor) return;
  FLowZoneColor = Value;
  Redraw();
}

void TAnalogMeter::SetOKZoneColor(gdi::TColor Value) {
  if (Value == FOKZoneColor) return;
  FOKZoneColor = Value;
  Redraw();
}

void TAnalogMeter::SetTickColor(gdi::TColor Value) {
  if (Value == FTickColor) return;
  FTickColor = Value;
  Redraw();
}

void TAnalogMeter::SetShowTicks(bool Value) {
  if (Value == FShowTicks) return;
  FShowTicks = Value;
  Redraw();
}

void TAnalogMeter::SetShowFrame(bool Value) {
  if (Value == FShowFrame) return;
  FShowFrame = Value;
  Redraw();
}

// ---- Drawing --------------------------------------------------------------------------------------

void TAnalogMeter::HandlePaintMessage() {
  // The size setters request another paint message of their own.
  if (Height() < MinimumHeight) SetHeight(MinimumHeight);
  if (Width() < MinimumWidth) SetWidth(MinimumWidth);
  if (Assigned(&TAnalogMeter::onResize)) emit onResize(this);
  ComputeGeometry();
  FDialBitmap.SetWidth(Width());
  FDialBitmap.SetHeight(Height());
  RebuildImage();
  vcl::TPaintBox::HandlePaintMessage();
}

QSize TAnalogMeter::sizeHint() const { return {NewWidth, NewHeight}; }
QSize TAnalogMeter::minimumSizeHint() const { return {MinimumWidth, MinimumHeight}; }

void TAnalogMeter::Paint() {
  gdi::BitBlt(Canvas(), 0, 0, Width(), Height(), FDialBitmap.Canvas(), 0, 0, gdi::SRCCOPY);
}

void TAnalogMeter::RebuildImage() {
  FDialBitmap.Canvas().SetSystemColors(&DrawingColors());
  DrawBackground();
  DrawZones();
  if (FShowTicks && FTickCount > 1) DrawTicks();
  if (!FCaption.empty()) DrawCaption();
  DrawNeedle();
  if (FShowValue) DrawValue();
  if (FShowFrame) DrawFrame();
}

// Outlines and the scale arc stand out from any background but the shadow colour itself. The colour
// values are compared, not what they look like on screen.
gdi::TColor TAnalogMeter::OutlineColor() const {
  return Color() == gdi::clBtnShadow ? gdi::cl3DLight : gdi::clBtnShadow;
}

void TAnalogMeter::DrawBackground() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  C.Brush().SetColor(Color());
  C.FillRect(gdi::Rect(0, 0, Width(), Height()));
}

// Three pies on the outer ellipse, from the start of the scale counter-clockwise: the low zone up to
// the low threshold, the OK zone up to the high threshold, the high zone up to the end of the scale.
// Covering all but a band of them with the background leaves the coloured zone band.
void TAnalogMeter::DrawZones() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t Cx = FCenterX;
  const int32_t Cy = FCenterY;
  const gdi::TPoint R = FOuterRadii;
  const gdi::TPoint I = FInnerRadii;
  const gdi::TPoint Start = Pt(R, FStartAngle);
  const gdi::TPoint Low = Pt(R, ValueToAngle(FLowThreshold));
  const gdi::TPoint High = Pt(R, ValueToAngle(FHighThreshold));
  const gdi::TColor Outline = OutlineColor();

  C.Pen().SetWidth(2);
  C.Pen().SetColor(Outline);
  if (Less(FMin, FLowThreshold)) {
    C.Brush().SetColor(FLowZoneColor);
    C.Pie(Cx - R.X, Cy - R.Y, Cx + R.X, Cy + R.Y, Cx + Low.X, Cy + Low.Y, Cx + Start.X,
          Cy + Start.Y);
  }
  if (FHighThreshold > FLowThreshold) {
    C.Brush().SetColor(FOKZoneColor);
    C.Pie(Cx - R.X, Cy - R.Y, Cx + R.X, Cy + R.Y, Cx + High.X, Cy + High.Y, Cx + Low.X,
          Cy + Low.Y);
  }
  if (Less(FHighThreshold, FMax)) {
    C.Brush().SetColor(FHighZoneColor);
    C.Pie(Cx - R.X, Cy - R.Y, Cx + R.X, Cy + R.Y, Cx - Start.X, Cy + Start.Y, Cx + High.X,
          Cy + High.Y);
  }

  // The scale arc on the inner ellipse, from the end of the scale across the top to its start; the
  // outer points lie on the same rays.
  C.Pen().SetWidth(2);
  C.Pen().SetColor(Outline);
  C.Arc(Cx - I.X, Cy - I.Y, Cx + I.X, Cy + I.Y, Cx - Start.X, Cy + Start.Y, Cx + Start.X,
        Cy + Start.Y);

  C.Pen().SetColor(Color());
  C.Brush().SetColor(Color());
  C.Ellipse(Cx - I.X + 2, Cy - I.Y + 2, Cx + I.X - 2, Cy + I.Y - 2);
}

// Ticks evenly spaced in value from Min to Max, running inwards from the scale arc. All are lines
// of one pen and colour, so a tick on the same two points as one already drawn adds nothing.
void TAnalogMeter::DrawTicks() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t Length = (Width() + Height()) / 35;
  const gdi::TPoint Inner = {FInnerRadii.X - Length, FInnerRadii.Y - Length};
  const int32_t Span = Span32(FMin, FMax);
  C.Pen().SetColor(FTickColor);
  C.Pen().SetWidth(1);
  struct TTick {
    gdi::TPoint From, To;
    bool operator==(const TTick&) const = default;
  };
  const auto TickAt = [&](int32_t Index) {
    const float V = static_cast<float>(
        FMin + static_cast<long double>(Mul32(Span, Index)) / (FTickCount - 1));
    const float A = ValueToAngle(V);
    const gdi::TPoint From = Pt(FInnerRadii, A);
    const gdi::TPoint To = Pt(Inner, A);
    return TTick{{FCenterX + From.X, FCenterY + From.Y}, {FCenterX + To.X, FCenterY + To.Y}};
  };
  const auto Draw = [&](const TTick& Tick) {
    C.MoveTo(Tick.From.X, Tick.From.Y);
    C.LineTo(Tick.To.X, Tick.To.Y);
  };
  // More ticks than the dial has pixels along its scale: runs of them fall on the same two points.
  // While no product wraps, a tick's angle grows with its index, so each run is found by doubling
  // and halving steps instead of tick by tick. From the first tick whose product wraps on (a range
  // wider than the meter handles) such ticks are left out.
  const int64_t DenseCount = 4 * (int64_t{Width()} + Height());
  if (FTickCount <= DenseCount) {
    for (int32_t Index = 0; Index < FTickCount; ++Index) Draw(TickAt(Index));
    return;
  }
  const int64_t Unwrapped =
      Span == 0 ? FTickCount
                : std::min<int64_t>(
                      FTickCount, (Span > 0 ? int64_t{INT32_MAX} : int64_t{INT32_MIN}) / Span + 1);
  for (int64_t Index = 0; Index < Unwrapped;) {
    const TTick Tick = TickAt(static_cast<int32_t>(Index));
    Draw(Tick);
    int64_t Same = Index, Step = 1;  // Same: the last index known to give this tick
    while (Same + Step < Unwrapped && TickAt(static_cast<int32_t>(Same + Step)) == Tick) {
      Same += Step;
      Step *= 2;
    }
    int64_t Other = std::min(Same + Step, Unwrapped);  // the first index known to give another
    while (Other - Same > 1) {
      const int64_t Middle = Same + (Other - Same) / 2;
      (TickAt(static_cast<int32_t>(Middle)) == Tick ? Same : Other) = Middle;
    }
    Index = Other;
  }
}

// Centred on the dial's axis, halfway between the top of the inner ellipse and the top of the hub, on
// a box of the background colour.
void TAnalogMeter::DrawCaption() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t Hub = (Width() + Height()) / 40;
  const int32_t Y = ((FCenterY - FInnerRadii.Y - 1) + (FCenterY - Hub)) / 2;
  C.Brush().SetColor(Color());
  C.TextOut(FCenterX - C.TextWidth(FCaption) / 2, Y, FCaption);
}

void TAnalogMeter::DrawNeedle() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t Cx = FCenterX;
  const int32_t Cy = FCenterY;
  const int32_t Hub = (Width() + Height()) / 40;
  const float A = ValueToAngle(static_cast<float>(FValue));
  const gdi::TPoint Tip = Pt({FInnerRadii.X - 3, FInnerRadii.Y - 3}, A);

  C.Pen().SetWidth(2);
  C.Pen().SetColor(FTickColor);
  C.MoveTo(Cx, Cy);
  C.LineTo(Cx + Tip.X, Cy + Tip.Y);

  // The hub's shadow, one pixel to the right, filled with the brush the earlier layers left.
  C.Pen().SetWidth(3);
  C.Pen().SetColor(gdi::clBtnShadow);
  C.Ellipse(Cx - Hub + 1, Cy - Hub, Cx + Hub + 1, Cy + Hub);

  // The hub in the colour of the zone the value is in; a value on the low threshold counts as low.
  C.Pen().SetWidth(1);
  gdi::TColor Zone = FOKZoneColor;
  if (Less(FMin, FLowThreshold) && !Less(FLowThreshold, FValue))
    Zone = FLowZoneColor;
  else if (Less(FHighThreshold, FMax) && !Less(FValue, FHighThreshold))
    Zone = FHighZoneColor;
  C.Brush().SetColor(Zone);
  C.Pen().SetColor(Zone);
  C.Ellipse(Cx - Hub, Cy - Hub, Cx + Hub, Cy + Hub);
}

// The value under the dial, in the strip the layout keeps free for it; only the glyphs are drawn.
void TAnalogMeter::DrawValue() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const std::string Text = vcl::IntToStr(FValue);
  C.Brush().SetStyle(gdi::bsClear);
  C.TextOut(FCenterX - C.TextWidth(Text) / 2, Height() - FMargin - FTextHeight - 1, Text);
}

// A sunken one-pixel frame: left and top edges dark, right and bottom edges light.
void TAnalogMeter::DrawFrame() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t W = Width();
  const int32_t H = Height();
  C.Pen().SetColor(gdi::clBtnShadow);
  C.Pen().SetWidth(1);
  C.MoveTo(0, H);
  C.LineTo(0, 0);
  C.LineTo(W - 1, 0);
  C.Pen().SetColor(gdi::clBtnHighlight);
  C.LineTo(W - 1, H - 1);
  C.LineTo(0, H - 1);
}

}  // namespace AnalogMeter
