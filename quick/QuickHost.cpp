#include "quick/QuickHost.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "platform/vcl/Forms.h"

namespace quick {

namespace {

// A size as the raster counts it: whole pixels, none below 0, none beyond a bitmap's side (which
// a larger one could not draw anyway).
int32_t Whole(qreal Size) {
  if (!(Size > 0)) return 0;
  return static_cast<int32_t>(std::min<qreal>(std::round(Size), gdi::MaxBitmapSide + 1));
}

}  // namespace

TQuickHost::TQuickHost(TPictureItem& Item, vcl::TPaintHandler& Handler)
    : TPictureHost(Handler), FItem(Item) {
  DrawingColors();
}

int32_t TQuickHost::Width() const { return Whole(FItem.width()); }
int32_t TQuickHost::Height() const { return Whole(FItem.height()); }
void TQuickHost::SetWidth(int32_t Value) { FItem.setWidth(Whole(Value)); }
void TQuickHost::SetHeight(int32_t Value) { FItem.setHeight(Whole(Value)); }

gdi::TSystemColors TQuickHost::SystemColors() const {
  return vcl::DesktopColors(QGuiApplication::palette(), FItem.ColorGroup());
}

void TQuickHost::Resized() {
  SetPaintPending();
  FItem.PictureChanged();
}

const gdi::TBitmap& TQuickHost::Prepare() {
  if (PaintPending() || SystemColors() != Surface().Canvas().SystemColors()) RunPaintMessage();
  return FitSurface();
}

}  // namespace quick
