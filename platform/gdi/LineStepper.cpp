/*
 * Maps a line's step index straight to its pixel, without walking earlier steps. The constructor
 * records the major axis, its length and direction and the signed minor change; At and StepsWithin
 * both read those.
 */
#include "platform/gdi/LineStepper.h"

#include <algorithm>

namespace gdi::raster {

TLineStepper::TLineStepper(TPoint64 From, TPoint64 To) : FFrom(From) {
  const int64_t DX = To.X - From.X;
  const int64_t DY = To.Y - From.Y;
  // Equal lengths count as x-major, so a diagonal steps along X.
  FXMajor = (DX < 0 ? -DX : DX) >= (DY < 0 ? -DY : DY);
  const int64_t Major = FXMajor ? DX : DY;
  const int64_t Minor = FXMajor ? DY : DX;
  FMajor = Major < 0 ? -Major : Major;
  FMinor = Minor;
  FMajorStep = Major < 0 ? -1 : 1;
  FCount = FMajor;
}

namespace {

// C++ division truncates toward zero, so a negative quotient is lowered by one: N = -3, D = 2
// gives -2.
int128 FloorDiv(int128 N, int128 D) {  // D > 0
  const int128 Q = N / D;
  return Q * D > N ? Q - 1 : Q;
}

}  // namespace

TPoint64 TLineStepper::At(int64_t Step) const {
  // Across = Step * Minor / Major rounded to nearest, halves down: floor((2 Step Minor + Major - 1) / 2 Major).
  int64_t Across = 0;
  // A zero-length line has FMajor 0 and Count 0, so the division is skipped.
  if (FMajor > 0)
    Across = static_cast<int64_t>(
        FloorDiv(int128(2) * Step * FMinor + FMajor - 1, int128(2) * FMajor));
  const int64_t Along = FMajorStep * Step;
  return FXMajor ? TPoint64{FFrom.X + Along, FFrom.Y + Across}
                 : TPoint64{FFrom.X + Across, FFrom.Y + Along};
}

TLineStepper::TStepRange TLineStepper::StepsWithin(int64_t Low, int64_t High) const {
  const int64_t Start = FXMajor ? FFrom.X : FFrom.Y;
  // Steps k with Low <= Start + FMajorStep * k < High.
  int64_t First = FMajorStep > 0 ? Low - Start : Start - (High - 1);
  int64_t Last = FMajorStep > 0 ? High - 1 - Start : Start - Low;
  // Clamped to the line's steps; First > Last when none fall inside.
  First = std::max<int64_t>(First, 0);
  Last = std::min<int64_t>(Last, FCount - 1);
  return {First, Last};
}

}  // namespace gdi::raster
