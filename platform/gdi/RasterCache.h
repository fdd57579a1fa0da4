#pragma once
// Everything the raster keeps from one drawing to the next, in the one object a TRasterCache holds:
// each part is declared beside the drawing that uses it.
#include "platform/gdi/EllipseStepper.h"
#include "platform/gdi/Primitives.h"
#include "platform/gdi/Stroke.h"

namespace gdi::raster {

struct TCache {
  TShapeRecords Shapes;
  TEllipseRows Ellipse{0, 0};  // the rows of the last ellipse box drawn: a dial's shapes share one
  TPenShapes Pen;
  TFillBuffers Fill;
};

}  // namespace gdi::raster
