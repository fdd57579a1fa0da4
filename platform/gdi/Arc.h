#pragma once
// Which outline pixels of an ellipse an arc passes: the geometry behind Arc, Pie and a wide pen's
// ellipse. Only the part of the outline near the bitmap is ever listed, so a box of any size costs
// what the picture shows of it.
#include <functional>
#include <optional>
#include <vector>

#include "platform/gdi/EllipseStepper.h"
#include "platform/gdi/Primitives.h"

namespace gdi::raster {

// The outline pixels of the ellipse in a box, relative to the box: the pixels of its rows with a
// 4-neighbour outside, as one closed path counter-clockwise on the screen, each pixel once,
// starting at the right end of the upper middle row. The path is the lower right quarter (rows from
// the middle down, each row's pixels from its right end inwards) and its three mirror images, so
// any pixel of it is found from the rows alone, without walking there.
class TEllipseRing {
 public:
  // A pixel of the path: its quarter (0 upper right, 1 upper left, 2 lower left, 3 lower right, the
  // order of the path) and the row and column of its mirror image in the lower right quarter.
  struct TPlace {
    int Quarter = 0;
    int64_t Row = 0;
    int64_t Column = 0;
    friend bool operator==(const TPlace&, const TPlace&) = default;
  };

  explicit TEllipseRing(const TEllipseRows& Rows);

  bool Empty() const { return FEmpty; }
  TPlace Begin() const { return FFirst[0]; }
  TPlace End() const { return FLast[3]; }  // the last pixel
  TPoint64 Pixel(const TPlace& P) const;
  // The pixel after P along the path, round to the beginning after the last.
  TPlace Next(const TPlace& P) const;
  TPlace Previous(const TPlace& P) const;
  // Whether A comes before B along the path from its beginning.
  bool Before(const TPlace& A, const TPlace& B) const;
  // The first pixel of P's row within P's quarter.
  TPlace RowStart(const TPlace& P) const { return RowFirst(P.Quarter, P.Row); }
  // The first and last pixel of Row along Quarter's part of the path.
  TPlace RowFirst(int Quarter, int64_t Row) const;
  TPlace RowLast(int Quarter, int64_t Row) const;
  // A quarter's first and last pixel on the path, when it has any of its own.
  bool Has(int Quarter) const { return FHas[Quarter]; }
  TPlace First(int Quarter) const { return FFirst[Quarter]; }
  TPlace Last(int Quarter) const { return FLast[Quarter]; }
  // The first pixel along the path for which Test holds, where Test holds for every pixel after
  // one for which it holds; nullopt when it holds for none.
  std::optional<TPlace> FirstWhere(const std::function<bool(const TPlace&)>& Holds) const;

  // The runs of the path within rows Top .. Bottom - 1 and columns Left .. Right - 1 of the box,
  // between From and To (both included, From not after To), in the path's order: each run is
  // one row's pixels, given by its first and last pixel.
  struct TRun {
    TPlace First, Last;
  };
  void Runs(const TPlace& From, const TPlace& To, const TBox& Within,
            const std::function<void(const TRun&)>& Visit) const;

  int64_t Width() const { return FWidth; }
  int64_t Height() const { return FHeight; }

 private:
  static bool Forward(int Quarter) { return Quarter % 2 == 0; }
  // The right end of Row (a box one pixel square, which holds no ellipse, still has its pixel as
  // its outline), and whether the row holds any pixel.
  int64_t Right(int64_t Row) const { return FDot ? 0 : FRows.Row(Row).Right; }
  bool Holds(int64_t Row) const { return FDot || !FRows.Row(Row).Empty(); }
  int64_t Inner(int64_t Row) const;  // the run of Row in the lower right quarter is Inner .. Right
  // The next pixel within the quarter, nullopt after its last.
  std::optional<TPlace> NextInQuarter(const TPlace& P) const;
  std::optional<TPlace> PreviousInQuarter(const TPlace& P) const;

  const TEllipseRows& FRows;
  int64_t FWidth, FHeight;
  bool FDot;
  int64_t FMiddle = 0, FLastRow = 0;  // the lower right quarter's rows
  bool FEmpty = true;
  // Each quarter's first and last pixel on the path (a pixel two quarters share belongs to the
  // first of them); a quarter with nothing of its own has FHas false.
  TPlace FFirst[4], FLast[4];
  bool FHas[4] = {};
};

// The part of an arc near a bitmap: its pixels within Window, as polylines in the path's order (a
// row's pixels given by the row's two ends, which draws the same), and its two end pixels wherever
// they are.
struct TArcPath {
  std::vector<std::vector<TPoint64>> Pieces;
  bool Empty = true;      // the arc passes no pixel
  bool WholeTurn = false;  // the rays coincide: the arc runs the whole way round
  bool OnRay = false;      // ... and its first pixel lies exactly on them, so it comes back to it
  TPoint64 First, Last;   // in bitmap coordinates
  TEllipseRing::TPlace FirstPlace, LastPlace;  // the same on the ring
};

// The outline pixels of the ellipse in Box from the ray through Start to the ray through End,
// counter-clockwise as seen on the screen, as the path a pen follows; Window (bitmap coordinates)
// is where its pixels are listed. Coinciding rays run the whole way round.
//
// Angles are compared exactly, in integers: each pixel from the middle pixel of its quarter of the
// ellipse, each ray from PieCentre; a pixel exactly on a ray counts as after it above the middle
// row and before it below (see Arc.cpp).
TArcPath ArcPath(const TEllipseRing& Ring, const TBox& Box, TPoint64 Start, TPoint64 End,
                 const TBox& Window);
// The whole outline within Window, as closed a path as the window shows.
TArcPath RingPath(const TEllipseRing& Ring, const TBox& Box, const TBox& Window);

// A pen of any width along the whole path (closed when Closed: a step from its last pixel back to
// its first), as Polyline draws it through the pixels that begin and end each row's run, computed
// row by row for the bitmap's rows alone: the work is bounded by the bitmap however wide the pen
// and however large the ellipse.
void WideOutline(TBitmap& Bitmap, const TEllipseRing& Ring, const TBox& Box, const TArcPath& Path,
                 bool Closed, int64_t Width, TDibPixel Color, TCache* Cache);

// Where a pie's radii meet: the middle of the box, rounded down.
TPoint64 PieCentre(const TBox& Box);

}  // namespace gdi::raster
