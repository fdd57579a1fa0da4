#pragma once
// Points and rectangles in integer pixels, y growing downwards.
#include <cstdint>

namespace gdi {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom are excluded, as in GDI.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int32_t X, int32_t Y) { return {X, Y}; }
constexpr TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return {Left, Top, Right, Bottom};
}

// A rectangle holds no pixel when its right edge is not beyond its left or its bottom not below
// its top.
constexpr bool IsEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }
// The smallest rectangle that holds both; an empty one adds nothing.
constexpr TRect Union(const TRect& A, const TRect& B) {
  if (IsEmpty(A)) return IsEmpty(B) ? TRect{} : B;
  if (IsEmpty(B)) return A;
  return {A.Left < B.Left ? A.Left : B.Left, A.Top < B.Top ? A.Top : B.Top,
          A.Right > B.Right ? A.Right : B.Right, A.Bottom > B.Bottom ? A.Bottom : B.Bottom};
}

}  // namespace gdi
