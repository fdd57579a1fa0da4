#pragma once
// Which outline pixels of an ellipse an arc passes: the geometry behind Arc and Pie.
#include <tuple>
#include <vector>

#include "platform/gdi/LineStepper.h"
#include "platform/gdi/Primitives.h"

namespace gdi::raster {

// A direction from the centre, y upwards, in exact integers: 64 bits when every product fits, else
// 128.
template <typename Int>
struct TDirection {
  Int X;
  Int Y;
};

// The ring of the last ellipse box asked for and the directions of its pixels, which depend only on
// the box's size: a dial's pies and arc share one box.
struct TRingShapes {
  int64_t Width = -1, Height = -1;
  std::vector<TPoint64> Ring;
  template <typename Int>
  struct TDirections {
    int64_t Width = -1, Height = -1;
    std::vector<TDirection<Int>> Of;  // one per ring pixel
  };
  std::tuple<TDirections<int64_t>, TDirections<int128>> Directions;
};

// The outline pixels of the ellipse in Box (see EllipseRing) from the ray through Start to the ray
// through End, counter-clockwise as seen on the screen, as the path a pen follows: the last point is
// where the arc stops. Coinciding rays run the whole way round. Empty when the ellipse has no ring.
//
// Angles are compared exactly, in integers: each pixel from the middle pixel of its quarter of the
// ellipse, each ray from PieCentre, both scaled by the quarter's pixel radii; a pixel exactly on a
// ray counts as after it above the middle row and before it below (see Arc.cpp).
struct TArcPath {
  std::vector<TPoint64> Points;
  bool WholeTurn = false;  // the rays coincide
};
// The cache keeps the ring and its directions; nullptr computes them.
TArcPath ArcPath(const TBox& Box, TPoint64 Start, TPoint64 End, TCache* Cache);

// Where a pie's radii meet: the middle of the box, rounded down.
TPoint64 PieCentre(const TBox& Box);

}  // namespace gdi::raster
