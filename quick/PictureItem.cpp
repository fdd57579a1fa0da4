#include "quick/PictureItem.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>
#include <cmath>

namespace quick {

TPictureItem::TPictureItem(QQuickItem* Parent) : QQuickItem(Parent) {
  setFlag(ItemHasContents);
  // The application hears of a new palette; an item, which reads the application's, is not told.
  if (QCoreApplication* Application = QCoreApplication::instance())
    Application->installEventFilter(this);
}

bool TPictureItem::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == QCoreApplication::instance() && Event->type() == QEvent::ApplicationPaletteChange)
    PictureChanged();
  return QQuickItem::eventFilter(Watched, Event);
}

QPalette::ColorGroup TPictureItem::ColorGroup() const {
  return window() != nullptr && window()->isActive() ? QPalette::Active : QPalette::Inactive;
}

int32_t TPictureItem::WholePixels(qreal Size) {
  if (!(Size > 0)) return 0;
  return static_cast<int32_t>(std::min<qreal>(std::round(Size), gdi::MaxBitmapSide + 1));
}

void TPictureItem::BeAccessible(QAccessible::Role Role, const char* NameProperty) {
  QQmlContext* Context = qmlContext(this);
  QQmlProperty Kind(this, QStringLiteral("Accessible.role"), Context);
  // An item made without QML, or in a file that does not import QtQuick, has no attached
  // properties to set.
  if (Context == nullptr || !Kind.isValid()) return;
  if (Kind.read().toInt() == QAccessible::NoRole) Kind.write(static_cast<int>(Role));
  FAccessibleName = QQmlProperty(this, QStringLiteral("Accessible.name"), Context);
  if (NameProperty == nullptr || !FAccessibleName.read().toString().isEmpty()) return;
  FNameSource = QQmlProperty(this, QString::fromLatin1(NameProperty));
  FNameSource.connectNotifySignal(this, SLOT(FollowAccessibleName()));
  FollowAccessibleName();
}

void TPictureItem::FollowAccessibleName() { FAccessibleName.write(FNameSource.read().toString()); }

void TPictureItem::AccessibleValueChanged(double Value) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent Event(this, std::isnan(Value) ? QVariant() : QVariant(Value));
  QAccessible::updateAccessibility(&Event);
}

void TPictureItem::PictureChanged() {
  // A polish asked for inside the polish phase would run the phase again.
  if (!FPolishing) polish();
  update();
}

void TPictureItem::updatePolish() {
  FPolishing = true;
  const gdi::TBitmap& Picture = PreparePicture();
  FPolishing = false;
  const QQuickWindow* Window = window();
  const double Ratio = Window != nullptr ? Window->effectiveDevicePixelRatio() : 1.0;
  // The picture's edge at the item's place on the device, as a widget's lies at its own.
  const QPointF Scene = mapToScene(QPointF(0, 0));
  const QTransform Device(Ratio, 0, 0, Ratio, Scene.x() * Ratio, Scene.y() * Ratio);
  if (!FDevicePicture.Update(Picture, Device)) {
    FDevice = QImage();
    return;
  }
  FDevice = FDevicePicture.Image();
  const QRect Where = FDevicePicture.Rect();
  FDeviceRect = QRectF(QPointF(Where.topLeft()) / Ratio - Scene, QSizeF(Where.size()) / Ratio);
  FDeviceNew = true;
}

QSGNode* TPictureItem::updatePaintNode(QSGNode* Old, UpdatePaintNodeData*) {
  if (FDevice.isNull()) {
    delete Old;
    return nullptr;
  }
  auto* Node = static_cast<QSGImageNode*>(Old);
  if (Node == nullptr) {
    Node = window()->createImageNode();
    Node->setOwnsTexture(true);
    Node->setFiltering(QSGTexture::Nearest);
    FDeviceNew = true;
  }
  if (FDeviceNew) {
    Node->setTexture(window()->createTextureFromImage(FDevice));
    FDeviceNew = false;
  }
  Node->setRect(FDeviceRect);
  Node->setSourceRect(QRectF(QPointF(0, 0), FDevice.size()));
  return Node;
}

void TPictureItem::geometryChange(const QRectF& New, const QRectF& Old) {
  QQuickItem::geometryChange(New, Old);
  PictureChanged();
}

void TPictureItem::itemChange(ItemChange Change, const ItemChangeData& Value) {
  switch (Change) {
    case ItemSceneChange:
      // Another window: another ratio, and the colour group follows its activation.
      disconnect(FActivation);
      if (Value.window != nullptr)
        FActivation = connect(Value.window, &QWindow::activeChanged, this,
                              &TPictureItem::PictureChanged);
      PictureChanged();
      break;
    case ItemDevicePixelRatioHasChanged:
      PictureChanged();
      break;
    default:
      break;
  }
  QQuickItem::itemChange(Change, Value);
}

}  // namespace quick
