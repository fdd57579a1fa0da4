// The LCD label in Qt's terms: its caption as a QString, its colours as QColor, its size hint.
#include <algorithm>

#include "controls/lcd/LCD_Lab.h"
#include "platform/vcl/SysUtils.h"

namespace LCD_Lab {

QString TLCDLabel::caption() { return vcl::ToQString(Caption()); }
void TLCDLabel::setCaption(const QString& Text) { SetCaption(vcl::FromQString(Text)); }

QColor TLCDLabel::backGround() const { return vcl::ToQColor(BackGround(), SystemColors()); }
void TLCDLabel::setBackGround(const QColor& Value) { SetBackGround(vcl::FromQColor(Value)); }
QColor TLCDLabel::borderColor() const { return vcl::ToQColor(BorderColor(), SystemColors()); }
void TLCDLabel::setBorderColor(const QColor& Value) { SetBorderColor(vcl::FromQColor(Value)); }
QColor TLCDLabel::pixelOn() const { return vcl::ToQColor(PixelOn(), SystemColors()); }
void TLCDLabel::setPixelOn(const QColor& Value) { SetPixelOn(vcl::FromQColor(Value)); }
QColor TLCDLabel::pixelOff() const { return vcl::ToQColor(PixelOff(), SystemColors()); }
void TLCDLabel::setPixelOff(const QColor& Value) { SetPixelOff(vcl::FromQColor(Value)); }

// What SizeToCounts will make of the counts as they are now, whether or not a paint has yet.
QSize TLCDLabel::sizeHint() const {
  const TCellSize Cell = CellSize(DotMatrix(), PixelSize(), PixelSpacing());
  return {std::max(DisplayLength(NoOfChars(), Cell.CharWidth, CharSpacing(), BorderSpace()), 0),
          std::max(DisplayLength(TextLines(), Cell.CharHeight, LineSpacing(), BorderSpace()), 0)};
}

QSize TLCDLabel::minimumSizeHint() const { return sizeHint(); }

}  // namespace LCD_Lab
