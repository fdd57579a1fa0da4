#pragma once
// The one place that clips: every primitive writes its pixels through these, in bitmap coordinates
// that may lie anywhere; only what falls inside the bitmap is written.
#include <cstdint>

#include "platform/gdi/Graphics.h"

namespace gdi::clip {

void Pixel(TBitmap& Bitmap, int64_t X, int64_t Y, TDibPixel Color);
// Pixels X1 .. X2 - 1 of row Y.
void Span(TBitmap& Bitmap, int64_t X1, int64_t X2, int64_t Y, TDibPixel Color);
// The rectangle, right and bottom excluded.
void Fill(TBitmap& Bitmap, const TRect& Rect, TDibPixel Color);

}  // namespace gdi::clip
