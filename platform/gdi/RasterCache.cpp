/*
 * Make discards any earlier raster state and builds a fresh, empty TCache, returning a reference
 * to it.
 */
#include "platform/gdi/RasterCache.h"

namespace gdi {

TRasterCache::TRasterCache() = default;
TRasterCache::~TRasterCache() = default;

raster::TCache& TRasterCache::Make() {
  FState = std::make_unique<raster::TCache>();
  return *FState;
}

}  // namespace gdi
