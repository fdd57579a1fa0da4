#pragma once
// The rows of an ellipse inscribed in a box of Width x Height pixels: for each row of the box, the
// columns the ellipse covers (outline and inside together). Coordinates are relative to the box's
// top-left pixel.
#include <cstdint>
#include <vector>

#include "platform/gdi/LineStepper.h"

namespace gdi::raster {

// Columns Left .. Right inclusive; empty when Left > Right.
struct TExtent {
  int64_t Left = 0;
  int64_t Right = -1;
  bool Empty() const { return Left > Right; }
  friend constexpr bool operator==(const TExtent&, const TExtent&) = default;
};

class TEllipseRows {
 public:
  TEllipseRows(int64_t Width, int64_t Height);

  // Row Y of the box; rows outside 0 .. Height - 1 are empty.
  TExtent Row(int64_t Y) const;
  int64_t Width() const { return FWidth; }
  int64_t Height() const { return FHeight; }

 private:
  TExtent ComputedRow(int64_t Y) const;

  int64_t FWidth;
  int64_t FHeight;
  // Right-most column of each row of the lower half (row Height / 2 + i), -1 where the curve does
  // not reach the row; empty when the box is too large to step through and rows are computed.
  std::vector<int64_t> FLowerRight;
};

}  // namespace gdi::raster
