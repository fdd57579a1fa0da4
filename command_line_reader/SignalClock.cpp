/*
 * Turns SIGINT and SIGTERM into readable events. The constructor blocks both signals, opens a
 * signalfd for them and an eventfd for Stop. SleepUntil waits on both descriptors with ppoll until
 * its deadline and latches FStopped when either is ready. The destructor closes both descriptors
 * and restores the earlier signal mask. Wall and Steady come from max186::SystemClock.
 */
#include "command_line_reader/SignalClock.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace tavrin_read {

TSignalClock::TSignalClock() {
  sigemptyset(&FSignals);
  sigaddset(&FSignals, SIGINT);
  sigaddset(&FSignals, SIGTERM);
  // The earlier mask is kept in FPrevious so that the destructor can restore it.
  pthread_sigmask(SIG_BLOCK, &FSignals, &FPrevious);
  FSignalFd = signalfd(-1, &FSignals, SFD_NONBLOCK | SFD_CLOEXEC);
  FStopFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

TSignalClock::~TSignalClock() {
  close(FStopFd);
  close(FSignalFd);
  pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr);
}

TSignalClock::TWallTime TSignalClock::Wall() { return max186::SystemClock().Wall(); }

TSignalClock::TSteadyTime TSignalClock::Steady() { return max186::SystemClock().Steady(); }

bool TSignalClock::SleepUntil(TSteadyTime Deadline) {
  while (!FStopped) {
    // A deadline already past still looks for a signal that came meanwhile.
    const auto Left = std::max(Deadline - Steady(), TSteadyTime::duration::zero());
    const auto Seconds = std::chrono::duration_cast<std::chrono::seconds>(Left);
    const timespec Timeout{static_cast<time_t>(Seconds.count()),
                           static_cast<long>((Left - Seconds).count())};
    pollfd Fds[2] = {{FSignalFd, POLLIN, 0}, {FStopFd, POLLIN, 0}};
    // With a null mask, ppoll leaves both signals blocked, so they arrive only through FSignalFd.
    const int Ready = ppoll(Fds, 2, &Timeout, nullptr);
    if (Ready > 0) {
      // Taken, so that the signal does not end the program when the mask is restored.
      signalfd_siginfo Signal;
      [[maybe_unused]] const ssize_t Read = read(FSignalFd, &Signal, sizeof Signal);
      // The eventfd is never read, so after Stop it stays readable. FStopped ends the loop in
      // either case. A read on the non-blocking signalfd when only Stop fired returns without
      // waiting.
      FStopped = true;
    } else if (Ready == 0 && Steady() >= Deadline) {
      return true;
    }
  }
  return false;
}

void TSignalClock::Stop() {
  const uint64_t One = 1;
  // Adds 1 to the eventfd's counter, which makes FStopFd readable for every later ppoll.
  [[maybe_unused]] const ssize_t Written = write(FStopFd, &One, sizeof One);
}

}  // namespace tavrin_read
