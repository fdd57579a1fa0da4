#include "platform/vcl/PictureHost.h"

#include <cstdio>

namespace vcl {

TPictureHost::TPictureHost(TPaintHandler& Handler)
    : FHandler(Handler), FColors(gdi::DefaultSystemColors()) {
  FSurface.Canvas().OnChange = [this] { SurfaceChanged(); };
  FSurface.Canvas().SetSystemColors(&FColors);
}

// Our controls sit on forms, whose colour is the button face.
gdi::TColor TPictureHost::Color() const { return FParentColor ? gdi::clBtnFace : FColor; }

void TPictureHost::SetColor(gdi::TColor Value) {
  if (Value == FColor && !FParentColor) return;
  FColor = Value;
  FParentColor = false;
  Invalidate();
}

bool TPictureHost::ParentColor() const { return FParentColor; }

void TPictureHost::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  Invalidate();
}

const gdi::TSystemColors& TPictureHost::DrawingColors() {
  const TColorsSource Source = ColorsSource();
  if (Source != FColorsSource) {
    FColors = SystemColors();
    FColorsSource = Source;
  }
  return FColors;
}

gdi::TCanvas& TPictureHost::Canvas() {
  FDrawingParts = false;
  return FitSurface().Canvas();
}

gdi::TBitmap& TPictureHost::SurfaceForPart() {
  FDrawingParts = true;
  return FitSurface();
}

gdi::TBitmap& TPictureHost::FitSurface() {
  DrawingColors();
  const int32_t W = Width();
  const int32_t H = Height();
  // A control larger than a bitmap holds keeps its size but draws nothing; it says so once.
  const bool Fits = gdi::BitmapFits(W, H);
  if (!Fits && !FReportedTooLarge)
    std::fprintf(stderr, "%s: a %d x %d picture is larger than a control can draw (%d pixels a "
                 "side, %lld MB); it shows nothing at this size.\n",
                 ClassName(), W, H, gdi::MaxBitmapSide,
                 static_cast<long long>(gdi::MaxBitmapPixels * 4 / (1024 * 1024)));
  FReportedTooLarge = !Fits;
  if (FSurface.Width() != W || FSurface.Height() != H) {
    FSurface.SetSize(W, H);
    SurfaceStale(QRect());
  }
  return FSurface;
}

void TPictureHost::ShowPart(const QRect& Part) {
  SurfaceStale(Part);
  RequestShow(Part);
}

void TPictureHost::Invalidate() {
  FPaintPending = true;
  RequestPaint();
}

// Drawing on the canvas outside a paint request reaches the screen at once: a show that runs no
// paint message, of only the part that the drawing wrote. Inside a paint request the surface is
// shown when the handling is done.
void TPictureHost::SurfaceChanged() {
  if (FDrawingParts) return;  // shown through ShowPart or SurfaceDrawn
  const gdi::TRect& W = FSurface.Written();
  ShowChanged(QRect(W.Left, W.Top, W.Right - W.Left, W.Bottom - W.Top));
}

void TPictureHost::SurfaceDrawn() {
  FDrawingParts = false;
  ShowChanged(QRect(0, 0, FSurface.Width(), FSurface.Height()));
}

void TPictureHost::ShowChanged(const QRect& Part) {
  FSurface.ForgetWritten();
  if (Part.isEmpty()) return;
  SurfaceStale(Part);
  if (FInPaintMessage || FShowingSurface) return;
  FShowingSurface = true;
  ShowNow(Part);
  FShowingSurface = false;
  // The host may have served a pending paint request with that show; it still gets its handling.
  if (FPaintPending) RequestPaint();
}

void TPictureHost::RunPaintMessage() {
  FPaintPending = false;
  FInPaintMessage = true;
  FHandler.HandlePaintMessage();
  FInPaintMessage = false;
}

}  // namespace vcl
