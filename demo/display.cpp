#include "demo/display.h"

#include <cmath>

#include "platform/vcl/SysUtils.h"
#include "sensor/Record.h"

namespace display {

namespace {

// A scale of 180 degrees or less leaves the lower part of the dial empty: the dial is flattened.
constexpr int32_t FlatTravel = 180;

}  // namespace

// The form's place on the screen and its outer size with the classic frame, caption and menu bar.
TForm1::TForm1(QWidget* Parent) : TSensorForm(Parent, {312, 223, 154, 235}) { FormCreate(this); }

void TForm1::TavrinTest() {
  // The single thread cannot change Max during the cycle: the record's travel serves both results.
  const max186::TReading Reading = Readings.Take(AnalogMeter1->Max());
  // Channel 1 carries the full travel: without it there is nothing to measure against.
  if (Reading.S1 == 0) return;
  const int32_t P = max186::TravelTimesSample(Reading.Travel, Reading.S2);
  // The needle in tenths of a degree, truncated; the dial holds it within its scale.
  AnalogMeter1->SetValue(
      static_cast<int32_t>(std::trunc(static_cast<long double>(P) / Reading.S1)));
  // The display in degrees, Max x S2 / (S1 x 10): the record's angle, rounded by the format and
  // not limited.
  LCDLabel1->SetCaption(vcl::Format("%5.1f", *Reading.Angle));
}

void TForm1::SelectModel(const max186::TSensorModel& Model) {
  AnalogMeter1->SetAngularRange(Model.Travel);
  AnalogMeter1->SetMax(Model.TravelTenths);
  AnalogMeter1->SetCaption(Model.TravelText);
  const int32_t Width = AnalogMeter1->width();
  AnalogMeter1->resize(Width, Model.Travel <= FlatTravel ? FlatDialHeight(Width) : Width);
}

void TForm1::MarkStale(bool Stale) { FStale.Mark(Stale); }

}  // namespace display
