#pragma once
// The demonstration window on a sensor whose two samples the test chooses.
#include <cstdint>

#include "controls/analog_meter/AnalogMeter_p.h"
#include "controls/lcd/LCD_Lab_p.h"
#include "demo/display.h"
#include "tests/WindowFixture.h"

namespace demo_testing {

class DemoWindow : public WindowFixture<display::TForm1> {
 protected:
  // One measurement cycle on the samples S1 (channel 1) and S2 (channel 2).
  void Measure(uint16_t Channel1, uint16_t Channel2) { Cycle(Channel1, Channel2); }

  AnalogMeter::TAnalogMeter& Meter() { return *Form->AnalogMeter1; }
  LCD_Lab::TLCDLabel& Display() { return *Form->LCDLabel1; }
};

}  // namespace demo_testing
