#include "platform/gdi/Primitives.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gdi/Arc.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/EllipseStepper.h"
#include "platform/gdi/RasterCache.h"
#include "platform/gdi/Stroke.h"

namespace gdi::raster {

namespace {

void SpanOf(TBitmap& Bitmap, int64_t Y, const TExtent& Extent, TDibPixel Color) {
  if (!Extent.Empty()) clip::Span(Bitmap, Extent.Left, Extent.Right + 1, Y, Color);
}

TExtent Shifted(TExtent E, int64_t DX) { return E.Empty() ? E : TExtent{E.Left + DX, E.Right + DX}; }

// The pixels of an area whose 4 neighbours all belong to it: the inside of a one-pixel outline.
TExtent InsideOf(const TExtent& Above, const TExtent& Row, const TExtent& Below) {
  if (Above.Empty() || Row.Empty() || Below.Empty()) return {};
  return {std::max({Row.Left + 1, Above.Left, Below.Left}),
          std::min({Row.Right - 1, Above.Right, Below.Right})};
}

// How far a wide pen reaches from its path: a pen of width W centred on pixel C covers
// C - W / 2 .. C + (W - 1) / 2.
int64_t ReachOut(int64_t Width) { return Width / 2; }
int64_t ReachIn(int64_t Width) { return (Width - 1) / 2; }

// Whether a pen's outline is followed pixel by pixel near the bitmap (the pen reaches no farther
// than a few pictures), or taken row by row for the bitmap's rows (WideOutline): both give the
// same pixels, and the second bounds the work however wide the pen.
bool Followed(const TBitmap& Bitmap, int64_t Width) {
  return Width / 2 + 2 <= int64_t{Bitmap.Width()} + Bitmap.Height() + 64;
}

// Where a followed pen reaches the bitmap from: the bitmap grown by the pen's reach and a pixel for
// the rounding of a line's body. Nothing for a pen taken row by row.
TBox PenWindow(const TBitmap& Bitmap, int64_t Width) {
  if (!Followed(Bitmap, Width)) return {};
  const int64_t Reach = Width / 2 + 2;
  return {-Reach, -Reach, Bitmap.Width() + Reach, Bitmap.Height() + Reach};
}

// A path that comes back to its first pixel: the step from its last pixel to its first, where the
// window holds both.
void Close(TArcPath& Path) {
  if (Path.Pieces.empty()) return;
  if (Path.Pieces.back().back() == Path.Last && Path.Pieces.front().front() == Path.First)
    Path.Pieces.back().push_back(Path.First);
}

// The rows of the ellipse in Box, from the cache when its last box had the same size.
const TEllipseRows& RowsOf(const TBox& Box, TCache* Cache, std::optional<TEllipseRows>& Own) {
  if (!Cache) return Own.emplace(Box.Width(), Box.Height());
  if (Cache->Ellipse.Width() != Box.Width() || Cache->Ellipse.Height() != Box.Height())
    Cache->Ellipse = TEllipseRows(Box.Width(), Box.Height());
  return Cache->Ellipse;
}

// The outline along Path, closed when Closed (a step from its last pixel back to its first).
void Stroke(TBitmap& Bitmap, const TEllipseRing& Ring, const TBox& Box, TArcPath& Path, bool Closed,
            const TPaint& Paint, TCache* Cache) {
  if (!Followed(Bitmap, Paint.PenWidth))
    return WideOutline(Bitmap, Ring, Box, Path, Closed, Paint.PenWidth, Paint.PenColor, Cache);
  if (Closed) Close(Path);
  for (const std::vector<TPoint64>& Piece : Path.Pieces)
    Polyline(Bitmap, Piece, Paint.PenWidth, Paint.PenColor, Cache);
}

}  // namespace

TBox NormalisedBox(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

void Rectangle(TBitmap& Bitmap, const TBox& Box, const TPaint& Paint, TCache* Cache) {
  if (Box.Width() == 0 || Box.Height() == 0) return;
  const int64_t L = Box.Left, T = Box.Top, R = Box.Right - 1, B = Box.Bottom - 1;  // outer pixels
  if (!Paint.Outline) {
    // Without an outline the fill keeps to where the inside of a one-pixel frame would end.
    if (Paint.Filled) clip::Fill(Bitmap, L, T, R, B, Paint.BrushColor);
    return;
  }
  const int64_t Width = Paint.PenWidth;
  if (Width == 1 && L == R && T == B) return;  // a one-pixel frame is not drawn at all
  if (Width == 1 && Paint.Filled && Paint.PenColor == Paint.BrushColor)
    return clip::Fill(Bitmap, L, T, R + 1, B + 1, Paint.PenColor);  // frame and inside are one block
  const int64_t Out = ReachOut(Width), In = ReachIn(Width);
  if (Paint.Filled) clip::Fill(Bitmap, L + In + 1, T + In + 1, R - Out, B - Out, Paint.BrushColor);
  // The pen runs along the path through the outer pixels: a band of its width along each side and
  // its dot at each corner.
  const TDibPixel Pen = Paint.PenColor;
  clip::Fill(Bitmap, L, T - Out, R + 1, T + In + 1, Pen);
  clip::Fill(Bitmap, L, B - Out, R + 1, B + In + 1, Pen);
  clip::Fill(Bitmap, L - Out, T, L + In + 1, B + 1, Pen);
  clip::Fill(Bitmap, R - Out, T, R + In + 1, B + 1, Pen);
  // A wider pen rounds the corners with its dot; a one-pixel pen's sides already cover them.
  if (Width > 1)
    for (const TPoint64 Corner : {TPoint64{L, T}, TPoint64{R, T}, TPoint64{L, B}, TPoint64{R, B}})
      Dot(Bitmap, Corner, Width, Pen, Cache);
}

namespace {

void DrawEllipse(TBitmap& Bitmap, const TBox& Box, const TPaint& Paint, TCache* Cache) {
  const int64_t Top = std::max<int64_t>(Box.Top, 0);
  const int64_t Bottom = std::min<int64_t>(Box.Bottom, Bitmap.Height());
  if (!Paint.Outline) {
    if (!Paint.Filled) return;
    // A box the stepper fills (one or two pixels wide) fills like a rectangle without a frame.
    if (Box.Width() <= 2)
      return clip::Fill(Bitmap, Box.Left, Box.Top, Box.Right - 1, Box.Bottom - 1, Paint.BrushColor);
    std::optional<TEllipseRows> Own;
    const TEllipseRows& Rows = RowsOf(Box, Cache, Own);
    for (int64_t Y = Top; Y < Bottom; ++Y)
      SpanOf(Bitmap, Y, Shifted(Rows.Row(Y - Box.Top), Box.Left), Paint.BrushColor);
    return;
  }
  std::optional<TEllipseRows> Own;
  const TEllipseRows& Rows = RowsOf(Box, Cache, Own);
  if (Paint.PenWidth == 1) {
    // The outline is the pixels of the ellipse with a 4-neighbour outside it; the rest is inside.
    for (int64_t Y = Top; Y < Bottom; ++Y) {
      const int64_t R = Y - Box.Top;
      const TExtent Row = Shifted(Rows.Row(R), Box.Left);
      const TExtent Inside =
          Shifted(InsideOf(Rows.Row(R - 1), Rows.Row(R), Rows.Row(R + 1)), Box.Left);
      if (Paint.Filled) SpanOf(Bitmap, Y, Inside, Paint.BrushColor);
      if (Inside.Empty()) {
        SpanOf(Bitmap, Y, Row, Paint.PenColor);
      } else {
        SpanOf(Bitmap, Y, {Row.Left, Inside.Left - 1}, Paint.PenColor);
        SpanOf(Bitmap, Y, {Inside.Right + 1, Row.Right}, Paint.PenColor);
      }
    }
    return;
  }
  // A wide pen follows the one-pixel outline round, over the filled ellipse.
  if (Paint.Filled)
    for (int64_t Y = Top; Y < Bottom; ++Y)
      SpanOf(Bitmap, Y, Shifted(Rows.Row(Y - Box.Top), Box.Left), Paint.BrushColor);
  const TEllipseRing Ring(Rows);
  TArcPath Outline = RingPath(Ring, Box, PenWindow(Bitmap, Paint.PenWidth));
  Stroke(Bitmap, Ring, Box, Outline, true, Paint, Cache);
}

void DrawArcShape(TBitmap& Bitmap, const TBox& Box, TPoint64 Start, TPoint64 End, TArcKind Kind,
                  const TPaint& Paint, TCache* Cache) {
  std::optional<TEllipseRows> Own;
  const TEllipseRing Ring(RowsOf(Box, Cache, Own));
  TArcPath Outline = ArcPath(Ring, Box, Start, End, PenWindow(Bitmap, Paint.PenWidth));
  if (Outline.Empty) return;
  if (Kind == TArcKind::Arc) {
    // An arc with coinciding rays closes on itself: the whole ellipse, every pixel of it.
    if (Paint.Outline) Stroke(Bitmap, Ring, Box, Outline, Outline.WholeTurn, Paint, Cache);
    return;
  }
  // A pie is the arc closed by the two radii through the centre, filled inside. A whole turn from a
  // pixel exactly on the rays comes back to that pixel before its radii.
  const std::vector<TPoint64> Radii{Outline.OnRay ? Outline.First : Outline.Last, PieCentre(Box),
                                    Outline.First};
  if (Paint.Filled) {
    // Filling needs the arc on the bitmap's rows however far it runs to the sides.
    TArcPath Area = ArcPath(Ring, Box, Start, End, {Box.Left, -1, Box.Right, Bitmap.Height() + 1});
    if (Area.OnRay) Close(Area);
    Area.Pieces.push_back(Radii);
    FillPaths(Bitmap, Area.Pieces, Paint.BrushColor, Cache);
  }
  if (Paint.Outline) {
    Stroke(Bitmap, Ring, Box, Outline, Outline.OnRay, Paint, Cache);
    Polyline(Bitmap, Radii, Paint.PenWidth, Paint.PenColor, Cache);
  }
}

// Where a run of pixels that In accepts, starting at X, ends: eight pixels at a time while all of
// them are in it (a loop the compiler turns into vector compares), then one by one.
template <typename InRun>
int32_t RunEnd(const TDibPixel* Row, int32_t X, int32_t Width, InRun&& In) {
  for (; X + 8 <= Width; X += 8) {
    int32_t Count = 0;
    for (int32_t I = 0; I < 8; ++I) Count += In(Row[X + I]) ? 1 : 0;
    if (Count < 8) break;
  }
  while (X < Width && In(Row[X])) ++X;
  return X;
}

// A recording's scratch bitmap is white where nothing is marked.
constexpr TDibPixel Blank = RGBToDib(clWhite);
constexpr auto IsBlank = [](TDibPixel P) { return P == Blank; };

// Shapes recorded: up to this size, and with pens up to this width (a recording draws the shape
// into a scratch bitmap that holds the pen's reach around it).
constexpr int64_t LargestCachedSide = 512;
constexpr int64_t WidestCachedPen = 64;

template <typename Draw>
void DrawCached(TBitmap& Bitmap, const TBox& Box, const TShapeKey& Key, const TPaint& Paint,
                TCache* Cache, Draw&& DrawAt) {
  if (!Cache || Box.Width() > LargestCachedSide || Box.Height() > LargestCachedSide ||
      Paint.PenWidth > WidestCachedPen)
    return DrawAt(Bitmap, Box, Paint, Cache);
  TShapeRecords& Records = Cache->Shapes;
  if (Records.Shapes.empty()) {
    Records.Shapes.resize(TShapeRecords::Kept);
    Records.Seen.resize(TShapeRecords::Kept);
  }
  std::vector<TShapeSpans>& Shapes = Records.Shapes;
  std::vector<TShapeKey>& Seen = Records.Seen;
  size_t& Next = Records.Next;
  size_t& NextSeen = Records.NextSeen;
  auto Found = std::find_if(Shapes.begin(), Shapes.end(), [&](const TShapeSpans& S) {
    return S.Key == Key && !S.Spans.empty();
  });
  if (Found == Shapes.end()) {
    if (std::find(Seen.begin(), Seen.end(), Key) == Seen.end()) {
      Seen[NextSeen] = Key;
      NextSeen = (NextSeen + 1) % Seen.size();
      return DrawAt(Bitmap, Box, Paint, Cache);
    }
    // Record: draw into a scratch bitmap with marker colours, the box moved to (Margin, Margin).
    TShapeSpans& Shape = Shapes[Next];
    Next = (Next + 1) % Shapes.size();
    Shape.Key = Key;
    Shape.Margin = Paint.PenWidth + 2;
    Shape.Spans.clear();
    const int64_t M = Shape.Margin;
    // The scratch bitmap is kept from one recording to the next, white outside the marks (a new
    // size makes it all white; the spans taken are put back to white below).
    TBitmap& Scratch = Records.Scratch;
    Scratch.SetSize(static_cast<int32_t>(Box.Width() + 2 * M), static_cast<int32_t>(Box.Height() + 2 * M));
    constexpr TDibPixel PenMark = 0, BrushMark = 1;
    DrawAt(Scratch, TBox{M, M, M + Box.Width(), M + Box.Height()},
           TPaint{Paint.Outline, Paint.PenWidth, PenMark, Paint.Filled, BrushMark}, Cache);
    const int32_t Width = Scratch.Width();
    for (int32_t Y = 0; Y < Scratch.Height(); ++Y) {
      const TDibPixel* Row = Scratch.ScanLine(Y);
      for (int32_t X = RunEnd(Row, 0, Width, IsBlank); X < Width;) {
        const TDibPixel Mark = Row[X];
        const int32_t Start = X;
        X = RunEnd(Row, X, Width, [Mark](TDibPixel P) { return P == Mark; });
        Shape.Spans.push_back({Y, Start, X, Mark == PenMark});
        X = RunEnd(Row, X, Width, IsBlank);
      }
    }
    for (const TShapeSpans::TSpan& S : Shape.Spans) clip::Span(Scratch, S.Left, S.Right, S.Y, Blank);
    if (Shape.Spans.empty()) Shape.Spans.push_back({0, 0, 0, false});  // drew nothing: remember that
    Found = Shapes.begin() + (&Shape - Shapes.data());
  }
  const int64_t Left = Box.Left - Found->Margin, Top = Box.Top - Found->Margin;
  for (const TShapeSpans::TSpan& S : Found->Spans)
    clip::Span(Bitmap, Left + S.Left, Left + S.Right, Top + S.Y, S.Pen ? Paint.PenColor : Paint.BrushColor);
}

}  // namespace

void Ellipse(TBitmap& Bitmap, const TBox& Box, const TPaint& Paint, TCache* Cache) {
  const TShapeKey Key{0, Box.Width(), Box.Height(), {}, {}, Paint.PenWidth, Paint.Outline, Paint.Filled};
  DrawCached(Bitmap, Box, Key, Paint, Cache, DrawEllipse);
}

void ArcShape(TBitmap& Bitmap, const TBox& Box, TPoint64 Start, TPoint64 End, TArcKind Kind,
              const TPaint& Paint, TCache* Cache) {
  const TPoint64 S{Start.X - Box.Left, Start.Y - Box.Top}, E{End.X - Box.Left, End.Y - Box.Top};
  const TShapeKey Key{1 + static_cast<int>(Kind), Box.Width(), Box.Height(), S, E, Paint.PenWidth,
                      Paint.Outline, Paint.Filled};
  DrawCached(Bitmap, Box, Key, Paint, Cache,
             [&](TBitmap& Target, const TBox& At, const TPaint& P, TCache* With) {
    DrawArcShape(Target, At, {At.Left + S.X, At.Top + S.Y}, {At.Left + E.X, At.Top + E.Y}, Kind, P,
                 With);
  });
}

}  // namespace gdi::raster
