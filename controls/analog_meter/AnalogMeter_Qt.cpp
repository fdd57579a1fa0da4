// The analog meter as a Qt widget: the dial's properties as the widget's, the property system's
// view of them, its background colour, its signals as the dial's events, and the widget's events
// handed to the picture machinery.
#include <QMetaMethod>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "platform/vcl/SysUtils.h"

namespace AnalogMeter {

// The initializer list creates the dial state, so d exists in the body; SetBounds then gives a new
// meter its NewWidth by NewHeight size, the same size sizeHint reports.
TAnalogMeter::TAnalogMeter(QWidget* Owner)
    : QWidget(Owner), d(std::make_unique<TAnalogMeterPrivate>(*this)) {
  d->Host().SetBounds(0, 0, NewWidth, NewHeight);
}

// Defaulted here rather than in the header, where TAnalogMeterPrivate is only declared, so that
// unique_ptr can delete a complete type.
TAnalogMeter::~TAnalogMeter() = default;

// Tells whether any receiver is connected to the signal that stands for Event, so the dial can
// skip raising an event nobody hears (HandlePaintMessage checks Resize this way).
bool TAnalogMeterPrivate::Assigned(TDialEvent Event) const {
  // An immediately invoked lambda yields a pointer to the signal; every case has the same
  // member-pointer type, so one return type is deduced for all of them.
  const auto Signal = [Event] {
    switch (Event) {
      case TDialEvent::Resize: return &TAnalogMeter::onResize;
      case TDialEvent::Change: return &TAnalogMeter::onChange;
      case TDialEvent::RiseAboveHigh: return &TAnalogMeter::onRiseAboveHigh;
      case TDialEvent::FallBelowHigh: return &TAnalogMeter::onFallBelowHigh;
      case TDialEvent::RiseAboveLow: return &TAnalogMeter::onRiseAboveLow;
      case TDialEvent::FallBelowLow: return &TAnalogMeter::onFallBelowLow;
    }
    // Reached only for a value outside the enum, which is then checked as onChange.
    return &TAnalogMeter::onChange;
  }();
  return q.isSignalConnected(QMetaMethod::fromSignal(Signal));
}

// Emits the signal that matches Event, with the widget itself as Sender; a value outside the enum
// emits nothing.
void TAnalogMeterPrivate::Raise(TDialEvent Event) {
  switch (Event) {
    case TDialEvent::Resize: emit q.onResize(&q); break;
    case TDialEvent::Change: emit q.onChange(&q); break;
    case TDialEvent::RiseAboveHigh: emit q.onRiseAboveHigh(&q); break;
    case TDialEvent::FallBelowHigh: emit q.onFallBelowHigh(&q); break;
    case TDialEvent::RiseAboveLow: emit q.onRiseAboveLow(&q); break;
    case TDialEvent::FallBelowLow: emit q.onFallBelowLow(&q); break;
  }
}

// Each accessor below forwards to d, whose setters do the clamping, the redraw and the zone
// events.
const std::string& TAnalogMeter::Caption() const { return d->Caption(); }
void TAnalogMeter::SetCaption(const std::string& Value) { d->SetCaption(Value); }
int32_t TAnalogMeter::Min() const { return d->Min(); }
void TAnalogMeter::SetMin(int32_t Value) { d->SetMin(Value); }
int32_t TAnalogMeter::Max() const { return d->Max(); }
void TAnalogMeter::SetMax(int32_t Value) { d->SetMax(Value); }
int32_t TAnalogMeter::Value() const { return d->Value(); }
void TAnalogMeter::SetValue(int32_t Value) { d->SetValue(Value); }
int32_t TAnalogMeter::AngularRange() const { return d->AngularRange(); }
void TAnalogMeter::SetAngularRange(int32_t Value) { d->SetAngularRange(Value); }
int32_t TAnalogMeter::TickCount() const { return d->TickCount(); }
void TAnalogMeter::SetTickCount(int32_t Value) { d->SetTickCount(Value); }
uint8_t TAnalogMeter::LowZone() const { return d->LowZone(); }
void TAnalogMeter::SetLowZone(uint8_t Value) { d->SetLowZone(Value); }
uint8_t TAnalogMeter::HighZone() const { return d->HighZone(); }
void TAnalogMeter::SetHighZone(uint8_t Value) { d->SetHighZone(Value); }
bool TAnalogMeter::ShowValue() const { return d->ShowValue(); }
void TAnalogMeter::SetShowValue(bool Value) { d->SetShowValue(Value); }
std::uint32_t TAnalogMeter::HighZoneColor() const { return d->HighZoneColor(); }
void TAnalogMeter::SetHighZoneColor(std::uint32_t Value) { d->SetHighZoneColor(Value); }
std::uint32_t TAnalogMeter::LowZoneColor() const { return d->LowZoneColor(); }
void TAnalogMeter::SetLowZoneColor(std::uint32_t Value) { d->SetLowZoneColor(Value); }
std::uint32_t TAnalogMeter::OKZoneColor() const { return d->OKZoneColor(); }
void TAnalogMeter::SetOKZoneColor(std::uint32_t Value) { d->SetOKZoneColor(Value); }
std::uint32_t TAnalogMeter::TickColor() const { return d->TickColor(); }
void TAnalogMeter::SetTickColor(std::uint32_t Value) { d->SetTickColor(Value); }
bool TAnalogMeter::ShowTicks() const { return d->ShowTicks(); }
void TAnalogMeter::SetShowTicks(bool Value) { d->SetShowTicks(Value); }
bool TAnalogMeter::ShowFrame() const { return d->ShowFrame(); }
void TAnalogMeter::SetShowFrame(bool Value) { d->SetShowFrame(Value); }
bool TAnalogMeter::EnableZoneEvents() const { return d->EnableZoneEvents(); }
void TAnalogMeter::SetEnableZoneEvents(bool Value) { d->SetEnableZoneEvents(Value); }
float TAnalogMeter::LowThreshold() const { return d->LowThreshold(); }
float TAnalogMeter::HighThreshold() const { return d->HighThreshold(); }
void TAnalogMeter::Paint() { d->Paint(); }

// The caption in Windows-1252, the code page of the dial's font: a character outside it becomes
// '?'.
QString TAnalogMeter::CaptionText() const { return vcl::ToQString(Caption()); }
// The text is converted to Windows-1252 and SetCaption trims it, so reading the property back can
// differ from what was written: " mV " reads as "mV".
void TAnalogMeter::SetCaptionText(const QString& Text) { SetCaption(vcl::FromQString(Text)); }

// SetColorProperty accepts a colour number or a QColor, as the header describes, and passes the
// resulting number to the given setter.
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

// The background colour and ParentColor are kept by the host rather than by the dial state, and
// FaceKey reads them through Host().
std::uint32_t TAnalogMeter::Color() const { return d->Host().Color(); }
void TAnalogMeter::SetColor(std::uint32_t Value) { d->Host().SetColor(Value); }
bool TAnalogMeter::ParentColor() const { return d->Host().ParentColor(); }
void TAnalogMeter::SetParentColor(bool Value) { d->Host().SetParentColor(Value); }

// The minimum hint matches the 52 by 37 that HandlePaintMessage enforces, so a layout never asks
// for less than a paint leaves.
QSize TAnalogMeter::sizeHint() const { return {NewWidth, NewHeight}; }
QSize TAnalogMeter::minimumSizeHint() const { return {MinimumWidth, MinimumHeight}; }

// The host sees every event before QWidget handles it; the result returned is the base class's.
bool TAnalogMeter::event(QEvent* Event) {
  d->Host().Event(Event);
  return QWidget::event(Event);
}

// Palette, font and similar changes reach the host first, then the base class.
void TAnalogMeter::changeEvent(QEvent* Event) {
  d->Host().ChangeEvent(Event);
  QWidget::changeEvent(Event);
}

// QWidget::paintEvent is not called: the host does all of the painting.
void TAnalogMeter::paintEvent(QPaintEvent* Event) { d->Host().PaintEvent(Event); }

// The host is told of the new size before QWidget's own resize handling.
void TAnalogMeter::resizeEvent(QResizeEvent* Event) {
  d->Host().ResizeEvent();
  QWidget::resizeEvent(Event);
}

}  // namespace AnalogMeter
