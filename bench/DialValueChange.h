#pragma once
// A shown value change of the demonstration's 130 x 130 dial, as the benchmarks compare it: the
// widget's Value written, then repaint(), one value after the other.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdint>

#include "controls/analog_meter/AnalogMeter.h"

namespace bench {

inline constexpr int32_t kDialSide = 130;

inline void DialValueChanges(benchmark::State& State) {
  AnalogMeter::TAnalogMeter Meter;
  Meter.setGeometry(0, 0, kDialSide, kDialSide);
  Meter.SetAngularRange(345);
  Meter.SetMax(3450);
  Meter.SetCaption("345\xB0");
  Meter.show();
  QCoreApplication::processEvents();
  int32_t Value = 1724;
  for (auto _ : State) {
    Value ^= 1;
    Meter.SetValue(Value);
    Meter.repaint();
  }
}

}  // namespace bench
