/*
 * Checks and applies bitmap sizes and reads single pixels; a size that does not fit leaves the
 * bitmap 0 x 0, and a resized bitmap starts white.
 */
#include <algorithm>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Graphics.h"

namespace gdi {

bool BitmapFits(int32_t Width, int32_t Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  return Width <= MaxBitmapSide && Height <= MaxBitmapSide &&
         int64_t{Width} * Height <= MaxBitmapPixels;
}

void TBitmap::SetSize(int32_t Width, int32_t Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (!BitmapFits(Width, Height)) Width = Height = 0;
  // An unchanged size returns here, so the existing pixels are kept, not repainted.
  if (Width == FWidth && Height == FHeight) return;
  FWidth = Width;
  FHeight = Height;
  FPixels.resize(static_cast<size_t>(Width) * static_cast<size_t>(Height));
  clip::Fill(*this, 0, 0, Width, Height, RGBToDib(clWhite));  // block copies: faster than a fill loop
}

TColor TCanvas::Pixels(int32_t X, int32_t Y) const {
  // Outside the bitmap gives all ones, which DibToRGB never returns, since it keeps only 24 bits.
  if (X < 0 || Y < 0 || X >= FTarget.Width() || Y >= FTarget.Height()) return 0xFFFFFFFF;
  return DibToRGB(FTarget.ScanLine(Y)[X]);
}

}  // namespace gdi
