// Cycles on absolute deadlines, driven by a clock the test moves: no drift, and a cycle that
// overruns makes the deadlines it overran be skipped, not bunched.
#include <gtest/gtest.h>

#include <vector>

#include "outputs/Cadence.h"
#include "sensor/SimulatedPort.h"
#include "tests/sensor/PortFixture.h"

namespace {

using namespace std::chrono;
using outputs::TSteadyTime;

TSteadyTime At(int Milliseconds) { return TSteadyTime(milliseconds(Milliseconds)); }

TEST(NextDeadline, SkipsWhatACycleOverran) {
  constexpr milliseconds Interval(100);
  EXPECT_EQ(outputs::NextDeadline(At(0), Interval, At(3)), At(100));
  EXPECT_EQ(outputs::NextDeadline(At(0), Interval, At(100)), At(100)) << "due now, not missed";
  EXPECT_EQ(outputs::NextDeadline(At(0), Interval, At(101)), At(200));
  EXPECT_EQ(outputs::NextDeadline(At(0), Interval, At(450)), At(500));
  EXPECT_EQ(outputs::NextDeadline(At(0), Interval, At(500)), At(500));
}

// A sink that notes when each cycle began and makes chosen cycles cost time.
struct TSlowSink final : max186::TReadingSink {
  explicit TSlowSink(max186::TManualClock& Clock) : Clock(Clock) {}
  void Take(const max186::TReading& Reading) override {
    Times.push_back(
        duration_cast<milliseconds>(Reading.Time - system_clock::time_point()).count());
    Clock.Advance(Times.size() == 3 ? milliseconds(250) : milliseconds(30));
  }
  max186::TManualClock& Clock;
  std::vector<int64_t> Times;
};

class Cycles : public PortFixture {
 protected:
  Cycles() {
    Install<max186::TSimulatedPort>(max186::PotentiometerInputs(50.0));
    Readings.Connect(Sink);
  }
  max186::TManualClock Clock;
  max186::TReadings Readings{Station, Clock};
  TSlowSink Sink{Clock};
};

TEST_F(Cycles, KeepTheirDeadlinesAndSkipTheMissedOnes) {
  EXPECT_EQ(outputs::RunCycles(Readings, 3450, milliseconds(100), 7), 7u);
  // Each cycle costs 30 ms and none of it is added to the cadence; the third takes 250 ms, and the
  // deadlines at 300 and 400 ms pass unused.
  EXPECT_EQ(Sink.Times, std::vector<int64_t>({0, 100, 200, 500, 600, 700, 800}));
}

// A clock whose sleeps are cut short after a number of them, as a signal would.
class TStoppingClock final : public max186::TClock {
 public:
  explicit TStoppingClock(int Sleeps) : FSleeps(Sleeps) {}
  TWallTime Wall() override { return FClock.Wall(); }
  TSteadyTime Steady() override { return FClock.Steady(); }
  bool SleepUntil(TSteadyTime Deadline) override {
    return FSleeps-- > 0 && FClock.SleepUntil(Deadline);
  }

 private:
  max186::TManualClock FClock;
  int FSleeps;
};

TEST_F(Cycles, WithoutACountRunUntilStopped) {
  TStoppingClock Stopping(4);
  Readings.SetClock(Stopping);
  EXPECT_EQ(outputs::RunCycles(Readings, 3450, milliseconds(100), std::nullopt), 4u);
}

}  // namespace
