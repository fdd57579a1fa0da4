#pragma once
// The analog meter apart from what shows it: its state, the property setters with their clamping
// and the order of their side effects, the zone events, the dial's layout at the control's size and
// the off-screen picture in which the whole dial is composed, with the font of its text. A host
// (the widget TAnalogMeter, the QML item) derives from it, gives it its picture machinery
// (vcl::TPictureHost) and raises its events; every host thus shows the same dial.
#include <cstdint>
#include <string>

#include "controls/analog_meter/Geometry.h"
#include "platform/gdi/Graphics.h"
#include "platform/vcl/PictureHost.h"

namespace AnalogMeter {

// The size of a new meter, which is also the size it suggests to a layout.
inline constexpr int32_t NewWidth = 121;
inline constexpr int32_t NewHeight = 117;
// Smallest size a paint message leaves the control at.
inline constexpr int32_t MinimumWidth = 52;
inline constexpr int32_t MinimumHeight = 37;

// The meter's events, as its host raises them.
enum class TDialEvent : uint8_t {
  Resize, Change, RiseAboveHigh, FallBelowHigh, RiseAboveLow, FallBelowLow
};

class TDial : public vcl::TPaintHandler {
 public:
  TDial();
  TDial(const TDial&) = delete;
  TDial& operator=(const TDial&) = delete;

  // The host's picture machinery: the control's size, colours and surface.
  virtual vcl::TPictureHost& Host() = 0;
  virtual const vcl::TPictureHost& Host() const = 0;
  gdi::TCanvas& Canvas() { return Host().Canvas(); }

  const std::string& Caption() const { return FCaption; }  // Windows-1252, always trimmed
  void SetCaption(const std::string& Value);
  int32_t Min() const { return FMin; }
  void SetMin(int32_t Value);
  int32_t Max() const { return FMax; }
  void SetMax(int32_t Value);
  int32_t Value() const { return FValue; }
  void SetValue(int32_t Value);
  int32_t AngularRange() const { return FAngularRange; }
  void SetAngularRange(int32_t Value);
  int32_t TickCount() const { return FTickCount; }
  void SetTickCount(int32_t Value);
  uint8_t LowZone() const;
  void SetLowZone(uint8_t Value);
  uint8_t HighZone() const;
  void SetHighZone(uint8_t Value);
  bool ShowValue() const { return FShowValue; }
  void SetShowValue(bool Value);
  gdi::TColor HighZoneColor() const { return FHighZoneColor; }
  void SetHighZoneColor(gdi::TColor Value);
  gdi::TColor LowZoneColor() const { return FLowZoneColor; }
  void SetLowZoneColor(gdi::TColor Value);
  gdi::TColor OKZoneColor() const { return FOKZoneColor; }
  void SetOKZoneColor(gdi::TColor Value);
  gdi::TColor TickColor() const { return FTickColor; }
  void SetTickColor(gdi::TColor Value);
  bool ShowTicks() const { return FShowTicks; }
  void SetShowTicks(bool Value);
  bool ShowFrame() const { return FShowFrame; }
  void SetShowFrame(bool Value);
  bool EnableZoneEvents() const { return FEnableZoneEvents; }
  void SetEnableZoneEvents(bool Value) { FEnableZoneEvents = Value; }
  float LowThreshold() const { return FLowThreshold; }
  float HighThreshold() const { return FHighThreshold; }

  // Copies the dial's picture onto the control's surface and shows it at once.
  void Paint();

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

 protected:
  ~TDial() = default;

  // Whether the host has a receiver for Event, and raising it there; ValueChanged announces a new
  // Value once per change, after the redraw and before the zone events.
  virtual bool Assigned(TDialEvent Event) const = 0;
  virtual void Raise(TDialEvent Event) = 0;
  virtual void ValueChanged(int32_t Value) = 0;

 private:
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

  void Redraw();
  uint8_t ThresholdToPercent(float Threshold) const;
  float PercentToThreshold(uint8_t Percent) const;
  void ChangeLowZone(uint8_t Value, bool MovedByHighZone);
  void ChangeHighZone(uint8_t Value, bool MovedByLowZone);

  gdi::TColor OutlineColor() const;
  void DrawBackground();
  void DrawZones();
  void DrawTicks();
  void DrawCaption();
  void DrawNeedle();
  void DrawValue();
  void DrawFrame();

  // The published state, with a new meter's values.
  int32_t FOldValue = 0;
  bool FEnableZoneEvents = true;
  std::string FCaption = "mV";
  int32_t FMin = 0;
  int32_t FMax = 100;
  int32_t FValue = 0;
  int32_t FAngularRange = 270;
  int32_t FTickCount = 11;
  float FLowThreshold;
  float FHighThreshold;
  bool FShowFrame = true;
  bool FShowTicks = true;
  bool FShowValue = true;
  gdi::TColor FTickColor = gdi::clBlack;
  gdi::TColor FHighZoneColor = gdi::clRed;
  gdi::TColor FLowZoneColor = gdi::clYellow;
  gdi::TColor FOKZoneColor = gdi::cl3DLight;

  // The layout and the picture.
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

}  // namespace AnalogMeter
