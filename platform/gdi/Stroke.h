#pragma once
// Pens and polygons: how a line of any width and a filled polygon become pixels. All pixels go
// through the clip layer.
#include <array>
#include <cstdint>
#include <span>

#include "platform/gdi/Graphics.h"
#include "platform/gdi/LineStepper.h"

namespace gdi::raster {

// The body of a wide line (without its round ends): a parallelogram along the line, its corners offset
// from the ends by whole pixels. The line is taken downwards (From and To swapped if To lies higher);
// with N the normal of half the pen's width, one side is offset by N rounded to the nearest pixel,
// the other by that plus -2N rounded away from zero.
std::array<TPoint64, 4> WideLineBody(TPoint64 From, TPoint64 To, int64_t Width);

// Fills a polygon by scanlines: row Y takes the pixels from the first crossing (rounded up) up to
// the second (rounded up, excluded), and so on in pairs; an edge counts on rows Top .. Bottom - 1.
void FillPolygon(TBitmap& Bitmap, std::span<const TPoint64> Points, TDibPixel Color);

// The round end of a wide pen: the ellipse of the pen's width centred on the point as the pen is
// (a pen of width W covers C - W / 2 .. C + (W - 1) / 2).
void Dot(TBitmap& Bitmap, TPoint64 Centre, int64_t Width, TDibPixel Color);

// A line with the pen: width 1 leaves out its last point; a wider pen has a body and two round ends.
void Line(TBitmap& Bitmap, TPoint64 From, TPoint64 To, int64_t Width, TDibPixel Color);

// Lines through the points in turn; Closed adds the line back to the first point.
void Polyline(TBitmap& Bitmap, std::span<const TPoint64> Points, bool Closed, int64_t Width,
              TDibPixel Color);

}  // namespace gdi::raster
