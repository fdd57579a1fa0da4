#pragma once
// Which outline pixels of an ellipse an arc passes: the geometry behind Arc and Pie.
#include <vector>

#include "platform/gdi/LineStepper.h"
#include "platform/gdi/Primitives.h"

namespace gdi::raster {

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
TArcPath ArcPath(const TBox& Box, TPoint64 Start, TPoint64 End);

// Where a pie's radii meet: the middle of the box, rounded down.
TPoint64 PieCentre(const TBox& Box);

}  // namespace gdi::raster
