// The signal state: lost after more than a second of bad readings, back at the next good one.
#include <gtest/gtest.h>

#include "outputs/SignalWatch.h"

namespace {

using max186::TSignal;
using namespace std::chrono;

struct TStep {
  int Millisecond;
  TSignal Status;
  bool Lost;
};

// One timeline of a reading every 100 ms or so.
constexpr TStep Timeline[] = {
    {0, TSignal::Ok, false},
    {100, TSignal::NoSignal, false},  // the first bad reading: says nothing yet
    {600, TSignal::NoSignal, false},
    {1100, TSignal::NoSignal, false},  // one second exactly is not more than one
    {1101, TSignal::NoSignal, true},
    {1500, TSignal::Ok, false},  // the next good reading
    {1600, TSignal::PortError, false},
    {2000, TSignal::Ok, false},  // a good reading starts the second afresh
    {2100, TSignal::PortError, false},
    {2700, TSignal::NoSignal, false},  // a failed port and a silent channel count alike
    {3200, TSignal::PortError, true},
    {9000, TSignal::PortError, true},
};

TEST(SignalWatch, FollowsTheTimeline) {
  outputs::TSignalWatch Watch;
  bool Lost = false;
  for (const TStep& Step : Timeline) {
    const bool Changed = Watch.Take(Step.Status, steady_clock::time_point(milliseconds(Step.Millisecond)));
    EXPECT_EQ(Watch.Lost(), Step.Lost) << "at " << Step.Millisecond << " ms";
    EXPECT_EQ(Changed, Step.Lost != Lost) << "at " << Step.Millisecond << " ms";
    Lost = Step.Lost;
  }
}

}  // namespace
