#pragma once
// The picture machinery of a control on a Qt Quick item: the item's size is the control's, its
// window's colour group picks the desktop colours, and a paint request or a drawn surface asks the
// item for a polish, in which the paint message runs and the surface is put on the device.
#include <QColor>

#include "platform/vcl/PictureHost.h"
#include "quick/PictureItem.h"

namespace quick {

class TQuickHost final : public vcl::TPictureHost {
 public:
  TQuickHost(TPictureItem& Item, vcl::TPaintHandler& Handler);

  // The item's size in whole logical pixels (TPictureItem::PictureWidth); the setters give the
  // item that size.
  int32_t Width() const override;
  int32_t Height() const override;
  void SetWidth(int32_t Value) override;
  void SetHeight(int32_t Value) override;
  gdi::TSystemColors SystemColors() const override;
  TColorsSource ColorsSource() const override;
  // A colour number as the control shows it now, a system colour resolved.
  QColor Shown(gdi::TColor Color) const;

  // The item took another size: a paint request, as a widget's resize is.
  void Resized();
  // In the polish phase: the paint message when a paint is pending or the palette or the window's
  // activation changed, then the surface at the item's size.
  const gdi::TBitmap& Prepare();

 private:
  void SurfaceStale(const QRect& Part) override { FItem.PictureStale(Part); }
  void RequestPaint() override { FItem.PictureChanged(); }
  void RequestShow(const QRect&) override { FItem.PictureChanged(); }
  void ShowNow(const QRect&) override { FItem.PictureChanged(); }
  const char* ClassName() const override { return FItem.metaObject()->className(); }

  TPictureItem& FItem;
};

}  // namespace quick
