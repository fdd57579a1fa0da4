#include "platform/gdi/Arc.h"

#include <algorithm>

#include "platform/gdi/EllipseStepper.h"
#include "platform/gdi/RasterCache.h"

namespace gdi::raster {

namespace {

template <typename Int>
Int Cross(const TDirection<Int>& A, const TDirection<Int>& B) {
  return A.X * B.Y - A.Y * B.X;
}
template <typename Int>
Int Dot(const TDirection<Int>& A, const TDirection<Int>& B) {
  return A.X * B.X + A.Y * B.Y;
}
template <typename Int>
bool OnRay(const TDirection<Int>& V, const TDirection<Int>& Ray) {
  return Cross(Ray, V) == 0 && Dot(Ray, V) > 0;
}

// Where a ring pixel exactly on Ray counts: 0 on the ray (it both starts and ends an arc there),
// +1 after it, -1 before it. A pixel on the ray to the left comes after it; on any other ray a pixel
// above the middle of the box comes after it and one below before it, and the right end of the middle
// row (an odd height has one) lies on it.
template <typename Int>
int TieSide(TPoint64 P, const TDirection<Int>& Ray, int64_t W, int64_t H) {
  if (Ray.Y == 0 && Ray.X < 0) return 1;
  if (2 * P.Y < H - 1) return 1;
  if (2 * P.Y > H - 1) return -1;
  return 2 * P.X > W - 1 ? 0 : 1;
}

// Twice the centre a ring pixel's angle is measured from, along one side of N pixels: the middle
// pixel, or for an even N the middle pixel of the pixel's own half (see ArcPathIn).
int64_t TwiceQuarterCentre(int64_t N, int64_t V) {
  if (N % 2 != 0) return N - 1;
  return 2 * V >= N ? N : N - 2;
}

// Whether V lies within the first half turn counter-clockwise from From (the ray itself included).
template <typename Int>
bool InFirstHalf(const TDirection<Int>& From, const TDirection<Int>& V) {
  const Int C = Cross(From, V);
  return C > 0 || (C == 0 && Dot(From, V) > 0);
}

template <typename Int>
TArcPath ArcPathIn(const TBox& Box, TPoint64 Start, TPoint64 End, const std::vector<TPoint64>& Ring,
                   TCache* Cache) {
  using TDirection = raster::TDirection<Int>;
  const int64_t W = Box.Width(), H = Box.Height();
  const size_t N = Ring.size();
  // Where an arc starts and ends, as GDI decides it: each ring pixel is measured from the middle
  // pixel of its own quarter of the ellipse (on an even side the two halves have different middles),
  // a ray from the pie's centre, both scaled by the quarter's pixel radii, so that a quarter of the
  // outline spans a right angle.
  const TPoint64 Centre = PieCentre(Box);
  const int64_t RX = std::max<int64_t>((W - 1) / 2, 1), RY = std::max<int64_t>((H - 1) / 2, 1);
  auto PixelDirection = [&](TPoint64 P) {
    return TDirection{Int(2 * P.X - TwiceQuarterCentre(W, P.X)) * RY,
                      -Int(2 * P.Y - TwiceQuarterCentre(H, P.Y)) * RX};
  };
  auto RayDirection = [&](TPoint64 G) {
    TDirection D{(Int(2) * (Int(G.X) - Centre.X)) * RY, -(Int(2) * (Int(G.Y) - Centre.Y)) * RX};
    if (D.X == 0 && D.Y == 0) D.X = 1;  // a ray through the centre itself points right
    return D;
  };
  const TDirection From = RayDirection(Start), To = RayDirection(End);
  const bool WholeTurn = OnRay(To, From);
  const bool ToInFirstHalf = InFirstHalf(From, To);
  // Whether V comes after To, counting counter-clockwise from From.
  auto PastTo = [&](const TDirection& V) {
    const bool VInFirstHalf = InFirstHalf(From, V);
    if (VInFirstHalf != ToInFirstHalf) return ToInFirstHalf;
    return Cross(To, V) > 0;
  };

  // The pixels' directions depend only on the box's size.
  std::vector<TDirection> Own;
  TRingShapes::TDirections<Int>* Kept =
      Cache ? &std::get<TRingShapes::TDirections<Int>>(Cache->Ring.Directions) : nullptr;
  std::vector<TDirection>& Directions = Kept ? Kept->Of : Own;
  if (!Kept || W != Kept->Width || H != Kept->Height) {
    Directions.clear();
    for (const TPoint64& P : Ring) Directions.push_back(PixelDirection(P));
    if (Kept) {
      Kept->Width = W;
      Kept->Height = H;
    }
  }

  // The first pixel: the ring runs counter-clockwise, so it is where the pixels pass from before the
  // start ray to on or after it (within the half turn that follows it).
  auto AtOrAfterStart = [&](size_t I) {
    const TDirection& V = Directions[I];
    const Int C = Cross(From, V);
    return C > 0 || (C == 0 && Dot(From, V) > 0 && TieSide(Ring[I], From, W, H) >= 0);
  };
  size_t First = 0;
  bool Previous = AtOrAfterStart(N - 1);
  for (size_t I = 0; I < N; ++I) {
    const bool Current = AtOrAfterStart(I);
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
      Inside = TieSide(Ring[I], To, W, H) <= 0;
    else if (Step > 0 && (I == First || (OnRay(V, From) && !AtOrAfterStart(I))))
      Inside = false;
    else
      Inside = WholeTurn || !PastTo(V);
    if (!Inside) break;
    Path.Points.push_back({Ring[I].X + Box.Left, Ring[I].Y + Box.Top});
  }
  return Path;
}

const std::vector<TPoint64>& RingOf(TRingShapes& Kept, int64_t W, int64_t H) {
  if (W != Kept.Width || H != Kept.Height) {
    Kept.Ring = EllipseRing(W, H);
    Kept.Width = W;
    Kept.Height = H;
  }
  return Kept.Ring;
}

}  // namespace

TArcPath ArcPath(const TBox& Box, TPoint64 Start, TPoint64 End, TCache* Cache) {
  const int64_t W = Box.Width(), H = Box.Height();
  std::vector<TPoint64> Own;
  const std::vector<TPoint64>& Ring = Cache ? RingOf(Cache->Ring, W, H) : (Own = EllipseRing(W, H));
  if (Ring.empty()) return {};
  // A ray's direction reaches twice its distance from the centre times a radius, a pixel's about
  // twice a product of the sides; 64 bits hold their products while each stays below 2^30.
  auto Reach = [&](int64_t G, int64_t Low, int64_t High) {
    const int128 Twice = std::max(int128(2) * G - (Low + High), (Low + High) - int128(2) * G) + 1;
    return Twice * std::max(Box.Width(), Box.Height());
  };
  const int128 Largest = std::max({Reach(Start.X, Box.Left, Box.Right), Reach(End.X, Box.Left, Box.Right),
                                   Reach(Start.Y, Box.Top, Box.Bottom), Reach(End.Y, Box.Top, Box.Bottom),
                                   int128(2) * Box.Width() * Box.Height() + 2 * Box.Width() + 2 * Box.Height()});
  if (Largest < (int128(1) << 30)) return ArcPathIn<int64_t>(Box, Start, End, Ring, Cache);
  return ArcPathIn<int128>(Box, Start, End, Ring, Cache);
}

TPoint64 PieCentre(const TBox& Box) {
  auto Half = [](int64_t Sum) { return Sum >= 0 ? Sum / 2 : -((-Sum + 1) / 2); };
  return {Half(Box.Left + Box.Right), Half(Box.Top + Box.Bottom)};
}

}  // namespace gdi::raster
