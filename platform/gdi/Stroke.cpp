#include "platform/gdi/Stroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/Clip.h"
#include "platform/gdi/EllipseStepper.h"

namespace gdi::raster {

namespace {

int64_t RoundHalfUp(double V) { return static_cast<int64_t>(std::floor(V + 0.5)); }
int64_t RoundAwayFromZero(double V) {
  return static_cast<int64_t>(V > 0 ? std::ceil(V) : std::floor(V));
}

// ceil(N / D) for D > 0.
int64_t CeilDiv(int128 N, int128 D) {
  const int128 Q = N / D;
  return static_cast<int64_t>(Q * D < N ? Q + 1 : Q);
}

}  // namespace

std::array<TPoint64, 4> WideLineBody(TPoint64 From, TPoint64 To, int64_t Width) {
  if (To.Y < From.Y) std::swap(From, To);
  const double DX = static_cast<double>(To.X - From.X);
  const double DY = static_cast<double>(To.Y - From.Y);
  const double Length = std::hypot(DX, DY);
  const double W = static_cast<double>(Width);
  // Twice the normal (-DY, DX) scaled to half the width, computed so that whole values come out exact.
  const double TwiceNX = -(W * DY) / Length, TwiceNY = (W * DX) / Length;
  const TPoint64 U{RoundHalfUp(TwiceNX / 2), RoundHalfUp(TwiceNY / 2)};
  const TPoint64 V{U.X + RoundAwayFromZero(-TwiceNX), U.Y + RoundAwayFromZero(-TwiceNY)};
  return {TPoint64{From.X + U.X, From.Y + U.Y}, TPoint64{To.X + U.X, To.Y + U.Y},
          TPoint64{To.X + V.X, To.Y + V.Y}, TPoint64{From.X + V.X, From.Y + V.Y}};
}

void FillPolygon(TBitmap& Bitmap, std::span<const TPoint64> Points, TDibPixel Color) {
  if (Points.size() < 3) return;
  int64_t Top = Points[0].Y, Bottom = Points[0].Y;
  for (const TPoint64& P : Points) {
    Top = std::min(Top, P.Y);
    Bottom = std::max(Bottom, P.Y);
  }
  Top = std::max<int64_t>(Top, 0);
  Bottom = std::min<int64_t>(Bottom, Bitmap.Height());
  std::vector<int64_t> Crossings;
  for (int64_t Y = Top; Y < Bottom; ++Y) {
    Crossings.clear();
    for (size_t I = 0; I < Points.size(); ++I) {
      TPoint64 A = Points[I], B = Points[(I + 1) % Points.size()];
      if (A.Y == B.Y) continue;
      if (A.Y > B.Y) std::swap(A, B);
      if (Y < A.Y || Y >= B.Y) continue;
      // The crossing X = A.X + (Y - A.Y) (B.X - A.X) / (B.Y - A.Y), rounded up, exactly.
      Crossings.push_back(A.X + CeilDiv(int128(Y - A.Y) * (B.X - A.X), B.Y - A.Y));
    }
    std::sort(Crossings.begin(), Crossings.end());
    for (size_t I = 0; I + 1 < Crossings.size(); I += 2)
      clip::Span(Bitmap, Crossings[I], Crossings[I + 1], Y, Color);
  }
}

void Dot(TBitmap& Bitmap, TPoint64 Centre, int64_t Width, TDibPixel Color) {
  const TEllipseRows Rows(Width, Width);
  const int64_t Left = Centre.X - Width / 2, Top = Centre.Y - Width / 2;
  for (int64_t Y = 0; Y < Width; ++Y) {
    const TExtent Row = Rows.Row(Y);
    if (!Row.Empty()) clip::Span(Bitmap, Left + Row.Left, Left + Row.Right + 1, Top + Y, Color);
  }
}

void Line(TBitmap& Bitmap, TPoint64 From, TPoint64 To, int64_t Width, TDibPixel Color) {
  if (Width > 1) {
    Dot(Bitmap, From, Width, Color);
    Dot(Bitmap, To, Width, Color);
    if (!(From == To)) {
      const std::array<TPoint64, 4> Body = WideLineBody(From, To, Width);
      FillPolygon(Bitmap, Body, Color);
    }
    return;
  }
  const TLineStepper Stepper(From, To);
  const auto Steps = Stepper.StepsWithin(0, Stepper.XMajor() ? Bitmap.Width() : Bitmap.Height());
  for (int64_t Step = Steps.First; Step <= Steps.Last; ++Step) {
    const TPoint64 P = Stepper.At(Step);
    clip::Pixel(Bitmap, P.X, P.Y, Color);
  }
}

void Polyline(TBitmap& Bitmap, std::span<const TPoint64> Points, bool Closed, int64_t Width,
              TDibPixel Color) {
  for (size_t I = 1; I < Points.size(); ++I) Line(Bitmap, Points[I - 1], Points[I], Width, Color);
  if (Closed && !Points.empty()) Line(Bitmap, Points.back(), Points.front(), Width, Color);
}

}  // namespace gdi::raster
