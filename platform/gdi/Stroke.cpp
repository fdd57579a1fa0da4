#include "platform/gdi/Stroke.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/gdi/Clip.h"
#include "platform/gdi/EllipseStepper.h"
#include "platform/gdi/RasterCache.h"

namespace gdi::raster {

namespace {

int64_t RoundHalfUp(double V) { return static_cast<int64_t>(std::floor(V + 0.5)); }
int64_t RoundAwayFromZero(double V) {
  return static_cast<int64_t>(V > 0 ? std::ceil(V) : std::floor(V));
}

// ceil(N / D) for D > 0, in 64 bits whenever N fits.
int64_t CeilDiv(int128 N, int64_t D) {
  if (N >= INT64_MIN && N <= INT64_MAX) {
    const int64_t N64 = static_cast<int64_t>(N), Q = N64 / D;
    return Q * D < N64 ? Q + 1 : Q;
  }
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

TEdgeWalk::TEdgeWalk(TPoint64 Top, TPoint64 Bottom, int64_t Y)
    : DY(Bottom.Y - Top.Y), Bottom(Bottom.Y) {
  const int64_t DX = Bottom.X - Top.X;
  StepX = DX / DY - (DX % DY < 0 ? 1 : 0);
  StepRemainder = DX - StepX * DY;
  const int128 Exact = int128(Y - Top.Y) * DX;  // the exact crossing's offset from Top.X, times DY
  const int64_t Offset = CeilDiv(Exact, DY);
  X = Top.X + Offset;
  Remainder = static_cast<int64_t>(int128(Offset) * DY - Exact);
}

namespace {

// Starts a fill: the buffers to use, their edge list emptied.
TFillBuffers& FillStart(TFillBuffers& Own, TCache* Cache) {
  TFillBuffers& Buffers = Cache ? Cache->Fill : Own;
  Buffers.Edges.clear();
  return Buffers;
}

// Keeps the edge from A to B if it counts on a row of the bitmap.
void AddEdge(TFillBuffers& Buffers, const TBitmap& Bitmap, TPoint64 A, TPoint64 B) {
  if (A.Y == B.Y) return;
  if (A.Y > B.Y) std::swap(A, B);
  if (B.Y <= 0 || A.Y >= Bitmap.Height()) return;
  Buffers.Edges.push_back({A, B});
}

void FillEdges(TBitmap& Bitmap, TFillBuffers& Buffers, TDibPixel Color) {
  // Edges sorted by their top row; each row keeps the edges that cover it.
  using TEdge = TFillBuffers::TEdge;
  std::vector<TEdge>& Edges = Buffers.Edges;
  std::vector<TEdge>& Sorted = Buffers.Sorted;
  std::vector<size_t>& Starts = Buffers.Starts;
  std::vector<TEdgeWalk>& Active = Buffers.Active;
  if (Edges.empty()) return;
  // Sorted by top row (a counting sort: polygons here have many short edges).
  int64_t Top = Edges.front().Top.Y, Bottom = Edges.front().Bottom.Y;
  for (const TEdge& E : Edges) {
    Top = std::min(Top, E.Top.Y);
    Bottom = std::max(Bottom, E.Bottom.Y);
  }
  Top = std::max<int64_t>(Top, 0);
  Bottom = std::min<int64_t>(Bottom, Bitmap.Height());
  if (Top >= Bottom) return;  // a bitmap with no rows
  Starts.assign(static_cast<size_t>(Bottom - Top + 1), 0);
  auto RowOf = [&](const TEdge& E) { return static_cast<size_t>(std::max(E.Top.Y, Top) - Top); };
  for (const TEdge& E : Edges) ++Starts[RowOf(E) + 1];
  for (size_t R = 1; R < Starts.size(); ++R) Starts[R] += Starts[R - 1];
  Sorted.resize(Edges.size());
  Buffers.Next.assign(Starts.begin(), Starts.end());
  for (const TEdge& E : Edges) Sorted[Buffers.Next[RowOf(E)]++] = E;
  Active.clear();
  size_t Next = 0;  // the first edge not yet reached
  for (int64_t Y = Top; Y < Bottom; ++Y) {
    std::erase_if(Active, [Y](const TEdgeWalk& E) { return E.Bottom <= Y; });
    for (; Next < Sorted.size() && std::max(Sorted[Next].Top.Y, Top) <= Y; ++Next)
      Active.emplace_back(Sorted[Next].Top, Sorted[Next].Bottom, Y);
    // The edges in the order of their crossings: from one row to the next it seldom changes, so an
    // insertion sort is about one pass.
    for (size_t I = 1; I < Active.size(); ++I)
      for (size_t J = I; J > 0 && Active[J - 1].X > Active[J].X; --J) std::swap(Active[J - 1], Active[J]);
    for (size_t I = 0; I + 1 < Active.size(); I += 2)
      clip::Span(Bitmap, Active[I].X, Active[I + 1].X, Y, Color);
    for (TEdgeWalk& E : Active) E.NextRow();
  }
}

}  // namespace

void FillPolygon(TBitmap& Bitmap, std::span<const TPoint64> Points, TDibPixel Color,
                 TCache* Cache) {
  if (Points.size() < 3) return;
  TFillBuffers Own;
  TFillBuffers& Buffers = FillStart(Own, Cache);
  for (size_t I = 0; I < Points.size(); ++I)
    AddEdge(Buffers, Bitmap, Points[I], Points[(I + 1) % Points.size()]);
  FillEdges(Bitmap, Buffers, Color);
}

void FillPaths(TBitmap& Bitmap, std::span<const std::vector<TPoint64>> Paths, TDibPixel Color,
               TCache* Cache) {
  TFillBuffers Own;
  TFillBuffers& Buffers = FillStart(Own, Cache);
  for (const std::vector<TPoint64>& Path : Paths)
    for (size_t I = 1; I < Path.size(); ++I) AddEdge(Buffers, Bitmap, Path[I - 1], Path[I]);
  FillEdges(Bitmap, Buffers, Color);
}

TRowSpan ConvexRow(std::span<const TPoint64> Points, int64_t Y) {
  // A convex outline crosses a row twice at most; the edges count as in FillEdges.
  std::array<int64_t, 2> Crossings{};
  size_t Count = 0;
  for (size_t I = 0; I < Points.size(); ++I) {
    TPoint64 A = Points[I], B = Points[(I + 1) % Points.size()];
    if (A.Y > B.Y) std::swap(A, B);
    if (A.Y > Y || B.Y <= Y || Count == Crossings.size()) continue;
    Crossings[Count++] = TEdgeWalk(A, B, Y).X;
  }
  if (Count < 2) return {};
  return {std::min(Crossings[0], Crossings[1]), std::max(Crossings[0], Crossings[1])};
}

const TEllipseRows& PenDot(int64_t Width, TCache* Cache, std::optional<TEllipseRows>& Own) {
  if (!Cache) return Own.emplace(Width, Width);
  if (Cache->Pen.Dot.Width() != Width) Cache->Pen.Dot = TEllipseRows(Width, Width);
  return Cache->Pen.Dot;
}

void Dot(TBitmap& Bitmap, TPoint64 Centre, int64_t Width, TDibPixel Color, TCache* Cache) {
  std::optional<TEllipseRows> Own;
  const TEllipseRows& Rows = PenDot(Width, Cache, Own);
  // Only the rows inside the bitmap: a pen can be far wider than any picture.
  const int64_t Left = Centre.X - Width / 2, Top = Centre.Y - Width / 2;
  const int64_t First = std::max<int64_t>(Top, 0);
  const int64_t Last = std::min<int64_t>(Top + Width, Bitmap.Height());
  for (int64_t Y = First; Y < Last; ++Y) {
    const TExtent Row = Rows.Row(Y - Top);
    if (!Row.Empty()) clip::Span(Bitmap, Left + Row.Left, Left + Row.Right + 1, Y, Color);
  }
}

namespace {

// A wide line without its round ends.
void Body(TBitmap& Bitmap, TPoint64 From, TPoint64 To, int64_t Width, TDibPixel Color,
          TCache* Cache) {
  if (!(From == To)) FillPolygon(Bitmap, WideLineBody(From, To, Width), Color, Cache);
}

}  // namespace

void Line(TBitmap& Bitmap, TPoint64 From, TPoint64 To, int64_t Width, TDibPixel Color,
          TCache* Cache) {
  if (Width > 1) {
    Dot(Bitmap, From, Width, Color, Cache);
    Dot(Bitmap, To, Width, Color, Cache);
    return Body(Bitmap, From, To, Width, Color, Cache);
  }
  // Along a row or a column the pixels from From up to To form one span.
  if (From == To) return;
  if (From.Y == To.Y) {
    const int64_t Left = std::min(From.X, To.X + 1), Right = std::max(From.X + 1, To.X);
    return clip::Fill(Bitmap, Left, From.Y, Right, From.Y + 1, Color);
  }
  if (From.X == To.X) {
    const int64_t Top = std::min(From.Y, To.Y + 1), Bottom = std::max(From.Y + 1, To.Y);
    return clip::Fill(Bitmap, From.X, Top, From.X + 1, Bottom, Color);
  }
  const TLineStepper Stepper(From, To);
  const auto Steps = Stepper.StepsWithin(0, Stepper.XMajor() ? Bitmap.Width() : Bitmap.Height());
  for (int64_t Step = Steps.First; Step <= Steps.Last; ++Step) {
    const TPoint64 P = Stepper.At(Step);
    clip::Pixel(Bitmap, P.X, P.Y, Color);
  }
}

namespace {

// A step's stamp: Line() drawn once into a scratch bitmap and kept as spans.
const TStamp& StepStamp(TCache& Cache, int64_t Width, int64_t DX, int64_t DY) {
  TPenShapes& Pen = Cache.Pen;
  if (Pen.Stamps.empty()) {
    Pen.Stamps.resize(static_cast<size_t>(TPenShapes::MaxStampWidth + 1) * 9);
    Pen.Made.resize(Pen.Stamps.size());
  }
  const size_t Index = static_cast<size_t>(Width * 9 + (DY + 1) * 3 + (DX + 1));
  if (!Pen.Made[Index]) {
    const int64_t Reach = Width + 2;
    TBitmap Scratch;
    Scratch.SetSize(static_cast<int32_t>(2 * Reach + 1), static_cast<int32_t>(2 * Reach + 1));
    Line(Scratch, {Reach, Reach}, {Reach + DX, Reach + DY}, Width, 0, &Cache);
    for (int32_t Y = 0; Y < Scratch.Height(); ++Y) {
      const TDibPixel* Row = Scratch.ScanLine(Y);
      for (int32_t X = 0; X < Scratch.Width();) {
        if (Row[X] != 0) {
          ++X;
          continue;
        }
        const int32_t Start = X;
        while (X < Scratch.Width() && Row[X] == 0) ++X;
        Pen.Stamps[Index].Spans.push_back({Y - Reach, Start - Reach, X - Reach});
      }
    }
    Pen.Made[Index] = true;
  }
  return Pen.Stamps[Index];
}

bool IsStep(TPoint64 From, TPoint64 To) {
  return std::abs(To.X - From.X) <= 1 && std::abs(To.Y - From.Y) <= 1;
}

// A step of one pixel drawn with its stamp from the cache.
void StampedStep(TBitmap& Bitmap, TPoint64 From, TPoint64 To, int64_t Width, TDibPixel Color,
                 TCache& Cache) {
  for (const TStamp::TSpan& S : StepStamp(Cache, Width, To.X - From.X, To.Y - From.Y).Spans)
    clip::Span(Bitmap, From.X + S.Left, From.X + S.Right, From.Y + S.Y, Color);
}

}  // namespace

void Polyline(TBitmap& Bitmap, std::span<const TPoint64> Points, int64_t Width, TDibPixel Color,
              TCache* Cache) {
  // Where one wide line ends and the next begins, their round ends are one dot: drawn once.
  std::optional<TPoint64> Dotted;
  for (size_t I = 1; I < Points.size(); ++I) {
    const TPoint64 From = Points[I - 1], To = Points[I];
    if (Width <= 1) {
      Line(Bitmap, From, To, Width, Color, Cache);
    } else if (Cache && Width <= TPenShapes::MaxStampWidth && IsStep(From, To)) {
      StampedStep(Bitmap, From, To, Width, Color, *Cache);
    } else {
      if (!Dotted || !(*Dotted == From)) Dot(Bitmap, From, Width, Color, Cache);
      Dot(Bitmap, To, Width, Color, Cache);
      Body(Bitmap, From, To, Width, Color, Cache);
      Dotted = To;
    }
  }
}

}  // namespace gdi::raster
