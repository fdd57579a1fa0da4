/*
 * Gives the picture machinery of a control a TPictureItem as its surface. Sizes are read from the
 * item and written to it in whole logical pixels. System colours come from the application palette
 * in the item window's colour group. Every paint or show request becomes a PictureChanged, and
 * Prepare does the actual work in the polish phase.
 */
#include "quick/QuickHost.h"

#include <QGuiApplication>

#include "platform/vcl/Forms.h"

namespace quick {

TQuickHost::TQuickHost(TPictureItem& Item, vcl::TPaintHandler& Handler)
    : TPictureHost(Handler), FItem(Item) {
  DrawingColors();
}

int32_t TQuickHost::Width() const { return FItem.PictureWidth(); }
int32_t TQuickHost::Height() const { return FItem.PictureHeight(); }
void TQuickHost::SetWidth(int32_t Value) { FItem.setWidth(TPictureItem::WholePixels(Value)); }
void TQuickHost::SetHeight(int32_t Value) { FItem.setHeight(TPictureItem::WholePixels(Value)); }

QColor TQuickHost::Shown(gdi::TColor Color) const {
  const gdi::TColor RGB = gdi::ColorToRGB(Color, Surface().Canvas().SystemColors());
  // ColorToRGB keeps red in the low byte: 0x004080FF gives QColor(0xFF, 0x80, 0x40).
  return QColor(RGB & 0xFF, (RGB >> 8) & 0xFF, (RGB >> 16) & 0xFF);
}

gdi::TSystemColors TQuickHost::SystemColors() const {
  return vcl::DesktopColors(QGuiApplication::palette(), FItem.ColorGroup());
}

TQuickHost::TColorsSource TQuickHost::ColorsSource() const {
  // A new palette changes the cache key and a change of activation flips the flag, so either one
  // makes ColorsOutdated true.
  return {QGuiApplication::palette().cacheKey(), FItem.ColorGroup() == QPalette::Active};
}

void TQuickHost::Resized() {
  SetPaintPending();
  FItem.PictureChanged();
}

const gdi::TBitmap& TQuickHost::Prepare() {
  if (PaintPending() || ColorsOutdated()) RunPaintMessage();
  return FitSurface();
}

}  // namespace quick
