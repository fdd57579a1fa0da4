/*
 * Supplies the system clocks as one process-wide object, and a manual clock whose sleep only jumps
 * time forward.
 */
#include "sensor/Clock.h"

#include <time.h>

#include <cerrno>

namespace max186 {

namespace {

class TSystemClock final : public TClock {
 public:
  TWallTime Wall() override { return std::chrono::system_clock::now(); }
  TSteadyTime Steady() override { return std::chrono::steady_clock::now(); }

  // An absolute sleep on the clock steady_clock reads, so that the deadlines do not drift.
  bool SleepUntil(TSteadyTime Deadline) override {
    // Splits the deadline into whole seconds and leftover nanoseconds: 5.25 s since the epoch
    // gives {5, 250000000}.
    const auto Since = Deadline.time_since_epoch();
    const auto Seconds = std::chrono::duration_cast<std::chrono::seconds>(Since);
    const timespec Until{static_cast<time_t>(Seconds.count()),
                         static_cast<long>((Since - Seconds).count())};
    // With TIMER_ABSTIME an interrupted sleep simply retries the same deadline, with no remaining
    // time to recompute.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &Until, nullptr) == EINTR) {
    }
    return true;
  }
};

}  // namespace

TClock& SystemClock() {
  static TSystemClock Clock;
  return Clock;
}

TManualClock::TManualClock(TWallTime Start) : FWallStart(Start) {}

bool TManualClock::SleepUntil(TSteadyTime Deadline) {
  // Time never runs backwards: a deadline already past leaves the clock where it is.
  if (Deadline > FNow) FNow = Deadline;
  return true;
}

}  // namespace max186
