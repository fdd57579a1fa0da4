/*
 * Turns canvas calls into raster and clip primitives on the target bitmap, which clip to it. Each
 * call resolves pen and brush colours through the canvas's scheme at drawing time, then calls
 * Changed, even when nothing was drawn. LineTo moves the pen position whether or not the pen
 * draws; Polyline leaves it where it was.
 */
#include <algorithm>
#include <utility>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Primitives.h"
#include "platform/gdi/Stroke.h"

namespace gdi {

namespace {

// A pen width below 1 still draws one pixel wide; a clear pen or brush switches off only that part
// of the shape.
raster::TPaint PaintOf(const TPen& Pen, const TBrush& Brush, const TSystemColors& Scheme) {
  // System colours are resolved now, at drawing time, through the canvas's scheme.
  return {Pen.Style() != psClear, std::max<int64_t>(Pen.Width(), 1),
          ColorToDib(Pen.Color(), Scheme), Brush.Style() != bsClear,
          ColorToDib(Brush.Color(), Scheme)};
}

raster::TPoint64 Point64(int32_t X, int32_t Y) { return {X, Y}; }

}  // namespace

namespace {

// FillRect's pixels along one axis: from First up to Last excluded, whichever way they run, so an
// inverted rectangle (9, 0) fills 1 .. 9.
std::pair<int64_t, int64_t> FilledRange(int32_t First, int32_t Last) {
  if (First <= Last) return {First, Last};
  // Swapped ends shift by one so the end named Last is still the one left out: (9, 0) gives {1,
  // 10}. The 64-bit sums cannot overflow at the int32 limit.
  return {int64_t{Last} + 1, int64_t{First} + 1};
}

}  // namespace

void TCanvas::FillRect(const TRect& Rect) {
  const auto [Left, Right] = FilledRange(Rect.Left, Rect.Right);
  const auto [Top, Bottom] = FilledRange(Rect.Top, Rect.Bottom);
  // Only the brush colour is used; no outline is drawn.
  clip::Fill(FTarget, Left, Top, Right, Bottom, ColorToDib(FBrush.Color(), *FColors));
  Changed();
}

void TCanvas::MoveTo(int32_t X, int32_t Y) { FPenPos = {X, Y}; }

void TCanvas::LineTo(int32_t X, int32_t Y) {
  if (FPen.Style() != psClear)
    raster::Line(FTarget, Point64(FPenPos.X, FPenPos.Y), Point64(X, Y), std::max(FPen.Width(), 1),
                 ColorToDib(FPen.Color(), *FColors), RasterCache());
  FPenPos = {X, Y};
  Changed();
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  if (FPen.Style() != psClear) {
    // Each segment is drawn on its own from the previous point, so fewer than two points draw
    // nothing.
    for (size_t I = 1; I < Points.size(); ++I)
      raster::Line(FTarget, Point64(Points[I - 1].X, Points[I - 1].Y),
                   Point64(Points[I].X, Points[I].Y), std::max(FPen.Width(), 1),
                   ColorToDib(FPen.Color(), *FColors), RasterCache());
  }
  Changed();
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  raster::Rectangle(FTarget, raster::NormalisedBox(X1, Y1, X2, Y2), PaintOf(FPen, FBrush, *FColors),
                    RasterCache());
  Changed();
}

void TCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  raster::Ellipse(FTarget, raster::NormalisedBox(X1, Y1, X2, Y2), PaintOf(FPen, FBrush, *FColors),
                  RasterCache());
  Changed();
}

void TCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                  int32_t X4, int32_t Y4) {
  // (X3, Y3) and (X4, Y4) go to ArcShape as the start and end points; Pie and Arc differ only in
  // the kind passed.
  raster::ArcShape(FTarget, raster::NormalisedBox(X1, Y1, X2, Y2), Point64(X3, Y3), Point64(X4, Y4),
                   raster::TArcKind::Pie, PaintOf(FPen, FBrush, *FColors), RasterCache());
  Changed();
}

void TCanvas::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                  int32_t X4, int32_t Y4) {
  raster::ArcShape(FTarget, raster::NormalisedBox(X1, Y1, X2, Y2), Point64(X3, Y3), Point64(X4, Y4),
                   raster::TArcKind::Arc, PaintOf(FPen, FBrush, *FColors), RasterCache());
  Changed();
}

void TCanvas::SetPixel(int32_t X, int32_t Y, TColor Color) {
  clip::Pixel(FTarget, X, Y, ColorToDib(Color, *FColors));
  Changed();
}

void BitBlt(TCanvas& Dest, int32_t X, int32_t Y, int32_t W, int32_t H, const TCanvas& Source,
            int32_t XSrc, int32_t YSrc, TRasterOp /*Rop: SRCCOPY is the only one*/) {
  // The copy is cut to both bitmaps, and Dest may be Source; only Dest is marked changed.
  clip::Copy(Dest.Bitmap(), {X, Y}, {W, H}, Source.Bitmap(), {XSrc, YSrc});
  Dest.Changed();
}

}  // namespace gdi
