#pragma once
// What lies behind TAnalogMeter: the picture machinery of the control (surface, canvas, colours,
// paint requests), the dial's layout at the control's size and the off-screen picture in which the
// whole dial is composed, with the font of its text. Not installed; the control's own code and the
// tests reach it through Of().
#include <cstdint>
#include <string>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/Geometry.h"
#include "platform/gdi/Graphics.h"
#include "platform/vcl/Controls.h"

namespace AnalogMeter {

// The size of a new meter, which is also the size it suggests to a layout.
inline constexpr int32_t NewWidth = 121;
inline constexpr int32_t NewHeight = 117;
// Smallest size a paint message leaves the control at.
inline constexpr int32_t MinimumWidth = 52;
inline constexpr int32_t MinimumHeight = 37;

class TAnalogMeterPrivate : public vcl::TPaintHandler {
 public:
  explicit TAnalogMeterPrivate(TAnalogMeter& Meter);

  static TAnalogMeterPrivate& Of(TAnalogMeter& Meter) { return *Meter.d; }
  static const TAnalogMeterPrivate& Of(const TAnalogMeter& Meter) { return *Meter.d; }

  // The control's surface and the canvas onto it (see vcl::TGraphicHost).
  vcl::TGraphicHost& Host() { return FHost; }
  const vcl::TGraphicHost& Host() const { return FHost; }
  gdi::TCanvas& Canvas() { return FHost.Canvas(); }

  // The font of the dial image's canvas, in which all the meter's text is drawn. Changing it
  // through this reference neither re-measures the text height nor redraws; SetFont does both.
  gdi::TFont& Font() { return FDialBitmap.Canvas().Font(); }
  const gdi::TFont& Font() const { return FDialBitmap.Canvas().Font(); }
  void SetFont(const gdi::TFont& Value);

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
  // Composes the whole dial in DialBitmap(): the face as kept when nothing it is drawn from has
  // changed, else drawn afresh and kept; then needle, value and frame over it. When only the value
  // moved, the kept face goes back only where the last needle and value lay. Nothing at all when
  // the picture would be the one it holds.
  void RebuildImage();

  // Enforces the minimum size, raises onResize, lays the dial out and rebuilds it at the control's
  // size; the host then shows it.
  void HandlePaintMessage() override;
  // Font sub-properties set by form loading change the font only: nothing is measured or redrawn.
  gdi::TFont* FontProperty() override { return &Font(); }

 private:
  friend class TAnalogMeter;

  // What the face (background, zones and scale, ticks, caption) is drawn from: faces drawn from
  // equal keys are the same picture.
  struct TFaceKey {
    int32_t Width = -1, Height = -1;
    TDialLayout Layout;
    float StartAngle = 0;
    int32_t Min = 0, Max = 0, TickCount = 0, TextHeight = 0;
    float LowThreshold = 0, HighThreshold = 0;
    bool ShowTicks = false;
    std::string Caption;
    gdi::TColor Color = 0, LowZoneColor = 0, OKZoneColor = 0, HighZoneColor = 0, TickColor = 0;
    gdi::TFont Font;
    gdi::TSystemColors Colors;

    bool operator==(const TFaceKey&) const = default;
  };
  // What is drawn over the face.
  struct TNeedleKey {
    int32_t Value = 0;
    bool ShowValue = false, ShowFrame = false;

    bool operator==(const TNeedleKey&) const = default;
  };
  TFaceKey FaceKey() const;

  gdi::TColor OutlineColor() const;
  void DrawBackground();
  void DrawZones();
  void DrawTicks();
  void DrawCaption();
  void DrawNeedle();
  void DrawValue();
  void DrawFrame();

  TAnalogMeter& q;
  vcl::TGraphicHost FHost;
  gdi::TBitmap FDialBitmap;
  float FStartAngle;
  TDialLayout FLayout;
  int32_t FTextHeight = 8;
  // The face as last drawn, and what it and the whole picture were drawn from.
  gdi::TBitmap FFace;
  TFaceKey FFaceKey;
  TNeedleKey FNeedleKey;
  bool FPictureDrawn = false;  // DialBitmap() holds the picture of FFaceKey and FNeedleKey
  gdi::TRect FNeedleArea;      // where the needle and the value were drawn over the face
  gdi::TRect FUnshown;         // what of the picture changed since Paint last copied it
};

// The picture the meter last put on screen.
inline const gdi::TBitmap& Surface(const TAnalogMeter& Meter) {
  return TAnalogMeterPrivate::Of(Meter).Host().Surface();
}

}  // namespace AnalogMeter
