#pragma once
// The demonstration window on a sensor whose two samples the test chooses: a simulated MAX186
// behind the port at $378, with channel 1 and channel 2 held at the voltages of those samples. The
// window reads them through ReadMAX186 as it reads the real converter.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdint>
#include <memory>
#include <vector>

#include "demo/display.h"
#include "platform/vcl/SysUtils.h"
#include "sensor/Max186Chip.h"
#include "sensor/SimulatedPort.h"
#include "tests/sensor/PortFixture.h"

namespace demo_testing {

class DemoWindow : public PortFixture {
 protected:
  DemoWindow() : FSavedSeparator(vcl::DecimalSeparator()) {
    vcl::SetDecimalSeparator('.');
    Install<max186::TSimulatedPort>([this](int Channel, int64_t) -> int32_t {
      Conversions.push_back(Channel);
      // A sample of N lies between N and N + 1 millivolts.
      const uint16_t Sample = Channel == 1 ? S1 : Channel == 2 ? S2 : 0;
      return Sample * 1000 + 500;
    });
    Form = std::make_unique<display::TForm1>();
    Form->show();
    QCoreApplication::processEvents();
  }

  ~DemoWindow() override {
    Form.reset();
    RestorePort();  // the simulated inputs read this fixture's members
    vcl::SetDecimalSeparator(FSavedSeparator);
  }

  // One measurement cycle on the samples S1 (channel 1) and S2 (channel 2).
  void Measure(uint16_t Channel1, uint16_t Channel2) {
    S1 = Channel1;
    S2 = Channel2;
    Form->TavrinTest();
  }

  AnalogMeter::TAnalogMeter& Meter() { return *Form->AnalogMeter1; }
  LCD_Lab::TLCDLabel& Display() { return *Form->LCDLabel1; }

  uint16_t S1 = 0;
  uint16_t S2 = 0;
  std::vector<int> Conversions;  // the channels converted, in order
  std::unique_ptr<display::TForm1> Form;

 private:
  char FSavedSeparator;
};

}  // namespace demo_testing
