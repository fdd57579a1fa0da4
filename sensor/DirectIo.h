#pragma once
// The real parallel port through direct port instructions (in, out), as the programs did on the
// systems they were made for. Needs I/O permission: root or CAP_SYS_RAWIO, and no Secure Boot
// lockdown. Permission for a port's three registers is asked for on their first use and checked
// before any instruction runs, since an instruction without it kills the process.
#include <cstdint>
#include <vector>

#include "sensor/PortAccess.h"
#include "sensor/Station.h"
#include "sensor/SystemCalls.h"

namespace max186 {

class TDirectPort final : public TPortAccess {
 public:
  // Problems: where a port without permission is reported.
  TDirectPort(TSystemCalls& System, const TProblems& Problems);

  // Without permission the access is reported once per base address; writes then go nowhere and
  // reads give $FF, as a floating bus does.
  void Write(uint16_t Address, uint8_t Data) override;
  uint8_t Read(uint16_t Address) override;
  bool Failed() const override { return FFailed; }

 private:
  struct TPermission {
    uint16_t Base;
    bool Granted;
  };

  // Whether Address may be accessed.
  bool Allowed(uint16_t Address);

  TSystemCalls& FSystem;
  const TProblems& FProblems;
  std::vector<TPermission> FPermissions;
  bool FFailed = false;  // the last access was refused
};

}  // namespace max186
