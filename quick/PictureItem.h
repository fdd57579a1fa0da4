#pragma once
// A Qt Quick item that shows a picture drawn by the raster, through a texture node made only when
// the picture changed. The picture goes to the window's device pixels as a widget puts its
// surface (vcl::TDevicePicture): exact at whole ratios, area-weighted between them, from the item's
// own device position, the parts that changed scaled again and the rest kept. Everything that reads the control's state runs in the polish phase, on the
// thread the item lives in; the render thread only takes the device pixels made there.
#include <QImage>
#include <QPalette>
#include <QQuickItem>
#include <QRectF>

#include "platform/gdi/Graphics.h"
#include "platform/vcl/DeviceScale.h"

namespace quick {

class TPictureItem : public QQuickItem {
  Q_OBJECT

 public:
  explicit TPictureItem(QQuickItem* Parent = nullptr);

  // The desktop's palette and the colour group of the item's window, active or inactive, as a
  // widget reads its own.
  QPalette::ColorGroup ColorGroup() const;
  // The item's size in whole logical pixels, the picture's: rounded to the nearest, none below 0
  // and none beyond what a bitmap's side can be (a larger picture could not be drawn anyway).
  static int32_t WholePixels(qreal Size);
  int32_t PictureWidth() const { return WholePixels(width()); }
  int32_t PictureHeight() const { return WholePixels(height()); }

  // The device pixels last made from the picture, and where they lie in item coordinates; for
  // tests and tools.
  const QImage& DevicePicture() const { return FDevice; }
  QRectF DeviceRect() const { return FDeviceRect; }

  // The picture must be prepared again: asks for a polish and a frame.
  void PictureChanged();
  // Part of the picture changed (all of it: an empty rectangle); the next polish takes it up.
  void PictureStale(const QRect& Part) { FDevicePicture.Stale(Part); }

 protected:
  // Brings the picture up to date and returns it, in the polish phase.
  virtual const gdi::TBitmap& PreparePicture() = 0;

  void updatePolish() override;
  QSGNode* updatePaintNode(QSGNode* Old, UpdatePaintNodeData* Data) override;
  void itemChange(ItemChange Change, const ItemChangeData& Value) override;
  // A new place moves the picture's edge on the device; a new size is the host's to handle.
  void geometryChange(const QRectF& New, const QRectF& Old) override;

 private:
  vcl::TDevicePicture FDevicePicture;  // the picture on the device, kept between frames
  QImage FDevice;                      // as the node takes it
  QRectF FDeviceRect;
  bool FPolishing = false;
  bool FDeviceNew = false;     // FDevice changed since the node last took it
  QMetaObject::Connection FActivation;
};

}  // namespace quick
