#include "sensor/DirectIo.h"

namespace max186 {

TDirectPort::TDirectPort(TSystemCalls& System, const TProblems& Problems)
    : FSystem(System), FProblems(Problems) {}

void TDirectPort::Write(uint16_t Address, uint8_t Data) {
  FFailed = !Allowed(Address);
  if (!FFailed) FSystem.Outb(Data, Address);
}

uint8_t TDirectPort::Read(uint16_t Address) {
  FFailed = !Allowed(Address);
  return FFailed ? 0xFF : FSystem.Inb(Address);
}

// Permission is asked for a port's three registers at once, from the first address met that no
// earlier request covers: the exchange always addresses the data register, the base, first.
bool TDirectPort::Allowed(uint16_t Address) {
  for (const TPermission& Permission : FPermissions) {
    if (RegisterOf(Permission.Base, Address)) return Permission.Granted;
  }
  const uint16_t Base = Address;
  const int Result = FSystem.Ioperm(Base, RegisterCount, 1);
  if (Result < 0) {
    FProblems.Report(FProblems.Translated(
        QT_TRANSLATE_NOOP("tavrin",
                          "Cannot use the parallel port at %1 by direct port access: %2. Direct "
                          "access needs root (CAP_SYS_RAWIO) and no Secure Boot lockdown; leave "
                          "out --port-access=direct to use /dev/parport through group lp, or "
                          "start with --simulate to use the built-in simulated sensor."),
        {HexAddress(Base), FProblems.ErrorText(-Result)}));
  }
  return FPermissions.emplace_back(TPermission{Base, Result >= 0}).Granted;
}

}  // namespace max186
