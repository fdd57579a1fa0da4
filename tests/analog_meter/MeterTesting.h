#pragma once
// Shared pieces of the meter's tests: a meter on the fixed colour scheme, a recorder of the meter's
// events and redraws in the order they happen, and paint messages.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "platform/gdi/Color.h"
#include "tests/ClassicPalette.h"

namespace meter_testing {

using AnalogMeter::TAnalogMeter;

// The meter's layout and picture, behind the control.
inline AnalogMeter::TAnalogMeterPrivate& Private(TAnalogMeter& Meter) {
  return AnalogMeter::TAnalogMeterPrivate::Of(Meter);
}
inline const AnalogMeter::TAnalogMeterPrivate& Private(const TAnalogMeter& Meter) {
  return AnalogMeter::TAnalogMeterPrivate::Of(Meter);
}

// What a meter did, in order: its events by name and "redraw" for each copy to the screen.
class Recorder {
 public:
  enum Handlers : unsigned {
    OnChange = 1,
    OnRiseAboveHigh = 2,
    OnFallBelowHigh = 4,
    OnRiseAboveLow = 8,
    OnFallBelowLow = 16,
    All = 31,
  };

  Recorder(TAnalogMeter& Meter, unsigned Connected = All) : FMeter(Meter) {
    Connect(Connected & OnChange, &TAnalogMeter::onChange, "onChange");
    Connect(Connected & OnRiseAboveHigh, &TAnalogMeter::onRiseAboveHigh, "onRiseAboveHigh");
    Connect(Connected & OnFallBelowHigh, &TAnalogMeter::onFallBelowHigh, "onFallBelowHigh");
    Connect(Connected & OnRiseAboveLow, &TAnalogMeter::onRiseAboveLow, "onRiseAboveLow");
    Connect(Connected & OnFallBelowLow, &TAnalogMeter::onFallBelowLow, "onFallBelowLow");
    // Paint copies the finished image with one block transfer onto the control's canvas.
    FPrevious = Private(Meter).Canvas().OnChange;
    Private(Meter).Canvas().OnChange = [this] {
      Log.push_back("redraw");
      if (OnRedraw) OnRedraw();
      if (FPrevious) FPrevious();
    };
  }
  ~Recorder() {
    for (const auto& Connection : FConnections) QObject::disconnect(Connection);
    Private(FMeter).Canvas().OnChange = FPrevious;
  }

  std::vector<std::string> Log;
  std::function<void()> OnRedraw;

 private:
  void Connect(bool Wanted, void (TAnalogMeter::*Signal)(QObject*), const char* Name) {
    if (!Wanted) return;
    FConnections.push_back(QObject::connect(&FMeter, Signal, [this, Name](QObject* Sender) {
      EXPECT_EQ(Sender, &FMeter) << Name;
      Log.push_back(Name);
    }));
  }

  TAnalogMeter& FMeter;
  std::vector<QMetaObject::Connection> FConnections;
  std::function<void()> FPrevious;
};

// A paint message from the window system, handled at once. The first one shows the meter and waits
// until the window system has put it on screen.
inline void PaintMessage(TAnalogMeter& Meter) {
  if (!Meter.isVisible()) {
    Meter.show();
    QCoreApplication::processEvents();
  }
  Meter.repaint();
}

// The resolved screen colour of a TColor, as pixels read back.
inline gdi::TColor Screen(gdi::TColor Color) { return gdi::ColorToRGB(Color); }

// Every test runs under the classic desktop colours.
class MeterTest : public ::testing::Test {
 private:
  classic_palette::TClassicDesktop FDesktop;
};

}  // namespace meter_testing
