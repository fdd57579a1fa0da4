// Stations: each holds one sensor's whole state, so that two in one process read two sensors.
#include "sensor/Station.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sensor/DirectIo.h"
#include "sensor/Measurement.h"
#include "sensor/Record.h"
#include "sensor/SimulatedPort.h"
#include "sensor/SimulatedSpi.h"
#include "sensor/Spidev.h"
#include "sensor/max186.h"
#include "tests/sensor/ScriptedSystem.h"

namespace {

using max186::TStation;

// Puts a simulated sensor whose wiper stands at Position percent on Station.
using TWiring = std::function<void(TStation& Station, double Position)>;

void OnItsParallelPort(TStation& Station, double Position) {
  // The simulated port is built at the station's own base, so it answers only at that address.
  Station.SetAccess(std::make_unique<max186::TSimulatedPort>(max186::PotentiometerInputs(Position),
                                                             0, Station.Base()));
}

// Each on a SPI device of its own, named after the station's port so that the two differ.
void OnItsSpiDevice(TStation& Station, double Position) {
  const std::string Device = "/dev/spidev0." + std::to_string(Station.Base() & 0xF);
  // The converter owns its simulated device and reports to its station's own problem list.
  Station.SetConverter(std::make_unique<max186::TSpidevConverter>(
      std::make_unique<max186::TSimulatedSpidev>(Device, max186::PotentiometerInputs(Position)),
      Device, max186::DefaultSpiSpeed, Station.Problems()));
}

TEST(Stations, TwoSensorsReadIndependentlyWithTheirCyclesInterleaved) {
  for (const TWiring& Wire : {TWiring(OnItsParallelPort), TWiring(OnItsSpiDevice)}) {
    // Both the first station and the second exist at once, at $378 and $278, and both are wired
    // the same way.
    TStation First(0x378), Second(0x278);
    Wire(First, 25.0);
    Wire(Second, 75.0);
    max186::TManualClock Clock;
    // Both readings share one manual clock, and their Take calls alternate within each cycle.
    max186::TReadings FirstReadings(First, Clock), SecondReadings(Second, Clock);
    for (int Cycle = 0; Cycle < 3; ++Cycle) {
      const max186::TReading A = FirstReadings.Take(3450);
      const max186::TReading B = SecondReadings.Take(900);
      // S1 is the full 4000 and S2 the wiper: 25 % gives 1000 and 75 % gives 3000; each angle is
      // S2/S1 times a tenth of the argument, 0.25 × 345.0 = 86.25 and 0.75 × 90.0 = 67.5.
      EXPECT_EQ(A.S1, 4000);
      EXPECT_EQ(A.S2, 1000);
      EXPECT_EQ(A.Angle, 86.25L);
      EXPECT_EQ(B.S1, 4000);
      EXPECT_EQ(B.S2, 3000);
      EXPECT_EQ(B.Angle, 67.5L);
      EXPECT_EQ(B.Status, max186::TSignal::Ok);
    }
    // Stations built with their own base leave the global BaseAddress at 0x378.
    EXPECT_EQ(max186::BaseAddress, 0x378) << "the front's port is the default station's alone";
  }
}

TEST(Stations, EachStationReportsItsOwnProblems) {
  max186::TScriptedSystem System;
  // The scripted system refuses port access with EPERM, so the direct port of Refused cannot be
  // used.
  System.IopermError = EPERM;
  TStation Working, Refused(0x278);
  std::vector<std::string> WorkingProblems, RefusedProblems;
  Working.Problems().SetHook(
      [&](const std::string& Message) { WorkingProblems.push_back(Message); });
  Refused.Problems().SetHook(
      [&](const std::string& Message) { RefusedProblems.push_back(Message); });
  // A translator on Refused alone, marking its messages with angle brackets, so the test can see
  // whose translator formatted them.
  Refused.Problems().SetTranslator(
      [](const char* Source) { return "<" + std::string(Source) + ">"; });
  Working.SetAccess(std::make_unique<max186::TSimulatedPort>(max186::PotentiometerInputs(50.0)));
  Refused.SetAccess(std::make_unique<max186::TDirectPort>(System, Refused.Problems()));

  testing::internal::CaptureStderr();
  // With no access the bus floats and reads 0.
  EXPECT_EQ(max186::ReadSamples(Refused).S1, 0) << "a floating bus";
  EXPECT_EQ(max186::ReadSamples(Working), (max186::TSamples{4000, 2000}));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Refused.Converter().Failed());
  EXPECT_FALSE(Working.Converter().Failed());
  EXPECT_THAT(WorkingProblems, testing::IsEmpty());
  ASSERT_EQ(RefusedProblems.size(), 1u);
  // Both the station's text and the system's error message go through the translator.
  EXPECT_THAT(RefusedProblems[0], testing::StartsWith("<Cannot use the parallel port at $278"))
      << "in the language of the station's own translator";
  EXPECT_THAT(RefusedProblems[0], testing::HasSubstr("<Operation not permitted>"));
}

}  // namespace
