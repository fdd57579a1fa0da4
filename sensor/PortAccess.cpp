/*
 * Gives ports a busy-wait pause on steady_clock, and names ports in the menus' notation.
 */
#include "sensor/PortAccess.h"

#include <chrono>
#include <cstdio>

namespace max186 {

void TPortAccess::Pause(uint32_t Microseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point End = Clock::now() + std::chrono::microseconds(Microseconds);
  while (Clock::now() < End) {
  }
}

std::string TPortChoice::Name() const { return Kind == Address ? HexAddress(Base) : Device; }

std::string HexAddress(uint16_t Address) {
  char Text[8];
  // At least three hex digits: $378, $D010; eight bytes hold "$FFFF" and its terminator.
  std::snprintf(Text, sizeof Text, "$%03X", Address);
  return Text;
}

}  // namespace max186
