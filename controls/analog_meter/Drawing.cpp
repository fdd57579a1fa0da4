// The meter's drawing: the paint message, the copy to the screen, and the dial composed layer by
// layer in the off-screen picture: background, zones and scale, ticks, caption, needle and hub,
// value, frame.
#include <algorithm>
#include <climits>

#include "controls/analog_meter/Dial.h"
#include "controls/analog_meter/Numbers.h"
#include "platform/vcl/SysUtils.h"

namespace AnalogMeter {

using namespace numbers;

void TDial::HandlePaintMessage() {
  // The size setters request another paint message of their own.
  if (Host().Height() < MinimumHeight) Host().SetHeight(MinimumHeight);
  if (Host().Width() < MinimumWidth) Host().SetWidth(MinimumWidth);
  if (Assigned(TDialEvent::Resize)) Raise(TDialEvent::Resize);
  ComputeGeometry();
  FDialBitmap.SetWidth(Host().Width());
  FDialBitmap.SetHeight(Host().Height());
  RebuildImage();
  Paint();
}

// The surface keeps what was copied onto it until something else writes there (a new size): then
// the whole picture goes again, else only what changed since, which may be nothing.
void TDial::Paint() {
  gdi::TCanvas& Target = Canvas();
  const gdi::TRect Part = gdi::IsEmpty(Host().Surface().Written())
                              ? FUnshown
                              : gdi::Rect(0, 0, Host().Width(), Host().Height());
  gdi::BitBlt(Target, Part.Left, Part.Top, Part.Right - Part.Left, Part.Bottom - Part.Top,
              FDialBitmap.Canvas(), Part.Left, Part.Top, gdi::SRCCOPY);
  FUnshown = {};
}

TDial::TFaceKey TDial::FaceKey() const {
  return {FDialBitmap.Width(), FDialBitmap.Height(), FLayout, FStartAngle, FMin, FMax,
          FTickCount, FTextHeight, FLowThreshold, FHighThreshold, FShowTicks, FCaption,
          Host().Color(), FLowZoneColor, FOKZoneColor, FHighZoneColor, FTickColor, Font(),
          FDialBitmap.Canvas().SystemColors()};
}

// The layers in their order: background, zones and scale, ticks and caption make the face, which
// does not depend on the value; needle and hub, value and frame go over it.
void TDial::RebuildImage() {
  // A size no bitmap holds leaves the picture empty: there is nothing to draw on, and the layers'
  // work (a tick per value step, say) would follow the size asked for, not the picture.
  if (FDialBitmap.Width() == 0 || FDialBitmap.Height() == 0) return;
  FDialBitmap.Canvas().SetSystemColors(&Host().DrawingColors());
  TFaceKey Face = FaceKey();
  const TNeedleKey Needle{FValue, FShowValue, FShowFrame};
  if (FPictureDrawn && Face == FFaceKey && Needle == FNeedleKey) return;
  const gdi::TRect Whole = gdi::Rect(0, 0, FDialBitmap.Width(), FDialBitmap.Height());
  const bool OnlyValue = FPictureDrawn && Face == FFaceKey &&
                         Needle.ShowValue == FNeedleKey.ShowValue &&
                         Needle.ShowFrame == FNeedleKey.ShowFrame;
  if (Face == FFaceKey) {
    // The kept face where the last needle and value lay (the frame goes over it again below).
    const gdi::TRect Back = OnlyValue ? FNeedleArea : Whole;
    gdi::BitBlt(FDialBitmap.Canvas(), Back.Left, Back.Top, Back.Right - Back.Left,
                Back.Bottom - Back.Top, FFace.Canvas(), Back.Left, Back.Top, gdi::SRCCOPY);
    // The brush as the face's layers leave it, which the hub's shadow is filled with.
    FDialBitmap.Canvas().Brush().SetColor(Host().Color());
  } else {
    DrawBackground();
    DrawZones();
    if (FShowTicks && FTickCount > 1) DrawTicks();
    if (!FCaption.empty()) DrawCaption();
    FFace.SetSize(FDialBitmap.Width(), FDialBitmap.Height());
    std::copy(FDialBitmap.Bits().begin(), FDialBitmap.Bits().end(), FFace.ScanLine(0));
    FFaceKey = std::move(Face);
  }
  FDialBitmap.ForgetWritten();
  DrawNeedle();
  if (FShowValue) DrawValue();
  const gdi::TRect Moved = OnlyValue ? gdi::Union(FNeedleArea, FDialBitmap.Written()) : Whole;
  FNeedleArea = FDialBitmap.Written();
  // The frame lies on the picture's edges: it goes over again where they were drawn on or put back.
  const bool OnEdge = Moved.Left == 0 || Moved.Top == 0 || Moved.Right == Whole.Right ||
                      Moved.Bottom == Whole.Bottom;
  if (FShowFrame && OnEdge) DrawFrame();
  FUnshown = gdi::Union(FUnshown, Moved);
  FNeedleKey = Needle;
  FPictureDrawn = true;
}

// Outlines and the scale arc stand out from any background but the shadow colour itself. The colour
// values are compared, not what they look like on screen.
gdi::TColor TDial::OutlineColor() const {
  return Host().Color() == gdi::clBtnShadow ? gdi::cl3DLight : gdi::clBtnShadow;
}

void TDial::DrawBackground() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  C.Brush().SetColor(Host().Color());
  C.FillRect(gdi::Rect(0, 0, Host().Width(), Host().Height()));
}

// Three pies on the outer ellipse, from the start of the scale counter-clockwise: the low zone up
// to the low threshold, the OK zone up to the high threshold, the high zone up to the end of the
// scale. Covering all but a band of them with the background leaves the coloured zone band.
void TDial::DrawZones() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t Cx = FLayout.CenterX;
  const int32_t Cy = FLayout.CenterY;
  const gdi::TPoint R = FLayout.OuterRadii;
  const gdi::TPoint I = FLayout.InnerRadii;
  const gdi::TPoint Start = EllipsePoint(R, FStartAngle);
  const gdi::TPoint Low = EllipsePoint(R, ValueToAngle(FLowThreshold));
  const gdi::TPoint High = EllipsePoint(R, ValueToAngle(FHighThreshold));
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
    C.Pie(Cx - R.X, Cy - R.Y, Cx + R.X, Cy + R.Y, Cx + High.X, Cy + High.Y, Cx + Low.X, Cy + Low.Y);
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

  C.Pen().SetColor(Host().Color());
  C.Brush().SetColor(Host().Color());
  C.Ellipse(Cx - I.X + 2, Cy - I.Y + 2, Cx + I.X - 2, Cy + I.Y - 2);
}

// Ticks evenly spaced in value from Min to Max, running inwards from the scale arc. All are lines
// of one pen and colour, so a tick on the same two points as one already drawn adds nothing.
void TDial::DrawTicks() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t Length = (Host().Width() + Host().Height()) / 35;
  const gdi::TPoint Inner = {FLayout.InnerRadii.X - Length, FLayout.InnerRadii.Y - Length};
  const int32_t Span = Span32(FMin, FMax);
  C.Pen().SetColor(FTickColor);
  C.Pen().SetWidth(1);
  struct TTick {
    gdi::TPoint From, To;
    bool operator==(const TTick&) const = default;
  };
  const auto TickAt = [&](int32_t Index) {
    const float V = static_cast<float>(FMin + static_cast<long double>(Mul32(Span, Index)) /
                                                    (FTickCount - 1));
    const float A = ValueToAngle(V);
    const gdi::TPoint From = EllipsePoint(FLayout.InnerRadii, A);
    const gdi::TPoint To = EllipsePoint(Inner, A);
    return TTick{{FLayout.CenterX + From.X, FLayout.CenterY + From.Y},
                 {FLayout.CenterX + To.X, FLayout.CenterY + To.Y}};
  };
  const auto Draw = [&](const TTick& Tick) {
    C.MoveTo(Tick.From.X, Tick.From.Y);
    C.LineTo(Tick.To.X, Tick.To.Y);
  };
  // More ticks than the dial has pixels along its scale: runs of them fall on the same two points.
  // While no product wraps, a tick's angle grows with its index, so each run is found by doubling
  // and halving steps instead of tick by tick. From the first tick whose product wraps on (a range
  // wider than the meter handles) such ticks are left out.
  const int64_t DenseCount = 4 * (int64_t{Host().Width()} + Host().Height());
  if (FTickCount <= DenseCount) {
    for (int32_t Index = 0; Index < FTickCount; ++Index) Draw(TickAt(Index));
    return;
  }
  const int64_t Unwrapped =
      Span == 0
          ? FTickCount
          : std::min<int64_t>(FTickCount,
                              (Span > 0 ? int64_t{INT32_MAX} : int64_t{INT32_MIN}) / Span + 1);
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

// Centred on the dial's axis, halfway between the top of the inner ellipse and the top of the hub,
// on a box of the background colour.
void TDial::DrawCaption() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t Hub = (Host().Width() + Host().Height()) / 40;
  const int32_t Y = ((FLayout.CenterY - FLayout.InnerRadii.Y - 1) + (FLayout.CenterY - Hub)) / 2;
  C.Brush().SetColor(Host().Color());
  C.TextOut(FLayout.CenterX - C.TextWidth(FCaption) / 2, Y, FCaption);
}

void TDial::DrawNeedle() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t Cx = FLayout.CenterX;
  const int32_t Cy = FLayout.CenterY;
  const int32_t Hub = (Host().Width() + Host().Height()) / 40;
  const float A = ValueToAngle(static_cast<float>(FValue));
  const gdi::TPoint Tip = EllipsePoint({FLayout.InnerRadii.X - 3, FLayout.InnerRadii.Y - 3}, A);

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
void TDial::DrawValue() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const std::string Text = vcl::IntToStr(FValue);
  C.Brush().SetStyle(gdi::bsClear);
  C.TextOut(FLayout.CenterX - C.TextWidth(Text) / 2,
            Host().Height() - FLayout.Margin - FTextHeight - 1, Text);
}

// A sunken one-pixel frame: left and top edges dark, right and bottom edges light.
void TDial::DrawFrame() {
  gdi::TCanvas& C = FDialBitmap.Canvas();
  const int32_t W = Host().Width();
  const int32_t H = Host().Height();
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
