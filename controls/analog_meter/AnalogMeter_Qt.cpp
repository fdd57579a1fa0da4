// The analog meter as a Qt widget: its properties as the property system reads and writes them,
// its background colour, and the widget's events handed to the picture machinery.
#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "platform/vcl/SysUtils.h"

namespace AnalogMeter {

// The caption in Windows-1252, the code page of the dial's font: a character outside it becomes
// '?'.
QString TAnalogMeter::CaptionText() const { return vcl::ToQString(Caption()); }
void TAnalogMeter::SetCaptionText(const QString& Text) { SetCaption(vcl::FromQString(Text)); }

void TAnalogMeter::SetHighZoneColorValue(const QVariant& Value) {
  vcl::SetColorProperty(*this, &TAnalogMeter::SetHighZoneColor, Value);
}
void TAnalogMeter::SetLowZoneColorValue(const QVariant& Value) {
  vcl::SetColorProperty(*this, &TAnalogMeter::SetLowZoneColor, Value);
}
void TAnalogMeter::SetOKZoneColorValue(const QVariant& Value) {
  vcl::SetColorProperty(*this, &TAnalogMeter::SetOKZoneColor, Value);
}
void TAnalogMeter::SetTickColorValue(const QVariant& Value) {
  vcl::SetColorProperty(*this, &TAnalogMeter::SetTickColor, Value);
}

std::uint32_t TAnalogMeter::Color() const { return d->FHost.Color(); }
void TAnalogMeter::SetColor(std::uint32_t Value) { d->FHost.SetColor(Value); }
bool TAnalogMeter::ParentColor() const { return d->FHost.ParentColor(); }
void TAnalogMeter::SetParentColor(bool Value) { d->FHost.SetParentColor(Value); }

bool TAnalogMeter::event(QEvent* Event) {
  d->FHost.Event(Event);
  return QWidget::event(Event);
}

void TAnalogMeter::changeEvent(QEvent* Event) {
  d->FHost.ChangeEvent(Event);
  QWidget::changeEvent(Event);
}

void TAnalogMeter::paintEvent(QPaintEvent* Event) { d->FHost.PaintEvent(Event); }

void TAnalogMeter::resizeEvent(QResizeEvent* Event) {
  d->FHost.ResizeEvent();
  QWidget::resizeEvent(Event);
}

}  // namespace AnalogMeter
