#pragma once
// Where the readings take their time from: the wall clock for the time a record carries, a steady
// clock for intervals and deadlines, and a way to wait for a deadline. The programs use the
// system's clocks; tests put a clock of their own in their place and move it themselves.
#include <chrono>

namespace max186 {

class TClock {
 public:
  using TWallTime = std::chrono::system_clock::time_point;
  using TSteadyTime = std::chrono::steady_clock::time_point;

  virtual ~TClock() = default;

  virtual TWallTime Wall() = 0;
  virtual TSteadyTime Steady() = 0;
  // Waits until Steady() reaches Deadline; returns false when woken early to stop.
  virtual bool SleepUntil(TSteadyTime Deadline) = 0;
};

// The system's clocks; its sleep ends only at the deadline.
TClock& SystemClock();

// A clock that moves only when told to: Wall() and Steady() advance together, and a sleep moves
// both to its deadline at once.
class TManualClock final : public TClock {
 public:
  explicit TManualClock(TWallTime Start = TWallTime());

  TWallTime Wall() override { return FWallStart + (FNow - TSteadyTime()); }
  TSteadyTime Steady() override { return FNow; }
  bool SleepUntil(TSteadyTime Deadline) override;

  void Advance(std::chrono::nanoseconds Step) { FNow += Step; }

 private:
  TWallTime FWallStart;
  TSteadyTime FNow;
};

}  // namespace max186
