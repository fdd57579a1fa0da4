#pragma once
// What lies behind TAnalogMeter: the dial (state, layout, picture) shown through the widget's
// picture machinery, with the widget's signals as the dial's events. Not installed; the control's
// own code and the tests reach it through Of().
#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/Dial.h"
#include "platform/vcl/Controls.h"

namespace AnalogMeter {

class TAnalogMeterPrivate final : public TDial {
 public:
  explicit TAnalogMeterPrivate(TAnalogMeter& Meter) : q(Meter), FHost(Meter, *this) {}

  static TAnalogMeterPrivate& Of(TAnalogMeter& Meter) { return *Meter.d; }
  static const TAnalogMeterPrivate& Of(const TAnalogMeter& Meter) { return *Meter.d; }

  // The control's surface and the canvas onto it (see vcl::TGraphicHost).
  vcl::TGraphicHost& Host() override { return FHost; }
  const vcl::TGraphicHost& Host() const override { return FHost; }

 private:
  bool Assigned(TDialEvent Event) const override;
  void Raise(TDialEvent Event) override;
  void ValueChanged(int32_t Value) override { emit q.valueChanged(Value); }

  TAnalogMeter& q;
  vcl::TGraphicHost FHost;
};

// The picture the meter last put on screen.
inline const gdi::TBitmap& Surface(const TAnalogMeter& Meter) {
  return TAnalogMeterPrivate::Of(Meter).Host().Surface();
}

}  // namespace AnalogMeter
