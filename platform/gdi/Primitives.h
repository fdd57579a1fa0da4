#pragma once
// The shapes behind TCanvas, in 64-bit bitmap coordinates so that no sum or difference of 32-bit
// arguments can overflow. Each writes only through the clip layer, and takes the cache to record
// shapes and keep buffers in, or nullptr to draw without one.
#include <cstdint>
#include <vector>

#include "platform/gdi/Graphics.h"
#include "platform/gdi/LineStepper.h"

namespace gdi::raster {

struct TCache;

// A box of pixels Left .. Right - 1, Top .. Bottom - 1, normalised so that Left <= Right, Top <= Bottom.
struct TBox {
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Right = 0;
  int64_t Bottom = 0;
  int64_t Width() const { return Right - Left; }
  int64_t Height() const { return Bottom - Top; }
  friend constexpr bool operator==(const TBox&, const TBox&) = default;
};
TBox NormalisedBox(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2);

// How an outline is drawn and filled: colours already resolved; no outline when !Outline, no fill when
// !Filled.
struct TPaint {
  bool Outline = true;
  int64_t PenWidth = 1;
  TDibPixel PenColor = 0;
  bool Filled = true;
  TDibPixel BrushColor = 0;
};

void Rectangle(TBitmap& Bitmap, const TBox& Box, const TPaint& Paint, TCache* Cache);
void Ellipse(TBitmap& Bitmap, const TBox& Box, const TPaint& Paint, TCache* Cache);

enum class TArcKind { Arc, Pie };
// The part of the ellipse in Box counter-clockwise from the ray through Start to the ray through End.
void ArcShape(TBitmap& Bitmap, const TBox& Box, TPoint64 Start, TPoint64 End, TArcKind Kind,
              const TPaint& Paint, TCache* Cache);

// Shapes drawn lately, kept as the spans they cover (pen and brush apart, relative to the box): a
// control that redraws the same dial zones or the same LCD dots pays for their geometry once. A
// shape is recorded the second time it is asked for (one seen once may never come back), from the
// same drawing as without a record, so it looks the same whether recorded or not.
struct TShapeKey {
  int Kind;  // 0 ellipse, 1 + TArcKind
  int64_t Width, Height;
  TPoint64 Start, End;  // rays, relative to the box
  int64_t PenWidth;
  bool Outline, Filled;
  friend bool operator==(const TShapeKey&, const TShapeKey&) = default;
};

struct TShapeSpans {
  struct TSpan {
    int64_t Y, Left, Right;  // Right excluded
    bool Pen;
  };
  TShapeKey Key{};
  int64_t Margin = 0;  // the spans' origin lies this far above and left of the box
  std::vector<TSpan> Spans;
};

struct TShapeRecords {
  static constexpr size_t Kept = 32;  // shapes recorded, and shapes remembered as seen once
  std::vector<TShapeSpans> Shapes;    // filled in turn, the oldest replaced
  std::vector<TShapeKey> Seen;
  size_t Next = 0, NextSeen = 0;
  // Where a shape is drawn to be recorded: white outside the marks between recordings.
  TBitmap Scratch;
};

}  // namespace gdi::raster
