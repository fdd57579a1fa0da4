#pragma once
// One measurement of the sensor: the two conversions every cycle makes.
#include <cstdint>

namespace max186 {

struct TSamples {
  uint16_t S1 = 0;  // channel 1: the potentiometer's supply, which stands for the full travel
  uint16_t S2 = 0;  // channel 2: its wiper, the present position
  bool operator==(const TSamples&) const = default;
};

class TStation;

// Channel 1, then channel 2, always in this order, on Station's converter (sensor/Converter.h): on
// the parallel port, ReadMAX186 for each.
TSamples ReadSamples(TStation& Station);

}  // namespace max186
