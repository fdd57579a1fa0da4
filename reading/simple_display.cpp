#include "reading/simple_display.h"

#include "platform/vcl/SysUtils.h"
#include "sensor/Measurement.h"

namespace simple_display {

// The form's place on the screen and its outer size with the classic frame, caption and menu bar.
TForm1::TForm1(QWidget* Parent) : TSensorForm(Parent, {312, 223, 150, 126}) { FormCreate(this); }

void TForm1::TavrinTest() {
  const auto [S1, S2] = max186::ReadSamples();
  // Channel 1 carries the full travel: without it there is nothing to measure against.
  if (S1 == 0) return;
  // Both fit 32 bits: at most 3600 x 4095 and 4095 x 10.
  const int32_t Numerator = int32_t{FTravel} * S2;
  const int32_t Denominator = int32_t{S1} * 10;
  const long double Angle = static_cast<long double>(Numerator) / Denominator;
  ValueLabel->SetCaption(vcl::Format("%5.1f", Angle) + '\xB0');
}

void TForm1::SelectModel(const max186::TSensorModel& Model) {
  FTravel = Model.TravelTenths;
  AngleLabel->SetCaption(Model.TravelText);
}

}  // namespace simple_display
