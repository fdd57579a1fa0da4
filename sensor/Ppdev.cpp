#include "sensor/Ppdev.h"

#include <fcntl.h>
#include <sys/ioctl.h>
// After sys/ioctl.h, which defines the request macros it uses.
#include <linux/ppdev.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "sensor/max186.h"

namespace max186 {

namespace {

constexpr const char* PortList = "/proc/sys/dev/parport";

// PPWCONTROL with bit 5 set turns the data lines into inputs; the exchange never means that.
constexpr uint8_t DirectionBit = 0x20;

// "Cannot use the parallel port at $378 (/dev/parport0): Why. Remedy, or start with --simulate ..."
std::string Problem(uint16_t Base, const std::string& Device, const std::string& Why,
                    const std::string& Remedy) {
  return "Cannot use the parallel port at " + HexAddress(Base) +
         (Device.empty() ? "" : " (" + Device + ")") + ": " + Why + ". " + Remedy +
         ", or start with --simulate to use the built-in simulated sensor.";
}

std::string OpenFailure(uint16_t Base, const std::string& Device, int Error) {
  switch (Error) {
    case EACCES:
    case EPERM:
      return Problem(Base, Device, ErrorText(Error),
                     "Add your user to group lp (sudo adduser $USER lp) and log in again");
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return Problem(Base, Device, ErrorText(Error), "Load the ppdev module (sudo modprobe ppdev)");
    default:
      return Problem(Base, Device, ErrorText(Error), "Check the device");
  }
}

}  // namespace

// The ports the kernel lists: each parportN with its base-addr file (base and high base, in
// decimal).
std::vector<TListedPort> ListedPorts(TSystemCalls& System) {
  std::vector<TListedPort> Ports;
  for (const std::string& Name : System.ListDirectory(PortList)) {
    const std::optional<std::string> Text =
        System.ReadFile(std::string(PortList) + "/" + Name + "/base-addr");
    if (!Text) continue;
    unsigned long Value = 0;
    const char* First = Text->data();
    const std::from_chars_result Parsed = std::from_chars(First, First + Text->size(), Value);
    if (Parsed.ec == std::errc() && Parsed.ptr != First && Value <= 0xFFFF) {
      Ports.push_back({static_cast<uint16_t>(Value), "/dev/" + Name});
    }
  }
  return Ports;
}

TPpdevPort::TPpdevPort(TSystemCalls& System) : FSystem(System) {}

TPpdevPort::~TPpdevPort() {
  for (const TOpened& Port : FOpened) {
    if (Port.Fd < 0) continue;
    FSystem.Ioctl(Port.Fd, PPRELEASE, nullptr);
    FSystem.Close(Port.Fd);
  }
}

void TPpdevPort::Write(uint16_t Address, uint8_t Data) {
  const TOpened& Port = PortAt(Address);
  FFailed = Port.Fd < 0;
  if (FFailed) return;
  switch (static_cast<uint16_t>(Address - Port.Base)) {
    case 0:
      FFailed = FSystem.Ioctl(Port.Fd, PPWDATA, &Data) < 0;
      break;
    case ControlOffset: {
      uint8_t Control = Data & static_cast<uint8_t>(~DirectionBit);
      FFailed = FSystem.Ioctl(Port.Fd, PPWCONTROL, &Control) < 0;
      break;
    }
    default:  // the status register is read-only
      break;
  }
}

uint8_t TPpdevPort::Read(uint16_t Address) {
  const TOpened& Port = PortAt(Address);
  FFailed = Port.Fd < 0;
  if (FFailed) return 0xFF;
  unsigned long Request = 0;
  switch (static_cast<uint16_t>(Address - Port.Base)) {
    case 0:
      Request = PPRDATA;
      break;
    case StatusOffset:
      Request = PPRSTATUS;
      break;
    // The kernel's copy of control bits 0 to 3; bits 4 to 7 read 0.
    case ControlOffset:
      Request = PPRCONTROL;
      break;
    default:
      return 0xFF;
  }
  uint8_t Value = 0xFF;
  FFailed = FSystem.Ioctl(Port.Fd, Request, &Value) < 0;
  return FFailed ? 0xFF : Value;
}

const TPpdevPort::TOpened& TPpdevPort::PortAt(uint16_t Address) {
  for (const TOpened& Port : FOpened) {
    if (RegisterOf(Port.Base, Address)) return Port;
  }
  return FOpened.emplace_back(Open(Address));
}

// The kernel's port that holds Address; without one, Address is taken as the base of a port that
// is not there (the exchange always addresses the data register first) and reported as such.
TPpdevPort::TOpened TPpdevPort::Open(uint16_t Address) {
  for (const TListedPort& Listed : ListedPorts(FSystem)) {
    if (RegisterOf(Listed.Base, Address)) return {Listed.Base, Claim(Listed.Base, Listed.Device)};
  }
  ReportProblem(Problem(
      Address, "", "the kernel lists no parallel port at this address",
      "Load the parport_pc and ppdev modules if the port exists (sudo modprobe parport_pc "
      "ppdev), choose the other port in the Fichier menu"));
  return {Address, -1};
}

// Opens Device and claims the port, exclusively where the kernel allows (not while the lp printer
// driver holds it), else shared. Returns the descriptor, or -1 once the failure is reported.
int TPpdevPort::Claim(uint16_t Base, const std::string& Device) {
  std::string Failure;
  for (const bool Exclusive : {true, false}) {
    const int Fd = FSystem.Open(Device, O_RDWR | O_CLOEXEC);
    if (Fd < 0) {
      Failure = OpenFailure(Base, Device, -Fd);
      break;
    }
    // PPEXCL must come before the first claim; after a refused exclusive claim only a fresh
    // descriptor can claim shared.
    if (!Exclusive || FSystem.Ioctl(Fd, PPEXCL, nullptr) >= 0) {
      const int Claimed = FSystem.Ioctl(Fd, PPCLAIM, nullptr);  // 1: it had to wait
      if (Claimed >= 0) return Fd;
      Failure =
          Problem(Base, Device, ErrorText(-Claimed) + "; the port could not be claimed",
                  "Close the program or driver that holds it (the printer driver: sudo rmmod lp)");
    }
    FSystem.Close(Fd);
  }
  ReportProblem(Failure);
  return -1;
}

}  // namespace max186
