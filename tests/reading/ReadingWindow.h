#pragma once
// The reading window on a sensor whose two samples the test chooses.
#include <cstdint>
#include <string>

#include "reading/simple_display.h"
#include "tests/WindowFixture.h"

namespace reading_testing {

class ReadingWindow : public WindowFixture<simple_display::TForm1> {
 protected:
  // One measurement cycle on the samples S1 (channel 1) and S2 (channel 2); returns the angle's
  // text.
  std::string Measure(uint16_t Channel1, uint16_t Channel2) {
    Cycle(Channel1, Channel2);
    return Form->ValueLabel->Caption();
  }
};

}  // namespace reading_testing
