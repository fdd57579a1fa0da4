#include "platform/gdi/RasterCache.h"

namespace gdi {

TRasterCache::TRasterCache() = default;
TRasterCache::~TRasterCache() = default;

raster::TCache& TRasterCache::State() {
  if (!FState) FState = std::make_unique<raster::TCache>();
  return *FState;
}

}  // namespace gdi
