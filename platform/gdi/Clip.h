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
void Fill(TBitmap& Bitmap, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, TDibPixel Color);
void Fill(TBitmap& Bitmap, const TRect& Rect, TDibPixel Color);
// Size.X x Size.Y pixels from Source at SourceAt to Dest at DestAt, cut to both bitmaps. Dest may be
// Source.
void Copy(TBitmap& Dest, TPoint DestAt, TPoint Size, const TBitmap& Source, TPoint SourceAt);

}  // namespace gdi::clip
