#include "reading/simple_display.h"

#include "platform/vcl/SysUtils.h"

namespace simple_display {

// The form's place on the screen and its outer size with the classic frame, caption and menu bar.
TForm1::TForm1(QWidget* Parent) : TSensorForm(Parent, {312, 223, 150, 126}) { FormCreate(this); }

void TForm1::TavrinTest() {
  const max186::TReading Reading = Readings.Take(FTravel);
  // Channel 1 carries the full travel: without it there is nothing to measure against.
  if (Reading.S1 == 0) return;
  // Travel x S2 / S1 in degrees: the 32-bit product FTravel x S2 over S1 x 10, divided in extended
  // precision.
  ValueLabel->SetCaption(vcl::Format("%5.1f", *Reading.Angle) + '\xB0');
}

void TForm1::SelectModel(const max186::TSensorModel& Model) {
  FTravel = Model.TravelTenths;
  AngleLabel->SetCaption(Model.TravelText);
}

}  // namespace simple_display
