/*
 * A clock whose sleeps end at SIGINT or SIGTERM. The constructor blocks both for the calling
 * thread, so they stay pending for sigtimedwait instead of running a handler, and the destructor
 * restores the mask it found. Once a signal is taken, every later SleepUntil returns false at
 * once.
 */
#include "reader/SignalClock.h"

#include <algorithm>
#include <cerrno>

namespace reader {

TSignalClock::TSignalClock() {
  sigemptyset(&FSignals);
  sigaddset(&FSignals, SIGINT);
  sigaddset(&FSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &FSignals, &FPrevious);
}

TSignalClock::~TSignalClock() { pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr); }

TSignalClock::TWallTime TSignalClock::Wall() { return max186::SystemClock().Wall(); }

TSignalClock::TSteadyTime TSignalClock::Steady() { return max186::SystemClock().Steady(); }

bool TSignalClock::SleepUntil(TSteadyTime Deadline) {
  while (!FStopped) {
    // A deadline already past still looks for a signal that came meanwhile.
    const auto Left = std::max(Deadline - Steady(), TSteadyTime::duration::zero());
    const auto Seconds = std::chrono::duration_cast<std::chrono::seconds>(Left);
    const timespec Timeout{static_cast<time_t>(Seconds.count()),
                           static_cast<long>((Left - Seconds).count())};
    if (sigtimedwait(&FSignals, nullptr, &Timeout) > 0) {
      FStopped = true;
    } else if (errno == EAGAIN && Steady() >= Deadline) {
      return true;
    }
  }
  return false;
}

}  // namespace reader
