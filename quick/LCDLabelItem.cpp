/*
 * Puts the LCD display code on a Qt Quick item. Each QML setter runs the display's own setter
 * inside Announced. Announced takes a snapshot of every reported property before and after the
 * call, emits the change signals for those that differ, and then resets the implicit size.
 * Painting goes through FHost. In the polish phase PreparePicture lets the host run the paint
 * message, where the counts may follow the item's size, and then announces what that paint
 * changed. Size changes reach the host through geometryChange.
 */
#include "quick/LCDLabelItem.h"

#include <QtQml/qqmlinfo.h>

#include "platform/vcl/SysUtils.h"

namespace quick {

// FHost takes the item twice: once as the picture item whose size it reads and sets, and once as
// the paint handler that the display's paint runs through.
TLCDLabelItem::TLCDLabelItem(QQuickItem* Parent) : TPictureItem(Parent), FHost(*this, *this) {
  UpdatePixelShade();
  SizeToCounts();
  // QML sees the grid's size from the default properties before any property is set.
  NaturalSizeChanged();
}

void TLCDLabelItem::componentComplete() {
  TPictureItem::componentComplete();
  // The accessible name follows the caption property unless the QML names the item itself.
  BeAccessible(QAccessible::StaticText, "caption");
  // The first polish after completion paints with every property that QML has set.
  FHost.Invalidate();
}

void TLCDLabelItem::geometryChange(const QRectF& New, const QRectF& Old) {
  TPictureItem::geometryChange(New, Old);
  // A move only shifts the picture on the device, which the base class handles; only a new size is
  // a paint request.
  if (New.size() != Old.size()) FHost.Resized();
}

// The paint settles the counts to the size given: they are announced.
const gdi::TBitmap& TLCDLabelItem::PreparePicture() {
  // The snapshot is taken before the host paints, so counts that the paint fits to the item's size
  // are announced too.
  const TState Before = State();
  const gdi::TBitmap& Picture = FHost.Prepare();
  Announce(Before);
  return Picture;
}

void TLCDLabelItem::PaintControl() {
  // A paint before completion could fit the counts to properties that are only partly set.
  if (isComponentComplete())
    Paint();
  else
    FHost.Invalidate();
}

// The message is reported as a QML warning that names this item.
void TLCDLabelItem::Refuse(const char* Message) { qmlWarning(this) << Message; }

void TLCDLabelItem::NaturalSizeChanged() { setImplicitSize(NaturalWidth(), NaturalHeight()); }

TLCDLabelItem::TState TLCDLabelItem::State() const {
  return {FDotMatrix,  FPixelSize,  FPixelShape, FPixelSpacing, FCharSpacing,
          FLineSpacing, FBorderSpace, FTextLines, FNoOfChars,    FBackGround,
          FBorderColor, FPixelOn,    FPixelOff,  FBorderStyle};
}

void TLCDLabelItem::Announce(const TState& Before) {
  const TState After = State();
  // A setter the display refuses, or a value equal to the old one, leaves After equal to Before,
  // so no signal is emitted.
  if (After.DotMatrix != Before.DotMatrix) emit dotMatrixChanged();
  if (After.PixelSize != Before.PixelSize) emit pixelSizeChanged();
  if (After.PixelShape != Before.PixelShape) emit pixelShapeChanged();
  if (After.PixelSpacing != Before.PixelSpacing) emit pixelSpacingChanged();
  if (After.CharSpacing != Before.CharSpacing) emit charSpacingChanged();
  if (After.LineSpacing != Before.LineSpacing) emit lineSpacingChanged();
  if (After.BorderSpace != Before.BorderSpace) emit borderSpaceChanged();
  if (After.TextLines != Before.TextLines) emit textLinesChanged();
  if (After.NoOfChars != Before.NoOfChars) emit noOfCharsChanged();
  if (After.BackGround != Before.BackGround) emit backGroundChanged();
  if (After.BorderColor != Before.BorderColor) emit borderColorChanged();
  if (After.PixelOn != Before.PixelOn) emit pixelOnChanged();
  if (After.PixelOff != Before.PixelOff) emit pixelOffChanged();
  if (After.BorderStyle != Before.BorderStyle) emit borderStyleChanged();
  // The grid the properties give is the item's implicit size, whether or not it is painted yet.
  NaturalSizeChanged();
}

// The caption in Windows-1252: a character outside it becomes '?'.
QString TLCDLabelItem::caption() const {
  // The caption is cut to MaxCaptionLength before conversion, so a longer stored text reads back
  // shortened.
  return vcl::ToQString(std::string(FText.substr(0, LCD_Lab::MaxCaptionLength)));
}
void TLCDLabelItem::setCaption(const QString& Value) {
  // The caption is not in TState; its signal comes from the display through CaptionChanged.
  Announced([&] { SetCaption(vcl::FromQString(Value)); });
}

void TLCDLabelItem::setDotMatrix(LCD_Lab::TDotMatrix Value) {
  Announced([&] { SetDotMatrix(Value); });
}
void TLCDLabelItem::setPixelSize(LCD_Lab::TPixelSize Value) {
  Announced([&] { SetPixelSize(Value); });
}
void TLCDLabelItem::setPixelSpacing(int Value) { Announced([&] { SetPixelSpacing(Value); }); }
void TLCDLabelItem::setPixelShape(LCD_Lab::TPixelShape Value) {
  Announced([&] { SetPixelShape(Value); });
}
void TLCDLabelItem::setCharSpacing(int Value) { Announced([&] { SetCharSpacing(Value); }); }
void TLCDLabelItem::setLineSpacing(int Value) { Announced([&] { SetLineSpacing(Value); }); }
void TLCDLabelItem::setBorderSpace(int Value) { Announced([&] { SetBorderSpace(Value); }); }
void TLCDLabelItem::setTextLines(int Value) { Announced([&] { SetTextLines(Value); }); }
void TLCDLabelItem::setNoOfChars(int Value) { Announced([&] { SetNoOfChars(Value); }); }
void TLCDLabelItem::setBorderStyle(LCD_Lab::TMyBorder Value) {
  Announced([&] { SetBorderStyle(Value); });
}

// An invalid colour is ignored.
void TLCDLabelItem::setBackGround(const QColor& Value) {
  // Nothing is set and no signal is emitted.
  if (Value.isValid()) Announced([&] { SetBackGround(vcl::FromQColor(Value)); });
}
void TLCDLabelItem::setBorderColor(const QColor& Value) {
  if (Value.isValid()) Announced([&] { SetBorderColor(vcl::FromQColor(Value)); });
}
void TLCDLabelItem::setPixelOn(const QColor& Value) {
  if (Value.isValid()) Announced([&] { SetPixelOn(vcl::FromQColor(Value)); });
}
void TLCDLabelItem::setPixelOff(const QColor& Value) {
  if (Value.isValid()) Announced([&] { SetPixelOff(vcl::FromQColor(Value)); });
}

}  // namespace quick
