// The one place a record is made: channel 1 then channel 2, the angle as the windows compute it,
// the status, the time from the clock, and every connected sink served.
#include <gtest/gtest.h>

#include <vector>

#include "sensor/Record.h"
#include "sensor/SimulatedPort.h"
#include "tests/sensor/PortFixture.h"

namespace {

using max186::TSignal;
using namespace std::chrono;

// The angle is Travel*S2/(10*S1) with no limit: 3450*1000/40000 = 86.25 and 3450*4000/20000 = 690;
// an S2 of 0 gives 0. Values are compared exactly as long doubles.
TEST(Angle, IsTheWindowsQuotient) {
  EXPECT_EQ(max186::AngleOf(3450, 4000, 1000), 86.25L);
  EXPECT_EQ(max186::AngleOf(3450, 4095, 2047), static_cast<long double>(3450 * 2047) / 40950);
  EXPECT_EQ(max186::AngleOf(3450, 2000, 4000), 690.0L) << "beyond the travel, unlimited";
  EXPECT_EQ(max186::AngleOf(3600, 4095, 0), 0.0L);
}

// An S1 of 0 gives NoSignal and no angle (3450*2000/40000 = 172.5 otherwise); a port failure gives
// PortError whatever the samples.
TEST(Status, FollowsChannelOneAndThePort) {
  const system_clock::time_point Time{};
  const max186::TReading Good = max186::MakeReading(Time, 3450, 4000, 2000, false);
  EXPECT_EQ(Good.Status, TSignal::Ok);
  EXPECT_EQ(Good.Angle, 172.5L);
  const max186::TReading Silent = max186::MakeReading(Time, 3450, 0, 2000, false);
  EXPECT_EQ(Silent.Status, TSignal::NoSignal);
  EXPECT_FALSE(Silent.Angle);
  EXPECT_EQ(max186::MakeReading(Time, 3450, 0, 0, true).Status, TSignal::PortError);
  EXPECT_EQ(max186::MakeReading(Time, 3450, 4000, 2000, true).Status, TSignal::PortError);
}

// Records the readings it is given.
struct TCollector final : max186::TReadingSink {
  void Take(const max186::TReading& Reading) override { Taken.push_back(Reading); }
  std::vector<max186::TReading> Taken;
};

// A port that cannot be used: reads give a floating bus.
class TDeadPort final : public max186::TPortAccess {
 public:
  void Write(uint16_t, uint8_t) override {}
  uint8_t Read(uint16_t) override { return 0xFF; }
  // Reporting failure is what turns a record into PortError.
  bool Failed() const override { return true; }
};

class Road : public PortFixture {
 protected:
  Road() {
    // Logs each channel asked for and returns 4000500 for channel 1 and 1000500 for channel 2,
    // read back as samples 4000 and 1000.
    Install<max186::TSimulatedPort>([this](int Channel, int64_t) -> int32_t {
      Channels.push_back(Channel);
      return (Channel == 1 ? 4000 : Channel == 2 ? 1000 : 0) * 1000 + 500;
    });
  }
  // RestorePort runs before the members are destroyed.
  ~Road() override { RestorePort(); }

  // The manual clock moves only through Advance, so a record's time is exactly the start plus what
  // was advanced.
  max186::TManualClock Clock{system_clock::time_point(sys_days{year{2025} / 3 / 1})};
  // Declared after Clock, so Clock is constructed first.
  max186::TReadings Readings{Station, Clock};
  std::vector<int> Channels;
};

TEST_F(Road, ChannelOneThenTwoAtTheClocksTime) {
  Clock.Advance(1500ms);
  const max186::TReading Reading = Readings.Take(3450);
  EXPECT_EQ(Channels, std::vector<int>({1, 2}));
  EXPECT_EQ(Reading.Time, sys_days{year{2025} / 3 / 1} + 1500ms);
  EXPECT_EQ(Reading.S1, 4000);
  EXPECT_EQ(Reading.S2, 1000);
  EXPECT_EQ(Reading.Travel, 3450);
  EXPECT_EQ(Reading.Angle, 86.25L);
  EXPECT_EQ(Reading.Status, TSignal::Ok);
}

// A sink takes records only while connected: after Disconnect(First), only Second takes the 900
// record.
TEST_F(Road, EverySinkTakesEachRecordUntilDisconnected) {
  TCollector First;
  TCollector Second;
  Readings.Connect(First);
  Readings.Connect(Second);
  Readings.Take(3450);
  Readings.Disconnect(First);
  Readings.Take(900);
  ASSERT_EQ(First.Taken.size(), 1u);
  ASSERT_EQ(Second.Taken.size(), 2u);
  EXPECT_EQ(Second.Taken[1].Travel, 900);
}

TEST_F(Road, AFailedPortGivesPortErrors) {
  // Replaces the simulated port; samples read 0 although every read gives $FF, and the status is
  // PortError.
  Install<TDeadPort>();
  const max186::TReading Reading = Readings.Take(3450);
  EXPECT_EQ(Reading.S1, 0);
  EXPECT_EQ(Reading.Status, TSignal::PortError);
}

}  // namespace
