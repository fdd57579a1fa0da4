#include "platform/gdi/Arc.h"

#include <algorithm>

#include "platform/gdi/EllipseStepper.h"

namespace gdi::raster {

namespace {

// A direction from the centre, y upwards, in exact integers.
struct TDirection {
  int128 X;
  int128 Y;
};

int128 Cross(const TDirection& A, const TDirection& B) { return A.X * B.Y - A.Y * B.X; }
int128 Dot(const TDirection& A, const TDirection& B) { return A.X * B.X + A.Y * B.Y; }
bool OnRay(const TDirection& V, const TDirection& Ray) {
  return Cross(Ray, V) == 0 && Dot(Ray, V) > 0;
}

// Where a pixel exactly on Ray counts: 0 on it, +1 after it, -1 before it (see ArcPath).
int TieSide(const TDirection& Ray) {
  if (Ray.Y == 0 && Ray.X > 0) return 0;
  if (Ray.Y > 0 || (Ray.Y == 0 && Ray.X < 0)) return 1;
  return -1;
}

// Counter-clockwise order of directions measured from From: whether A comes before B.
bool SweepsBefore(const TDirection& From, const TDirection& A, const TDirection& B) {
  auto UpperHalf = [&](const TDirection& V) {  // sweep in [0, pi)
    const int128 C = Cross(From, V);
    return C > 0 || (C == 0 && Dot(From, V) > 0);
  };
  const bool HA = UpperHalf(A), HB = UpperHalf(B);
  if (HA != HB) return HA;
  return Cross(A, B) > 0;
}

}  // namespace

TArcPath ArcPath(const TBox& Box, TPoint64 Start, TPoint64 End) {
  const int64_t W = Box.Width(), H = Box.Height();
  const std::vector<TPoint64> Ring = EllipseRing(W, H);
  const size_t N = Ring.size();
  if (N == 0) return {};
  // Twice the centre of the outer pixels, so that every direction is whole.
  const int64_t CX = Box.Left + Box.Right - 1, CY = Box.Top + Box.Bottom - 1;
  const int64_t RX = std::max<int64_t>(W - 1, 1), RY = std::max<int64_t>(H - 1, 1);
  auto PixelDirection = [&](TPoint64 P) {
    return TDirection{int128(2 * (P.X + Box.Left) - CX) * RY, -int128(2 * (P.Y + Box.Top) - CY) * RX};
  };
  auto RayDirection = [&](TPoint64 G) {
    TDirection D{(int128(2) * G.X - CX) * H, -(int128(2) * G.Y - CY) * W};
    if (D.X == 0 && D.Y == 0) D.X = 1;  // a ray through the centre itself points right
    return D;
  };
  const TDirection From = RayDirection(Start), To = RayDirection(End);
  const bool WholeTurn = OnRay(To, From);

  thread_local std::vector<TDirection> Directions;
  Directions.clear();
  for (const TPoint64& P : Ring) Directions.push_back(PixelDirection(P));

  // The first pixel: the ring runs counter-clockwise, so it is where the pixels pass from before the
  // start ray to on or after it (within the half turn that follows it).
  auto AtOrAfterStart = [&](const TDirection& V) {
    const int128 C = Cross(From, V);
    return C > 0 || (C == 0 && Dot(From, V) > 0 && TieSide(From) >= 0);
  };
  size_t First = 0;
  bool Previous = AtOrAfterStart(Directions[N - 1]);
  for (size_t I = 0; I < N; ++I) {
    const bool Current = AtOrAfterStart(Directions[I]);
    if (Current && !Previous) {
      First = I;
      break;
    }
    Previous = Current;
  }

  TArcPath Path{{}, WholeTurn};
  for (size_t Step = 0; Step <= N; ++Step) {
    const size_t I = (First + Step) % N;
    const TDirection& V = Directions[I];
    bool Inside;
    if (OnRay(V, To) && !(WholeTurn && Step == 0))
      Inside = TieSide(To) <= 0;
    else if (Step > 0 && (I == First || OnRay(V, From)))
      Inside = false;
    else
      Inside = WholeTurn || !SweepsBefore(From, To, V);
    if (!Inside) break;
    Path.Points.push_back({Ring[I].X + Box.Left, Ring[I].Y + Box.Top});
  }
  return Path;
}

TPoint64 PieCentre(const TBox& Box) {
  auto Half = [](int64_t Sum) { return Sum >= 0 ? Sum / 2 : -((-Sum + 1) / 2); };
  return {Half(Box.Left + Box.Right), Half(Box.Top + Box.Bottom)};
}

}  // namespace gdi::raster
