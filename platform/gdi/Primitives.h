#pragma once
// The shapes behind TCanvas, in 64-bit bitmap coordinates so that no sum or difference of 32-bit
// arguments can overflow. Each writes only through the clip layer.
#include <cstdint>

#include "platform/gdi/Graphics.h"
#include "platform/gdi/LineStepper.h"

namespace gdi::raster {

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

void Rectangle(TBitmap& Bitmap, const TBox& Box, const TPaint& Paint);
void Ellipse(TBitmap& Bitmap, const TBox& Box, const TPaint& Paint);

enum class TArcKind { Arc, Pie };
// The part of the ellipse in Box counter-clockwise from the ray through Start to the ray through End.
void ArcShape(TBitmap& Bitmap, const TBox& Box, TPoint64 Start, TPoint64 End, TArcKind Kind,
              const TPaint& Paint);

}  // namespace gdi::raster
