#pragma once
// Tests install back ends of their own in the default station and leave it as a program starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sensor/Converter.h"
#include "sensor/PortAccess.h"
#include "sensor/Station.h"
#include "sensor/max186.h"
#include "tests/sensor/RecordingPort.h"

namespace max186 {
// "W $378=FF", "R $379=7F", "pause 10 us" in failure messages.
inline void PrintTo(const TPortEvent& Event, std::ostream* Out) {
  char Text[32];
  if (Event.Kind == TPortEvent::Pause) {
    std::snprintf(Text, sizeof Text, "pause %u us", Event.Microseconds);
  } else {
    std::snprintf(Text, sizeof Text, "%c $%03X=%02X", Event.Kind == TPortEvent::Write ? 'W' : 'R',
                  Event.Address, Event.Value);
  }
  *Out << Text;
}
}  // namespace max186

// The default station, which the windows and Port, BaseAddress and ReadMAX186 reach, starts each
// test as a program starts (nothing connected, the parallel converter, no pause, $378) with its
// problems collected, and is put back so after it.
class PortFixture : public testing::Test {
 protected:
  PortFixture() {
    Restart();
    Station.Problems().SetHook([this](const std::string& Message) { Problems.push_back(Message); });
  }
  ~PortFixture() override { Restart(); }

  // Makes a back end for the station's port from Arguments and returns it, owned by the station.
  template <class T, class... TArguments>
  T& Install(TArguments&&... Arguments) {
    auto Owned = std::make_unique<T>(std::forward<TArguments>(Arguments)...);
    T& Installed = *Owned;
    Station.SetAccess(std::move(Owned));
    return Installed;
  }

  // Makes Converter the one the station's measurements read, until the test ends.
  template <class T, class... TArguments>
  T& InstallConverter(TArguments&&... Arguments) {
    auto Owned = std::make_unique<T>(std::forward<TArguments>(Arguments)...);
    T& Installed = *Owned;
    Station.SetConverter(std::move(Owned));
    return Installed;
  }

  // Disconnects the back end and the converter; a fixture whose members the installed ones use
  // calls it first.
  void RestorePort() {
    Station.SetAccess(nullptr);
    Station.SetConverter(nullptr);
  }

  static uint16_t Read(uint8_t Channel) {
    uint16_t Sample = 0xBEEF;
    max186::ReadMAX186(Channel, Sample);
    return Sample;
  }

  max186::TStation& Station = max186::DefaultStation();
  std::vector<std::string> Problems;  // what the station reported, in order

 private:
  void Restart() {
    RestorePort();
    Station.SetConversionWait(0);
    Station.SetBase(max186::TStation::DefaultBase);
    Station.Problems() = max186::TProblems();
  }
};
