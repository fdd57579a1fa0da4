#pragma once
// Tests install a back end of their own for Port and leave the unit as they found it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sensor/Converter.h"
#include "sensor/PortAccess.h"
#include "tests/sensor/RecordingPort.h"
#include "sensor/max186.h"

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

class PortFixture : public testing::Test {
 protected:
  PortFixture()
      : FSavedBase(max186::BaseAddress),
        FSavedWait(max186::ConversionWait()),
        FSavedHook(max186::SetProblemHook(
            [this](const std::string& Message) { Problems.push_back(Message); })) {}
  ~PortFixture() override {
    RestorePort();
    if (FSavedConverter) max186::SetConverter(std::move(FSavedConverter));
    max186::SetProblemHook(std::move(FSavedHook));
    max186::SetBaseAddress(FSavedBase);
    max186::SetConversionWait(FSavedWait);
  }

  // Makes a back end for Port from Arguments and returns it, owned by the unit.
  template <class T, class... TArguments>
  T& Install(TArguments&&... Arguments) {
    auto Owned = std::make_unique<T>(std::forward<TArguments>(Arguments)...);
    T& Installed = *Owned;
    std::unique_ptr<max186::TPortAccess> Previous = max186::SetPortAccess(std::move(Owned));
    if (!FInstalled) FSavedAccess = std::move(Previous);
    FInstalled = true;
    return Installed;
  }

  // Makes Converter the one measurements read, until the test ends.
  template <class T, class... TArguments>
  T& InstallConverter(TArguments&&... Arguments) {
    auto Owned = std::make_unique<T>(std::forward<TArguments>(Arguments)...);
    T& Installed = *Owned;
    std::unique_ptr<max186::TConverter> Previous = max186::SetConverter(std::move(Owned));
    if (!FSavedConverter) FSavedConverter = std::move(Previous);
    return Installed;
  }

  // Puts back the back end found; a fixture whose members the installed one uses calls it first.
  void RestorePort() {
    if (FInstalled) max186::SetPortAccess(std::move(FSavedAccess));
    FInstalled = false;
  }

  static uint16_t Read(uint8_t Channel) {
    uint16_t Sample = 0xBEEF;
    max186::ReadMAX186(Channel, Sample);
    return Sample;
  }

  std::vector<std::string> Problems;  // what the unit reported, in order

 private:
  uint16_t FSavedBase;
  uint32_t FSavedWait;
  max186::TProblemHook FSavedHook;
  std::unique_ptr<max186::TPortAccess> FSavedAccess;
  std::unique_ptr<max186::TConverter> FSavedConverter;
  bool FInstalled = false;
};
