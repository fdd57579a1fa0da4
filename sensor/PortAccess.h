#pragma once
// The one narrow interface between the port-access object and the ways of reaching a parallel port:
// the kernel's ppdev driver, direct port instructions, the simulated converter, a recording port
// for tests. The back end is chosen once at program start; every TPort access is exactly one call
// here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace max186 {

class TPortAccess {
 public:
  virtual ~TPortAccess() = default;

  // One byte-wide access to the register at Address, at once, in program order.
  virtual void Write(uint16_t Address, uint8_t Data) = 0;
  virtual uint8_t Read(uint16_t Address) = 0;

  // Waits Microseconds on the port's own time base; the real ports busy-wait, since a sleep would
  // overshoot a few microseconds by orders of magnitude.
  virtual void Pause(uint32_t Microseconds);
};

// The back end Port goes through; until another is installed, ppdev on the real system.
TPortAccess& PortAccess();
// Installs Access (not null; the unit then owns it) and returns the one it replaces, for tests to
// restore.
std::unique_ptr<TPortAccess> SetPortAccess(std::unique_ptr<TPortAccess> Access);

// A port that cannot be used is reported through here: the message goes to standard error, then to
// the hook (the programs show it in a message box). Returns the previous hook.
using TProblemHook = std::function<void(const std::string& Message)>;
TProblemHook SetProblemHook(TProblemHook Hook);
void ReportProblem(const std::string& Message);

// "$378": the notation of the menus, for messages.
std::string HexAddress(uint16_t Address);

}  // namespace max186
