// The analog meter in Qt's terms: its caption as a QString, its colours as QColor.
#include "controls/analog_meter/AnalogMeter.h"
#include "platform/vcl/SysUtils.h"

namespace AnalogMeter {

QString TAnalogMeter::caption() const { return vcl::ToQString(Caption()); }
void TAnalogMeter::setCaption(const QString& Text) { SetCaption(vcl::FromQString(Text)); }

QColor TAnalogMeter::highZoneColor() const {
  return vcl::ToQColor(HighZoneColor(), SystemColors());
}
void TAnalogMeter::setHighZoneColor(const QColor& Value) {
  SetHighZoneColor(vcl::FromQColor(Value));
}
QColor TAnalogMeter::lowZoneColor() const { return vcl::ToQColor(LowZoneColor(), SystemColors()); }
void TAnalogMeter::setLowZoneColor(const QColor& Value) { SetLowZoneColor(vcl::FromQColor(Value)); }
QColor TAnalogMeter::okZoneColor() const { return vcl::ToQColor(OKZoneColor(), SystemColors()); }
void TAnalogMeter::setOKZoneColor(const QColor& Value) { SetOKZoneColor(vcl::FromQColor(Value)); }
QColor TAnalogMeter::tickColor() const { return vcl::ToQColor(TickColor(), SystemColors()); }
void TAnalogMeter::setTickColor(const QColor& Value) { SetTickColor(vcl::FromQColor(Value)); }

}  // namespace AnalogMeter
