// The LCD label as a Qt widget: its properties' getters, the property system's view of the caption
// and the colours, its size hint, and the widget's events handed to the picture machinery.
#include <algorithm>

#include "controls/lcd/LCD_Lab.h"
#include "controls/lcd/LCD_Lab_p.h"
#include "platform/vcl/SysUtils.h"

namespace LCD_Lab {

TDotMatrix TLCDLabel::DotMatrix() const { return d->FDotMatrix; }
TPixelSize TLCDLabel::PixelSize() const { return d->FPixelSize; }
int32_t TLCDLabel::PixelSpacing() const { return d->FPixelSpacing; }
TPixelShape TLCDLabel::PixelShape() const { return d->FPixelShape; }
int32_t TLCDLabel::CharSpacing() const { return d->FCharSpacing; }
int32_t TLCDLabel::LineSpacing() const { return d->FLineSpacing; }
int32_t TLCDLabel::BorderSpace() const { return d->FBorderSpace; }
int32_t TLCDLabel::TextLines() const { return d->FTextLines; }
int32_t TLCDLabel::NoOfChars() const { return d->FNoOfChars; }
std::uint32_t TLCDLabel::BackGround() const { return d->FBackGround; }
TMyBorder TLCDLabel::BorderStyle() const { return d->FBorderStyle; }
std::uint32_t TLCDLabel::BorderColor() const { return d->FBorderColor; }
std::uint32_t TLCDLabel::PixelOn() const { return d->FPixelOn; }
std::uint32_t TLCDLabel::PixelOff() const { return d->FPixelOff; }

QString TLCDLabel::CaptionText() { return vcl::ToQString(Caption()); }
void TLCDLabel::SetCaptionText(const QString& Text) { SetCaption(vcl::FromQString(Text)); }

void TLCDLabel::SetBackGroundValue(const QVariant& Value) {
  vcl::SetColorProperty(*this, &TLCDLabel::SetBackGround, Value);
}
void TLCDLabel::SetBorderColorValue(const QVariant& Value) {
  vcl::SetColorProperty(*this, &TLCDLabel::SetBorderColor, Value);
}
void TLCDLabel::SetPixelOnValue(const QVariant& Value) {
  vcl::SetColorProperty(*this, &TLCDLabel::SetPixelOn, Value);
}
void TLCDLabel::SetPixelOffValue(const QVariant& Value) {
  vcl::SetColorProperty(*this, &TLCDLabel::SetPixelOff, Value);
}

// What SizeToCounts will make of the counts as they are now, whether or not a paint has yet.
QSize TLCDLabel::sizeHint() const {
  const TCellSize Cell = CellSize(DotMatrix(), PixelSize(), PixelSpacing());
  return {std::max(DisplayLength(NoOfChars(), Cell.CharWidth, CharSpacing(), BorderSpace()), 0),
          std::max(DisplayLength(TextLines(), Cell.CharHeight, LineSpacing(), BorderSpace()), 0)};
}

QSize TLCDLabel::minimumSizeHint() const { return sizeHint(); }

bool TLCDLabel::event(QEvent* Event) {
  d->FHost.Event(Event);
  return QWidget::event(Event);
}

void TLCDLabel::changeEvent(QEvent* Event) {
  d->FHost.ChangeEvent(Event);
  QWidget::changeEvent(Event);
}

void TLCDLabel::paintEvent(QPaintEvent* Event) { d->FHost.PaintEvent(Event); }

void TLCDLabel::resizeEvent(QResizeEvent* Event) {
  d->FHost.ResizeEvent();
  QWidget::resizeEvent(Event);
}

}  // namespace LCD_Lab
