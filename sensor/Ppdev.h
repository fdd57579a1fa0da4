#pragma once
// The real parallel port through the kernel's ppdev driver: no root needed, only access to
// /dev/parportN (udev gives it to group lp). An access goes to the port whose registers hold its
// address, opened and claimed on its first use and kept until the program ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sensor/PortAccess.h"
#include "sensor/Station.h"
#include "sensor/SystemCalls.h"

namespace max186 {

// A parallel port as the kernel lists it.
struct TListedPort {
  std::string Device;            // "/dev/parport0"
  std::optional<uint16_t> Base;  // none when the kernel gives no base address for it
  bool operator==(const TListedPort&) const = default;
};
// The ports of /sys/class/parport and /proc/sys/dev/parport, in the order of their numbers, with
// the base addresses of /proc/sys/dev/parport/parportN/base-addr.
std::vector<TListedPort> ListedPorts(TSystemCalls& System);

class TPpdevPort final : public TPortAccess {
 public:
  // Named: a port given by its device; the accesses to the registers at Named's base address go to
  // that device as given, whatever the kernel lists. Problems: where a port that cannot be used is
  // reported. ChoosePort: the program's words for choosing another port, which end the advice for
  // a port the kernel does not list (a source text of the catalogue; none: the advice ends
  // without them).
  TPpdevPort(TSystemCalls& System, const TProblems& Problems,
             std::optional<TPortChoice> Named = std::nullopt, const char* ChoosePort = nullptr);
  ~TPpdevPort() override;

  // Data and control are written, data, status and control read, each with one ioctl. A port that
  // could not be opened is reported once; its writes go nowhere and its reads give $FF, as a
  // floating bus does.
  void Write(uint16_t Address, uint8_t Data) override;
  uint8_t Read(uint16_t Address) override;
  bool Failed() const override { return FFailed; }

 private:
  struct TOpened {
    uint16_t Base;
    int Fd;  // < 0: the port could not be opened
  };

  // The port whose registers hold Address, opened on first use.
  const TOpened& PortAt(uint16_t Address);
  TOpened Open(uint16_t Address);
  // Where names the port in a message: "at $378 (/dev/parport0)", "/dev/parport1".
  int Claim(const std::string& Device, const std::string& Where);

  TSystemCalls& FSystem;
  const TProblems& FProblems;
  std::optional<TPortChoice> FNamed;
  const char* FChoosePort;
  std::vector<TOpened> FOpened;
  bool FFailed = false;  // the last access went nowhere
};

}  // namespace max186
