#pragma once
// What lies behind TAnalogMeter: the dial's layout at the control's size and the off-screen picture
// in which the whole dial is composed. Not installed; the control's own code and the tests reach it
// through Of().
#include <cstdint>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/Geometry.h"
#include "platform/gdi/Graphics.h"

namespace AnalogMeter {

// The size of a new meter, which is also the size it suggests to a layout.
inline constexpr int32_t NewWidth = 121;
inline constexpr int32_t NewHeight = 117;
// Smallest size a paint message leaves the control at.
inline constexpr int32_t MinimumWidth = 52;
inline constexpr int32_t MinimumHeight = 37;

class TAnalogMeterPrivate {
 public:
  explicit TAnalogMeterPrivate(TAnalogMeter& Meter);

  static TAnalogMeterPrivate& Of(TAnalogMeter& Meter) { return *Meter.d; }
  static const TAnalogMeterPrivate& Of(const TAnalogMeter& Meter) { return *Meter.d; }

  // The layout: zero until the first paint message or change of AngularRange, except the start
  // angle, always (360 - AngularRange) / 2, and the text height, measured in the dial's font.
  float StartAngle() const { return FStartAngle; }
  int32_t CenterX() const { return FLayout.CenterX; }
  int32_t CenterY() const { return FLayout.CenterY; }
  gdi::TPoint OuterRadii() const { return FLayout.OuterRadii; }
  gdi::TPoint InnerRadii() const { return FLayout.InnerRadii; }
  int32_t Margin() const { return FLayout.Margin; }
  int32_t TextHeight() const { return FTextHeight; }
  // The picture, at the control's size from the first paint message on.
  const gdi::TBitmap& DialBitmap() const { return FDialBitmap; }

  // Dial angle of value X on the meter's scale.
  float ValueToAngle(float X) const;
  // Lays the dial out at the control's size (LayOutDial).
  void ComputeGeometry();
  // Composes the whole dial in DialBitmap().
  void RebuildImage();

 private:
  friend class TAnalogMeter;

  gdi::TColor OutlineColor() const;
  void DrawBackground();
  void DrawZones();
  void DrawTicks();
  void DrawCaption();
  void DrawNeedle();
  void DrawValue();
  void DrawFrame();

  TAnalogMeter& q;
  gdi::TBitmap FDialBitmap;
  float FStartAngle;
  TDialLayout FLayout;
  int32_t FTextHeight = 8;
};

}  // namespace AnalogMeter
