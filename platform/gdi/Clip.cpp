#include "platform/gdi/Clip.h"

#include <algorithm>

namespace gdi::clip {

void Pixel(TBitmap& Bitmap, int64_t X, int64_t Y, TDibPixel Color) {
  if (X < 0 || Y < 0 || X >= Bitmap.Width() || Y >= Bitmap.Height()) return;
  Bitmap.ScanLine(static_cast<int32_t>(Y))[X] = Color;
}

void Span(TBitmap& Bitmap, int64_t X1, int64_t X2, int64_t Y, TDibPixel Color) {
  if (Y < 0 || Y >= Bitmap.Height()) return;
  X1 = std::max<int64_t>(X1, 0);
  X2 = std::min<int64_t>(X2, Bitmap.Width());
  if (X1 >= X2) return;
  TDibPixel* Row = Bitmap.ScanLine(static_cast<int32_t>(Y));
  std::fill(Row + X1, Row + X2, Color);
}

void Fill(TBitmap& Bitmap, const TRect& Rect, TDibPixel Color) {
  const int64_t Top = std::max<int64_t>(Rect.Top, 0);
  const int64_t Bottom = std::min<int64_t>(Rect.Bottom, Bitmap.Height());
  for (int64_t Y = Top; Y < Bottom; ++Y) Span(Bitmap, Rect.Left, Rect.Right, Y, Color);
}

}  // namespace gdi::clip
