#include "sensor/DirectIo.h"

#include "sensor/max186.h"

namespace max186 {

namespace {

constexpr unsigned long RegisterCount = 3;  // data, status, control

}  // namespace

TDirectPort::TDirectPort(TSystemCalls& System) : FSystem(System) {}

void TDirectPort::Write(uint16_t Address, uint8_t Data) {
  if (Allowed(Address)) FSystem.Outb(Data, Address);
}

uint8_t TDirectPort::Read(uint16_t Address) {
  return Allowed(Address) ? FSystem.Inb(Address) : 0xFF;
}

bool TDirectPort::Allowed(uint16_t Address) {
  const uint16_t Base = BaseAddress;
  if (static_cast<uint16_t>(Address - Base) >= RegisterCount) return false;
  for (const TPermission& Permission : FPermissions) {
    if (Permission.Base == Base) return Permission.Granted;
  }
  const int Result = FSystem.Ioperm(Base, RegisterCount, 1);
  if (Result < 0) {
    ReportProblem(
        "Cannot use the parallel port at " + HexAddress(Base) +
        " by direct port access: " + ErrorText(-Result) +
        ". Direct access needs root (CAP_SYS_RAWIO) and no Secure Boot lockdown; leave out "
        "--port-access=direct to use /dev/parport through group lp, or start with --simulate to "
        "use the built-in simulated sensor.");
  }
  return FPermissions.emplace_back(TPermission{Base, Result >= 0}).Granted;
}

}  // namespace max186
