#include "platform/gdi/Primitives.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/Clip.h"
#include "platform/gdi/EllipseStepper.h"

namespace gdi::raster {

namespace {

// Rows First .. Last - 1 of a shape, cut to the rows of the bitmap.
struct TRows {
  int64_t First;
  int64_t Last;
};
TRows VisibleRows(const TBitmap& Bitmap, int64_t First, int64_t Last) {
  return {std::max<int64_t>(First, 0), std::min<int64_t>(Last, Bitmap.Height())};
}

void SpanOf(TBitmap& Bitmap, int64_t Y, const TExtent& Extent, TDibPixel Color) {
  if (!Extent.Empty()) clip::Span(Bitmap, Extent.Left, Extent.Right + 1, Y, Color);
}

TExtent Shifted(TExtent E, int64_t DX) { return E.Empty() ? E : TExtent{E.Left + DX, E.Right + DX}; }

// ---- wide lines -------------------------------------------------------------------------------

// A pixel belongs to a wide line when its centre, nudged a hair right and down, lies inside the
// pen's outline: a segment thickened by half the width on each side, with round ends. The nudge
// decides the pixels whose centres fall exactly on the outline: top and left edges in, bottom and
// right edges out.
constexpr double Nudge = 1.0 / 4096;

// Columns of row Y (as a real, nudged) within Radius of the segment From-To; empty if none.
bool CapsuleRow(double FX, double FY, double TX, double TY, double Radius, double Y, double& Left,
                double& Right) {
  Left = INFINITY;
  Right = -INFINITY;
  auto Disc = [&](double CX, double CY) {
    const double DY = Y - CY;
    if (DY * DY >= Radius * Radius) return;
    const double Half = std::sqrt(Radius * Radius - DY * DY);
    Left = std::min(Left, CX - Half);
    Right = std::max(Right, CX + Half);
  };
  Disc(FX, FY);
  Disc(TX, TY);
  const double DX = TX - FX;
  const double DY = TY - FY;
  const double Length = std::hypot(DX, DY);
  if (Length > 0) {
    // The band: the parallelogram From +- N, To +- N, N the normal of length Radius.
    const double NX = -DY / Length * Radius;
    const double NY = DX / Length * Radius;
    const double Corners[4][2] = {
        {FX + NX, FY + NY}, {TX + NX, TY + NY}, {TX - NX, TY - NY}, {FX - NX, FY - NY}};
    for (int I = 0; I < 4; ++I) {
      const double* P = Corners[I];
      const double* Q = Corners[(I + 1) % 4];
      if ((P[1] <= Y && Y < Q[1]) || (Q[1] <= Y && Y < P[1])) {
        const double X = P[0] + (Y - P[1]) * (Q[0] - P[0]) / (Q[1] - P[1]);
        Left = std::min(Left, X);
        Right = std::max(Right, X);
      }
    }
  }
  return Left < Right;
}

void WideLine(TBitmap& Bitmap, TPoint64 From, TPoint64 To, int64_t Width, TDibPixel Color) {
  const double Radius = static_cast<double>(Width) / 2;
  const int64_t Reach = Width / 2 + 1;
  const TRows Rows = VisibleRows(Bitmap, std::min(From.Y, To.Y) - Reach, std::max(From.Y, To.Y) + Reach);
  for (int64_t Y = Rows.First; Y < Rows.Last; ++Y) {
    double Left, Right;
    if (!CapsuleRow(static_cast<double>(From.X), static_cast<double>(From.Y),
                    static_cast<double>(To.X), static_cast<double>(To.Y), Radius,
                    static_cast<double>(Y) + Nudge, Left, Right))
      continue;
    const double X1 = std::ceil(std::max(Left - Nudge, -1.0));
    const double X2 = std::ceil(std::min(Right - Nudge, static_cast<double>(Bitmap.Width()) + 1));
    clip::Span(Bitmap, static_cast<int64_t>(X1), static_cast<int64_t>(X2), Y, Color);
  }
}

// The round end of a wide pen: the ellipse of its width, centred on the point as the pen is.
void Dot(TBitmap& Bitmap, TPoint64 Centre, int64_t Width, TDibPixel Color) {
  const TEllipseRows Rows(Width, Width);
  const int64_t Left = Centre.X - Width / 2, Top = Centre.Y - Width / 2;
  for (int64_t Y = 0; Y < Width; ++Y) SpanOf(Bitmap, Top + Y, Shifted(Rows.Row(Y), Left), Color);
}

// ---- outlines and fills by rows ---------------------------------------------------------------

// A shape given row by row as an outer extent (outline and inside) and an inner extent (inside only);
// Rows gives both for a row. Pixels of the outer extent outside the inner one take the pen, the inner
// ones the brush.
template <typename RowsOf>
void RingRows(TBitmap& Bitmap, int64_t Top, int64_t Bottom, const TPaint& Paint, RowsOf Rows) {
  const TRows Visible = VisibleRows(Bitmap, Top, Bottom);
  for (int64_t Y = Visible.First; Y < Visible.Last; ++Y) {
    const auto [Outer, Inner] = Rows(Y);
    if (Paint.Filled) SpanOf(Bitmap, Y, Inner, Paint.BrushColor);
    if (!Paint.Outline || Outer.Empty()) continue;
    if (Inner.Empty()) {
      SpanOf(Bitmap, Y, Outer, Paint.PenColor);
    } else {
      SpanOf(Bitmap, Y, {Outer.Left, Inner.Left - 1}, Paint.PenColor);
      SpanOf(Bitmap, Y, {Inner.Right + 1, Outer.Right}, Paint.PenColor);
    }
  }
}

// The pixels of an area whose 4 neighbours all belong to it: the inside of a one-pixel outline.
TExtent InsideOf(const TExtent& Above, const TExtent& Row, const TExtent& Below) {
  if (Above.Empty() || Row.Empty() || Below.Empty()) return {};
  return {std::max({Row.Left + 1, Above.Left, Below.Left}),
          std::min({Row.Right - 1, Above.Right, Below.Right})};
}

// How far a wide pen reaches outside and inside a path: a pen of width W centred on pixel column C
// covers C - W / 2 .. C + (W - 1) / 2.
int64_t ReachOut(int64_t Width) { return Width / 2; }
int64_t ReachIn(int64_t Width) { return (Width - 1) / 2; }

}  // namespace

TBox NormalisedBox(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

void Line(TBitmap& Bitmap, TPoint64 From, TPoint64 To, int64_t Width, TDibPixel Color) {
  if (Width > 1) return WideLine(Bitmap, From, To, Width, Color);
  const TLineStepper Stepper(From, To);
  const auto Steps =
      Stepper.StepsWithin(0, Stepper.XMajor() ? Bitmap.Width() : Bitmap.Height());
  for (int64_t Step = Steps.First; Step <= Steps.Last; ++Step) {
    const TPoint64 P = Stepper.At(Step);
    clip::Pixel(Bitmap, P.X, P.Y, Color);
  }
}

void Rectangle(TBitmap& Bitmap, const TBox& Box, const TPaint& Paint) {
  if (Box.Width() == 0 || Box.Height() == 0) return;
  const int64_t L = Box.Left, T = Box.Top, R = Box.Right - 1, B = Box.Bottom - 1;  // outer pixels
  if (!Paint.Outline) {
    // Without an outline the fill keeps to where the inside of a one-pixel frame would end.
    if (Paint.Filled) clip::Fill(Bitmap, L, T, R, B, Paint.BrushColor);
    return;
  }
  const int64_t Width = Paint.PenWidth;
  if (Width == 1 && L == R && T == B) return;  // a one-pixel frame is not drawn at all
  const int64_t Out = ReachOut(Width), In = ReachIn(Width);
  if (Paint.Filled) clip::Fill(Bitmap, L + In + 1, T + In + 1, R - Out, B - Out, Paint.BrushColor);
  // The pen runs along the path through the outer pixels: a band of its width along each side and
  // its dot at each corner.
  const TDibPixel Pen = Paint.PenColor;
  clip::Fill(Bitmap, L, T - Out, R + 1, T + In + 1, Pen);
  clip::Fill(Bitmap, L, B - Out, R + 1, B + In + 1, Pen);
  clip::Fill(Bitmap, L - Out, T, L + In + 1, B + 1, Pen);
  clip::Fill(Bitmap, R - Out, T, R + In + 1, B + 1, Pen);
  for (const TPoint64 Corner : {TPoint64{L, T}, TPoint64{R, T}, TPoint64{L, B}, TPoint64{R, B}})
    Dot(Bitmap, Corner, Width, Pen);
}

void Ellipse(TBitmap& Bitmap, const TBox& Box, const TPaint& Paint) {
  if (!Paint.Outline) {
    if (!Paint.Filled) return;
    const TEllipseRows Rows(Box.Width() - 1, Box.Height() - 1);
    RingRows(Bitmap, Box.Top, Box.Bottom - 1, Paint, [&](int64_t Y) {
      return std::pair{TExtent{}, Shifted(Rows.Row(Y - Box.Top), Box.Left)};
    });
    return;
  }
  if (Paint.PenWidth <= 1) {
    const TEllipseRows Rows(Box.Width(), Box.Height());
    RingRows(Bitmap, Box.Top, Box.Bottom, Paint, [&](int64_t Y) {
      const int64_t R = Y - Box.Top;
      const TExtent Row = Rows.Row(R);
      return std::pair{Shifted(Row, Box.Left),
                       Shifted(InsideOf(Rows.Row(R - 1), Row, Rows.Row(R + 1)), Box.Left)};
    });
    return;
  }
  const int64_t Out = ReachOut(Paint.PenWidth);
  const int64_t In = Paint.PenWidth - Out;
  const TBox Outer{Box.Left - Out, Box.Top - Out, Box.Right + ReachIn(Paint.PenWidth),
                   Box.Bottom + ReachIn(Paint.PenWidth)};
  const TBox Inner{Outer.Left + Paint.PenWidth, Outer.Top + Paint.PenWidth,
                   Outer.Right - Paint.PenWidth, Outer.Bottom - Paint.PenWidth};
  (void)In;
  const TEllipseRows OuterRows(Outer.Width(), Outer.Height());
  const TEllipseRows InnerRows(std::max<int64_t>(Inner.Width(), 0), std::max<int64_t>(Inner.Height(), 0));
  RingRows(Bitmap, Outer.Top, Outer.Bottom, Paint, [&](int64_t Y) {
    return std::pair{Shifted(OuterRows.Row(Y - Outer.Top), Outer.Left),
                     Shifted(InnerRows.Row(Y - Inner.Top), Inner.Left)};
  });
}

namespace {

// Whether direction U lies on the counter-clockwise sweep (as seen on the screen, y down) from
// direction A to direction B; equal directions sweep the whole turn.
struct TSweep {
  double AX, AY, BX, BY;
  bool Whole;
  bool Contains(double UX, double UY) const {
    if (Whole) return true;
    // With y down, counter-clockwise on the screen is clockwise in these coordinates.
    auto Cross = [](double PX, double PY, double QX, double QY) { return PX * QY - PY * QX; };
    const double AB = Cross(AX, AY, BX, BY);
    const double AU = Cross(AX, AY, UX, UY);
    const double UB = Cross(UX, UY, BX, BY);
    if (AB < 0 || (AB == 0 && AX * BX + AY * BY < 0)) return AU <= 0 && UB <= 0;
    return !(AU > 0 && UB > 0);
  }
};

TSweep SweepOf(double CX, double CY, TPoint64 Start, TPoint64 End) {
  TSweep S{static_cast<double>(Start.X) - CX, static_cast<double>(Start.Y) - CY,
           static_cast<double>(End.X) - CX, static_cast<double>(End.Y) - CY, false};
  const double Cross = S.AX * S.BY - S.AY * S.BX;
  S.Whole = Cross == 0 && S.AX * S.BX + S.AY * S.BY >= 0;
  return S;
}

}  // namespace

void ArcShape(TBitmap& Bitmap, const TBox& Box, TPoint64 Start, TPoint64 End, TArcKind Kind,
              const TPaint& Paint) {
  if (Box.Width() == 0 || Box.Height() == 0) return;
  const double CX = static_cast<double>(Box.Left + Box.Right - 1) / 2;
  const double CY = static_cast<double>(Box.Top + Box.Bottom - 1) / 2;
  const TSweep Sweep = SweepOf(CX, CY, Start, End);
  const int64_t Out = Paint.PenWidth > 1 ? ReachOut(Paint.PenWidth) : 0;
  const int64_t Wide = std::max<int64_t>(Paint.PenWidth, 1);
  const TBox Outer{Box.Left - Out, Box.Top - Out, Box.Right + (Wide > 1 ? ReachIn(Wide) : 0),
                   Box.Bottom + (Wide > 1 ? ReachIn(Wide) : 0)};
  const TBox Inner{Outer.Left + Wide, Outer.Top + Wide, Outer.Right - Wide, Outer.Bottom - Wide};
  const TEllipseRows OuterRows(Outer.Width(), Outer.Height());
  const TEllipseRows InnerRows(std::max<int64_t>(Inner.Width(), 0),
                               std::max<int64_t>(Inner.Height(), 0));
  auto Plot = [&](int64_t Y, const TExtent& E, TDibPixel Color) {
    if (E.Empty()) return;
    const int64_t L = std::max<int64_t>(E.Left, -1);
    const int64_t R = std::min<int64_t>(E.Right, Bitmap.Width());
    for (int64_t X = L; X <= R; ++X)
      if (Sweep.Contains(static_cast<double>(X) - CX, static_cast<double>(Y) - CY))
        clip::Pixel(Bitmap, X, Y, Color);
  };
  const TRows Visible = VisibleRows(Bitmap, Outer.Top, Outer.Bottom);
  for (int64_t Y = Visible.First; Y < Visible.Last; ++Y) {
    const int64_t R = Y - Outer.Top;
    const TExtent Row = Shifted(OuterRows.Row(R), Outer.Left);
    const TExtent In =
        Wide > 1 ? Shifted(InnerRows.Row(Y - Inner.Top), Inner.Left)
                 : Shifted(InsideOf(OuterRows.Row(R - 1), OuterRows.Row(R), OuterRows.Row(R + 1)),
                           Outer.Left);
    if (Kind == TArcKind::Pie && Paint.Filled) Plot(Y, In, Paint.BrushColor);
    if (!Paint.Outline) continue;
    if (In.Empty()) {
      Plot(Y, Row, Paint.PenColor);
    } else {
      Plot(Y, {Row.Left, In.Left - 1}, Paint.PenColor);
      Plot(Y, {In.Right + 1, Row.Right}, Paint.PenColor);
    }
  }
  if (Kind == TArcKind::Pie && Paint.Outline) {
    // The two radii from the centre to where the rays meet the ellipse.
    const TPoint64 Centre{(Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2};
    const double RX = static_cast<double>(Box.Width()) / 2;
    const double RY = static_cast<double>(Box.Height()) / 2;
    auto OnEllipse = [&](double DX, double DY) {
      const double Scale = 1 / std::sqrt(DX * DX / (RX * RX) + DY * DY / (RY * RY));
      if (!std::isfinite(Scale)) return Centre;
      return TPoint64{static_cast<int64_t>(std::lround(CX + DX * Scale)),
                      static_cast<int64_t>(std::lround(CY + DY * Scale))};
    };
    Line(Bitmap, Centre, OnEllipse(Sweep.AX, Sweep.AY), Paint.PenWidth, Paint.PenColor);
    Line(Bitmap, Centre, OnEllipse(Sweep.BX, Sweep.BY), Paint.PenWidth, Paint.PenColor);
  }
}

}  // namespace gdi::raster
