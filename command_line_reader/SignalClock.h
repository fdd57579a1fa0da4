#pragma once
// The system's clocks with sleeps that SIGINT and SIGTERM end: the two signals are blocked from
// the clock's making on, in every thread started after it, and taken only while sleeping, so that
// a signal can never slip in between a check and the sleep. Stop ends the sleeps as a signal
// does, from any thread.
#include <signal.h>

#include "sensor/Clock.h"

namespace tavrin_read {

class TSignalClock final : public max186::TClock {
 public:
  // Make it before any thread starts.
  TSignalClock();
  ~TSignalClock() override;

  TWallTime Wall() override;
  TSteadyTime Steady() override;
  // False, at once and from then on, once one of the signals has come or Stop was called.
  bool SleepUntil(TSteadyTime Deadline) override;
  void Stop();

 private:
  sigset_t FSignals;
  sigset_t FPrevious;
  int FSignalFd;  // the blocked signals, read as they come
  int FStopFd;    // an eventfd that Stop writes to
  bool FStopped = false;
};

}  // namespace tavrin_read
