#pragma once
// The real parallel port through the kernel's ppdev driver: no root needed, only access to
// /dev/parportN (udev gives it to group lp). The port is the one whose base address is BaseAddress,
// opened and claimed on its first use and kept until the program ends.
#include <cstdint>
#include <string>
#include <vector>

#include "sensor/PortAccess.h"
#include "sensor/SystemCalls.h"

namespace max186 {

class TPpdevPort final : public TPortAccess {
 public:
  explicit TPpdevPort(TSystemCalls& System);
  ~TPpdevPort() override;

  // Data and control are written, data, status and control read, each with one ioctl. A port that
  // could not be opened is reported once; its writes go nowhere and its reads give $FF, as a
  // floating bus does.
  void Write(uint16_t Address, uint8_t Data) override;
  uint8_t Read(uint16_t Address) override;

 private:
  struct TOpened {
    uint16_t Base;
    int Fd;  // < 0: the port could not be opened
  };

  // The port at BaseAddress, opened on first use. Its registers lie 0 to 2 above its base.
  const TOpened& Current();
  TOpened Open(uint16_t Base);
  int Claim(uint16_t Base, const std::string& Device);

  TSystemCalls& FSystem;
  std::vector<TOpened> FOpened;
};

}  // namespace max186
