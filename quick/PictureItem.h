#pragma once
// A Qt Quick item that shows a picture drawn by the raster, through a texture node made only when
// the picture changed. The picture goes to the window's device pixels as a widget puts its
// surface (vcl::TDevicePicture): exact at whole ratios, area-weighted between them, from the item's
// own device position, the parts that changed scaled again and the rest kept. Everything that
// reads the control's state runs in the polish phase, on the thread the item lives in; the render
// thread only takes the device pixels made there.
#include <QAccessible>
#include <QImage>
#include <QPalette>
#include <QQmlProperty>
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

  // Tells assistive technology what the item is, as Qt Quick's own items do, through the QML
  // attached properties Accessible.role and Accessible.name: Role unless the item's QML gives
  // another, and the text of the item's property NameProperty (when there is one) as its name,
  // following it, unless the QML names the item itself. A value is read from the item's
  // properties "value", "minimumValue" and "maximumValue". Called once the component is complete.
  void BeAccessible(QAccessible::Role Role, const char* NameProperty);
  // Tells assistive technology that the item's value is now Value (not a number: none).
  void AccessibleValueChanged(double Value);

  void updatePolish() override;
  QSGNode* updatePaintNode(QSGNode* Old, UpdatePaintNodeData* Data) override;
  void itemChange(ItemChange Change, const ItemChangeData& Value) override;
  // A new palette of the application: the picture is prepared again with its colours.
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // A new place moves the picture's edge on the device; a new size is the host's to handle.
  void geometryChange(const QRectF& New, const QRectF& Old) override;

 private slots:
  void FollowAccessibleName();

 private:
  QQmlProperty FNameSource;     // the property whose text names the item, when it follows one
  QQmlProperty FAccessibleName;  // Accessible.name
  vcl::TDevicePicture FDevicePicture;  // the picture on the device, kept between frames
  QImage FDevice;                      // as the node takes it
  QRectF FDeviceRect;
  bool FPolishing = false;
  bool FDeviceNew = false;     // FDevice changed since the node last took it
  QMetaObject::Connection FActivation;
};

}  // namespace quick
