// The LCD label as a Qt widget: the display's properties as the widget's, the property system's
// view of the caption and the colours, refusals as message boxes, its size hint, and the widget's
// events handed to the picture machinery.
#include <algorithm>

#include "controls/lcd/LCD_Lab.h"
#include "controls/lcd/LCD_Lab_p.h"
#include "platform/vcl/Accessibility.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"

namespace LCD_Lab {

TLCDLabel::TLCDLabel(QWidget* Owner)
    : QWidget(Owner), d(std::make_unique<TLCDLabelPrivate>(*this)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  d->UpdatePixelShade();
  d->SizeToCounts();
}

TLCDLabel::~TLCDLabel() = default;

void TLCDLabelPrivate::Refuse(const char* Message) {
  vcl::MessageDlg(Message, vcl::mtError, vcl::Buttons({vcl::mbOK}), 0);
}

void TLCDLabelPrivate::CaptionChanged() { vcl::accessibility::CaptionChanged(&q); }

std::string TLCDLabel::Caption() { return d->Caption(); }
void TLCDLabel::SetCaption(const std::string& Value) { d->SetCaption(Value); }
void TLCDLabel::SetDotMatrix(TDotMatrix Value) { d->SetDotMatrix(Value); }
void TLCDLabel::SetPixelSize(TPixelSize Value) { d->SetPixelSize(Value); }
void TLCDLabel::SetPixelSpacing(int32_t Value) { d->SetPixelSpacing(Value); }
void TLCDLabel::SetPixelShape(TPixelShape Value) { d->SetPixelShape(Value); }
void TLCDLabel::SetCharSpacing(int32_t Value) { d->SetCharSpacing(Value); }
void TLCDLabel::SetLineSpacing(int32_t Value) { d->SetLineSpacing(Value); }
void TLCDLabel::SetBorderSpace(int32_t Value) { d->SetBorderSpace(Value); }
void TLCDLabel::SetTextLines(int32_t Value) { d->SetTextLines(Value); }
void TLCDLabel::SetNoOfChars(int32_t Value) { d->SetNoOfChars(Value); }
void TLCDLabel::SetBackGround(std::uint32_t Value) { d->SetBackGround(Value); }
void TLCDLabel::SetBorderStyle(TMyBorder Value) { d->SetBorderStyle(Value); }
void TLCDLabel::SetBorderColor(std::uint32_t Value) { d->SetBorderColor(Value); }
void TLCDLabel::SetPixelOn(std::uint32_t Value) { d->SetPixelOn(Value); }
void TLCDLabel::SetPixelOff(std::uint32_t Value) { d->SetPixelOff(Value); }
void TLCDLabel::Paint() { d->TDisplay::Paint(); }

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

QSize TLCDLabel::sizeHint() const { return {d->NaturalWidth(), d->NaturalHeight()}; }

QSize TLCDLabel::minimumSizeHint() const { return sizeHint(); }

bool TLCDLabel::event(QEvent* Event) {
  d->Host().Event(Event);
  return QWidget::event(Event);
}

void TLCDLabel::changeEvent(QEvent* Event) {
  d->Host().ChangeEvent(Event);
  QWidget::changeEvent(Event);
}

void TLCDLabel::paintEvent(QPaintEvent* Event) { d->Host().PaintEvent(Event); }

void TLCDLabel::resizeEvent(QResizeEvent* Event) {
  d->Host().ResizeEvent();
  QWidget::resizeEvent(Event);
}

}  // namespace LCD_Lab
