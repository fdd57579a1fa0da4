// The meter's model: its state, the property setters with their clamping and the order of their
// side effects, and the zone events. Every change that alters the picture redraws at once.
#include <bit>

#include "controls/analog_meter/Dial.h"
#include "controls/analog_meter/Numbers.h"
#include "platform/vcl/SysUtils.h"

namespace AnalogMeter {

using namespace numbers;

TDial::TDial()
    : FLowThreshold(std::bit_cast<float>(0x41200000u)),   // 10.0
      FHighThreshold(std::bit_cast<float>(0x42B40000u)),  // 90.0
      FStartAngle(std::bit_cast<float>(0x42340000u)) {}   // 45.0

void TDial::Redraw() {
  RebuildImage();
  Paint();
}

uint8_t TDial::ThresholdToPercent(float Threshold) const {
  if (FMin == FMax) return 0;
  const long double Percent =
      (static_cast<long double>(Threshold) - FMin) * 100 / (static_cast<long double>(FMax) - FMin);
  return static_cast<uint8_t>(Round(Percent));
}

float TDial::PercentToThreshold(uint8_t Percent) const {
  const int32_t Product = Mul32(Span32(FMin, FMax), Percent);
  return static_cast<float>(FMin + static_cast<long double>(Product) * 0.01L);
}

uint8_t TDial::LowZone() const { return ThresholdToPercent(FLowThreshold); }
uint8_t TDial::HighZone() const { return ThresholdToPercent(FHighThreshold); }

void TDial::SetValue(int32_t Value) {
  if (Value < FMin) Value = FMin;
  if (Value > FMax) Value = FMax;
  if (Value == FValue) return;
  FOldValue = FValue;
  FValue = Value;
  if (Assigned(TDialEvent::Change)) Raise(TDialEvent::Change);
  Redraw();
  // An onChange handler that set another value has announced that one already.
  if (FValue == Value) ValueChanged(Value);
  if (!FEnableZoneEvents) return;
  // Both outer crossings are decided before any handler runs.
  const bool RoseAboveHigh = Assigned(TDialEvent::RiseAboveHigh) &&
                             Less(FOldValue, FHighThreshold) && !Less(FValue, FHighThreshold);
  const bool FellBelowLow = Assigned(TDialEvent::FallBelowLow) &&
                            !Less(FOldValue, FLowThreshold) && Less(FValue, FLowThreshold);
  if (FellBelowLow) Raise(TDialEvent::FallBelowLow);
  if (RoseAboveHigh) Raise(TDialEvent::RiseAboveHigh);
  if (RoseAboveHigh || FellBelowLow) return;
  // The inner crossings, only when no outer one was reported; each reads the fields as they are
  // now.
  if (Assigned(TDialEvent::FallBelowHigh) && !Less(FOldValue, FHighThreshold) &&
      Less(FValue, FHighThreshold))
    Raise(TDialEvent::FallBelowHigh);
  if (Assigned(TDialEvent::RiseAboveLow) && Less(FOldValue, FLowThreshold) &&
      !Less(FValue, FLowThreshold))
    Raise(TDialEvent::RiseAboveLow);
}

void TDial::SetLowZone(uint8_t Value) { ChangeLowZone(Value, false); }
void TDial::SetHighZone(uint8_t Value) { ChangeHighZone(Value, false); }

// Each zone setter first moves the other zone out of its way. When that call comes from the other
// setter itself, nothing has changed since it looked, so moving that zone back would only start the
// same two calls again, for ever (readings kept to their low 8 bits can disagree so: a new meter
// given Max 5 reads LowZone 200 and HighZone 8); the zone is then left where it is.
void TDial::ChangeLowZone(uint8_t Value, bool MovedByHighZone) {
  if (Value > 100) Value = 100;
  if (Value == LowZone()) return;
  if (Value > HighZone() && !MovedByHighZone) ChangeHighZone(Value, true);
  const float Old = FLowThreshold;
  FLowThreshold = PercentToThreshold(Value);
  Redraw();
  if (!FEnableZoneEvents) return;
  if (Assigned(TDialEvent::FallBelowLow) && !Less(FValue, Old) && Less(FValue, FLowThreshold))
    Raise(TDialEvent::FallBelowLow);
  if (Assigned(TDialEvent::RiseAboveLow) && Less(FValue, Old) && !Less(FValue, FLowThreshold))
    Raise(TDialEvent::RiseAboveLow);
}

void TDial::ChangeHighZone(uint8_t Value, bool MovedByLowZone) {
  if (Value > 100) Value = 100;
  if (Value == HighZone()) return;
  if (Value < LowZone() && !MovedByLowZone) ChangeLowZone(Value, true);
  const float Old = FHighThreshold;
  FHighThreshold = PercentToThreshold(Value);
  Redraw();
  if (!FEnableZoneEvents) return;
  if (Assigned(TDialEvent::FallBelowHigh) && !Less(FValue, Old) &&
      Less(FValue, FHighThreshold))
    Raise(TDialEvent::FallBelowHigh);
  if (Assigned(TDialEvent::RiseAboveHigh) && Less(FValue, Old) &&
      !Less(FValue, FHighThreshold))
    Raise(TDialEvent::RiseAboveHigh);
}

// A range change puts both zones back at their percentages of the new range; it redraws only
// through the value and zone setters it calls.
void TDial::SetMin(int32_t Value) {
  if (Value > FMax) Value = FMax;
  if (Value == FMin) return;
  const uint8_t Low = LowZone();
  const uint8_t High = HighZone();
  FMin = Value;
  if (Value > FValue) SetValue(Value);
  SetLowZone(Low);
  SetHighZone(High);
}

void TDial::SetMax(int32_t Value) {
  if (Value < FMin) Value = FMin;
  if (Value == FMax) return;
  const uint8_t Low = LowZone();
  const uint8_t High = HighZone();
  FMax = Value;
  if (Value < FValue) SetValue(Value);
  SetLowZone(Low);
  SetHighZone(High);
}

void TDial::SetAngularRange(int32_t Value) {
  if (Value < 10) Value = 10;
  if (Value > 360) Value = 360;
  if (Value == FAngularRange) return;
  FAngularRange = Value;
  FStartAngle = static_cast<float>((360 - Value) * 0.5L);
  ComputeGeometry();
  Redraw();
}

void TDial::SetTickCount(int32_t Value) {
  // Bounded by the range as it is now; a later range change does not reduce it.
  const int64_t Most = static_cast<int64_t>(FMax) - FMin;
  if (Value < 0) Value = 0;
  if (Value > Most) Value = static_cast<int32_t>(Most);
  if (Value == FTickCount) return;
  FTickCount = Value;
  Redraw();
}

void TDial::SetCaption(const std::string& Value) {
  const std::string Trimmed = vcl::Trim(Value);
  if (Trimmed == FCaption) return;
  FCaption = Trimmed;
  Redraw();
}

void TDial::SetFont(const gdi::TFont& Value) {
  if (&Value == &Font()) return;
  Font().Assign(Value);
  FTextHeight = FDialBitmap.Canvas().TextHeight("S");
  if (!FShowValue && FCaption.empty()) return;  // no text is drawn
  // The new text height reaches the layout at the next paint message.
  Redraw();
}

void TDial::SetShowValue(bool Value) {
  if (Value == FShowValue) return;
  FShowValue = Value;
  Redraw();
}

void TDial::SetHighZoneColor(gdi::TColor Value) {
  if (Value == FHighZoneColor) return;
  FHighZoneColor = Value;
  Redraw();
}

void TDial::SetLowZoneColor(gdi::TColor Value) {
  if (Value == FLowZoneColor) return;
  FLowZoneColor = Value;
  Redraw();
}

void TDial::SetOKZoneColor(gdi::TColor Value) {
  if (Value == FOKZoneColor) return;
  FOKZoneColor = Value;
  Redraw();
}

void TDial::SetTickColor(gdi::TColor Value) {
  if (Value == FTickColor) return;
  FTickColor = Value;
  Redraw();
}

void TDial::SetShowTicks(bool Value) {
  if (Value == FShowTicks) return;
  FShowTicks = Value;
  Redraw();
}

void TDial::SetShowFrame(bool Value) {
  if (Value == FShowFrame) return;
  FShowFrame = Value;
  Redraw();
}


}  // namespace AnalogMeter
