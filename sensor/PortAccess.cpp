#include "sensor/PortAccess.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>

namespace max186 {

namespace {

TProblemHook ProblemHook;

}  // namespace

void TPortAccess::Pause(uint32_t Microseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point End = Clock::now() + std::chrono::microseconds(Microseconds);
  while (Clock::now() < End) {
  }
}

std::string TPortChoice::Name() const { return Kind == Address ? HexAddress(Base) : Device; }

TProblemHook SetProblemHook(TProblemHook Hook) {
  return std::exchange(ProblemHook, std::move(Hook));
}

void ReportProblem(const std::string& Message) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, Message.c_str());
  if (ProblemHook) ProblemHook(Message);
}

std::string HexAddress(uint16_t Address) {
  char Text[8];
  std::snprintf(Text, sizeof Text, "$%03X", Address);
  return Text;
}

}  // namespace max186
