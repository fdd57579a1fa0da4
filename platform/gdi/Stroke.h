#pragma once
// Pens and polygons: how a line of any width and a filled polygon become pixels. All pixels go
// through the clip layer. Each drawing takes the cache to keep its buffers and pen shapes in, or
// nullptr to draw without one.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/EllipseStepper.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/LineStepper.h"

namespace gdi::raster {

// An edge of a polygon row by row: its crossing with row Y is Top.X + (Y - Top.Y) DX / DY rounded
// up, kept as that whole value and the remainder it lies above the exact one (times DY), so that
// the next row costs an addition instead of a division.
struct TEdgeWalk {
  int64_t X;          // the crossing on the current row
  int64_t Remainder;  // (X - exact crossing) * DY, 0 <= Remainder < DY
  int64_t StepX, StepRemainder, DY;  // DX = StepX * DY + StepRemainder, 0 <= StepRemainder < DY
  int64_t Bottom;     // the first row the edge does not cover

  TEdgeWalk(TPoint64 Top, TPoint64 Bottom, int64_t Y);
  void NextRow() {
    X += StepX;
    Remainder -= StepRemainder;
    if (Remainder < 0) {
      Remainder += DY;
      ++X;
    }
  }
};

// The polygon fill's working lists, reused from one fill to the next.
struct TFillBuffers {
  struct TEdge {
    TPoint64 Top, Bottom;  // Top.Y < Bottom.Y
  };
  std::vector<TEdge> Edges, Sorted;
  // Per row from the top: its first edge in Sorted, and where the next one goes while sorting.
  std::vector<size_t> Starts, Next;
  std::vector<TEdgeWalk> Active;
};

// The pixels a wide pen covers for a step of at most one pixel each way (as along an ellipse's
// outline), relative to the step's start.
struct TStamp {
  struct TSpan {
    int64_t Y, Left, Right;  // Right excluded
  };
  std::vector<TSpan> Spans;
};

// Pen shapes kept for the next drawing with the same pen: the dot of the last width asked for, and
// the stamps of every step of the narrower pens.
struct TPenShapes {
  static constexpr int64_t MaxStampWidth = 16;
  TEllipseRows Dot{0, 0};
  std::vector<TStamp> Stamps;    // by width and step; made when first needed
  std::vector<bool> Made;
};

// The body of a wide line (without its round ends): a parallelogram along the line, its corners offset
// from the ends by whole pixels. The line is taken downwards (From and To swapped if To lies higher);
// with N the normal of half the pen's width, one side is offset by N rounded to the nearest pixel,
// the other by that plus -2N rounded away from zero.
std::array<TPoint64, 4> WideLineBody(TPoint64 From, TPoint64 To, int64_t Width);

// Fills a polygon by scanlines: row Y takes the pixels from the first crossing (rounded up) up to
// the second (rounded up, excluded), and so on in pairs; an edge counts on rows Top .. Bottom - 1.
void FillPolygon(TBitmap& Bitmap, std::span<const TPoint64> Points, TDibPixel Color, TCache* Cache);
// The same fill for the edges of open paths, each joining its points in turn: a polygon given by
// the parts of its outline that cross the bitmap's rows.
void FillPaths(TBitmap& Bitmap, std::span<const std::vector<TPoint64>> Paths, TDibPixel Color,
               TCache* Cache);

// Row Y of FillPolygon for a convex polygon: the pixels Left .. Right - 1 (none when
// Left >= Right).
struct TRowSpan {
  int64_t Left = 0, Right = 0;
};
TRowSpan ConvexRow(std::span<const TPoint64> Points, int64_t Y);

// The rows of a pen's dot: the cache's when there is one, else made in Own.
const TEllipseRows& PenDot(int64_t Width, TCache* Cache, std::optional<TEllipseRows>& Own);

// The round end of a wide pen: the ellipse of the pen's width centred on the point as the pen is
// (a pen of width W covers C - W / 2 .. C + (W - 1) / 2).
void Dot(TBitmap& Bitmap, TPoint64 Centre, int64_t Width, TDibPixel Color, TCache* Cache);

// A line with the pen: width 1 leaves out its last point; a wider pen has a body and two round ends.
void Line(TBitmap& Bitmap, TPoint64 From, TPoint64 To, int64_t Width, TDibPixel Color,
          TCache* Cache);

// Lines through the points in turn.
void Polyline(TBitmap& Bitmap, std::span<const TPoint64> Points, int64_t Width, TDibPixel Color,
              TCache* Cache);

}  // namespace gdi::raster
