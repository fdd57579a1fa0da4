#pragma once
// Waiting for another process without trusting it to come: every wait ends at the latest after
// Patience, and a wait that reaches it is a failure, never a result. The waits wake on the event
// itself (poll on the pipe or on the process's descriptor), so a fast machine waits no longer than
// the event takes, and a loaded one fails only when something is really stuck.
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace test_waiting {

inline constexpr std::chrono::seconds Patience(60);

// Whether Fd has something to read (data or its end) within Patience.
inline bool Readable(int Fd) {
  pollfd Poll{Fd, POLLIN, 0};
  return poll(&Poll, 1, static_cast<int>(std::chrono::milliseconds(Patience).count())) == 1;
}

// Reads what Fd has into Text: true with something read, false at its end or when nothing came
// within Patience (then TimedOut is set).
inline bool ReadSome(int Fd, std::string& Text, bool& TimedOut) {
  TimedOut = !Readable(Fd);
  if (TimedOut) return false;
  char Buffer[4096];
  const ssize_t Read = read(Fd, Buffer, sizeof Buffer);
  if (Read <= 0) return false;
  Text.append(Buffer, static_cast<size_t>(Read));
  return true;
}

// Waits for the child Pid to end; true with its wait status when it ends within Patience. One
// that does not is killed and reaped, and false is returned.
inline bool Ended(pid_t Pid, int& Status) {
  // Debian 12's <sys/pidfd.h> declares pidfd_open without C linkage: the system call itself.
  const int Process = static_cast<int>(syscall(SYS_pidfd_open, Pid, 0));
  const bool InTime = Process < 0 || Readable(Process);  // without a pidfd, wait as before
  if (Process >= 0) close(Process);
  if (!InTime) kill(Pid, SIGKILL);
  return waitpid(Pid, &Status, 0) == Pid && InTime;
}

}  // namespace test_waiting
