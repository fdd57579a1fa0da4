#pragma once
// The pixels of a one-pixel-wide line, Bresenham style: one pixel per step along the major axis, the
// minor coordinate rounded to the nearest pixel, a coordinate exactly halfway between two pixels to the
// smaller one (whichever way the line runs, so a line and its reverse share their inner pixels). The
// line runs from From towards To; To itself is not one of its pixels. Any pixel can be computed directly, so a line far outside the bitmap costs no
// more than the part of it that can be seen.
#include <cstdint>

namespace gdi::raster {

__extension__ using int128 = __int128;

struct TPoint64 {
  int64_t X = 0;
  int64_t Y = 0;
  friend constexpr bool operator==(const TPoint64&, const TPoint64&) = default;
};

class TLineStepper {
 public:
  TLineStepper(TPoint64 From, TPoint64 To);

  // Number of pixels: the length along the major axis.
  int64_t Count() const { return FCount; }
  // Pixel Step (0 .. Count() - 1).
  TPoint64 At(int64_t Step) const;
  // The steps whose major coordinate lies in [Low, High): only they can land in a bitmap that spans
  // Low .. High - 1 along the major axis. First > Last when there are none.
  struct TStepRange {
    int64_t First;
    int64_t Last;
  };
  TStepRange StepsWithin(int64_t Low, int64_t High) const;
  bool XMajor() const { return FXMajor; }

 private:
  TPoint64 FFrom;
  int64_t FMajor = 0;  // length along the major axis
  int64_t FMinor = 0;  // signed change along the minor axis
  int64_t FMajorStep = 1;
  int64_t FCount = 0;
  bool FXMajor = true;
};

}  // namespace gdi::raster
