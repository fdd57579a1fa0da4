#include "platform/gdi/EllipseStepper.h"

#include <algorithm>
#include <cmath>

namespace gdi::raster {

namespace {

// Boxes up to this size are stepped exactly; the error terms stay far inside 64 bits.
constexpr int64_t SteppedLimit = 1 << 15;

// The quadrant from the right end of the middle row down to the bottom, one pixel per step, after
// the integer ellipse algorithm of A. Zingl ("A Rasterizing Algorithm for Drawing Curves"): the
// error term is that of the ellipse through the centres of the box's outer pixels. A step in x is
// taken only when the error says so; a thin box may stop short of its tip rows, as GDI's does.
template <typename Visit>
void StepLowerRightQuadrant(int64_t Width, int64_t Height, Visit&& Point) {
  const int64_t A = Width - 1;
  const int64_t B = Height - 1;
  const int64_t OddB = B & 1;
  int64_t DX = 4 * (1 - A) * B * B;
  int64_t DY = 4 * (OddB + 1) * A * A;
  int64_t Err = DX + DY + OddB * A * A;
  const int64_t StepDY = 8 * A * A;
  const int64_t StepDX = 8 * B * B;
  int64_t X = A;
  int64_t Y = Height / 2;
  while (X >= Width / 2 && Y < Height) {
    Point(X, Y);
    const int64_t E2 = 2 * Err;
    if (E2 <= DY) {
      ++Y;
      DY += StepDY;
      Err += DY;
    }
    if (E2 >= DX) {
      --X;
      DX += StepDX;
      Err += DX;
    }
  }
}

bool Stepped(int64_t Width, int64_t Height) {
  return Width > 2 && Width <= SteppedLimit && Height <= SteppedLimit;
}

}  // namespace

TEllipseRows::TEllipseRows(int64_t Width, int64_t Height)
    : FWidth(std::max<int64_t>(Width, 0)), FHeight(std::max<int64_t>(Height, 0)) {
  if (!Stepped(FWidth, FHeight)) return;
  FLowerRight.assign(static_cast<size_t>(FHeight - FHeight / 2), -1);
  StepLowerRightQuadrant(FWidth, FHeight, [&](int64_t X, int64_t Y) {
    int64_t& Right = FLowerRight[static_cast<size_t>(Y - FHeight / 2)];
    Right = std::max(Right, X);
  });
}

TExtent TEllipseRows::Row(int64_t Y) const {
  if (Y < 0 || Y >= FHeight || FWidth == 0) return {};
  // A box one pixel square holds nothing; a box one or two pixels wide is filled.
  if (FWidth == 1 && FHeight == 1) return {};
  if (FWidth <= 2) return {0, FWidth - 1};
  if (FLowerRight.empty()) return ComputedRow(Y);
  const int64_t Lower = Y >= FHeight / 2 ? Y : FHeight - 1 - Y;
  const int64_t Right = FLowerRight[static_cast<size_t>(Lower - FHeight / 2)];
  if (Right < 0) return {};
  return {FWidth - 1 - Right, Right};
}

// Very large boxes (mostly outside any bitmap): the same ellipse from its equation, row by row. The
// middle row (two for an even height) spans the box, as the stepper's first row does.
TExtent TEllipseRows::ComputedRow(int64_t Y) const {
  if (2 * Y >= FHeight - 2 && 2 * Y <= FHeight) return {0, FWidth - 1};
  const double RadiusX = (static_cast<double>(FWidth) - 0.25) / 2;
  const double RadiusY = (static_cast<double>(FHeight) - 0.25) / 2;
  const double CentreX = (static_cast<double>(FWidth) - 1) / 2;
  const double Across = (static_cast<double>(Y) - (static_cast<double>(FHeight) - 1) / 2) / RadiusY;
  if (Across * Across > 1) return {};
  const double Half = RadiusX * std::sqrt(1 - Across * Across);
  return {static_cast<int64_t>(std::ceil(CentreX - Half)),
          static_cast<int64_t>(std::floor(CentreX + Half))};
}

}  // namespace gdi::raster
