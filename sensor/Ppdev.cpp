#include "sensor/Ppdev.h"

#include <fcntl.h>
#include <sys/ioctl.h>
// After sys/ioctl.h, which defines the request macros it uses.
#include <linux/ppdev.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

#include "sensor/max186.h"

namespace max186 {

namespace {

constexpr const char* PortClass = "/sys/class/parport";
constexpr const char* PortList = "/proc/sys/dev/parport";
constexpr std::string_view PortPrefix = "parport";

// PPWCONTROL with bit 5 set turns the data lines into inputs; the exchange never means that.
constexpr uint8_t DirectionBit = 0x20;

// "Cannot use the parallel port at $378 (/dev/parport0): Why. Remedy, or start with --simulate ..."
std::string Problem(const TProblems& Problems, const std::string& Where, const std::string& Why,
                    const std::string& Remedy) {
  return Problems.Translated(
      QT_TRANSLATE_NOOP("tavrin",
                        "Cannot use the parallel port %1: %2. %3, or start with "
                        "--simulate to use the built-in simulated sensor."),
      {Where, Why, Remedy});
}

std::string AtAddress(const TProblems& Problems, uint16_t Base) {
  return Problems.Translated(QT_TRANSLATE_NOOP("tavrin", "at %1"), {HexAddress(Base)});
}

std::string OpenFailure(const TProblems& Problems, const std::string& Where, int Error) {
  switch (Error) {
    case EACCES:
    case EPERM:
      return Problem(
          Problems, Where, Problems.ErrorText(Error),
          Problems.Translated(QT_TRANSLATE_NOOP(
              "tavrin", "Add your user to group lp (sudo adduser $USER lp) and log in again")));
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return Problem(
          Problems, Where, Problems.ErrorText(Error),
          Problems.Translated(QT_TRANSLATE_NOOP("tavrin",
                                                "Load the ppdev module (sudo modprobe ppdev), "
                                                "see the ports found with --list-ports")));
    default:
      return Problem(Problems, Where, Problems.ErrorText(Error),
                     Problems.Translated(QT_TRANSLATE_NOOP("tavrin", "Check the device")));
  }
}

// N of "parportN"; none for other names ("default").
std::optional<unsigned> PortNumber(std::string_view Name) {
  if (!Name.starts_with(PortPrefix)) return std::nullopt;
  const std::string_view Digits = Name.substr(PortPrefix.size());
  unsigned Number = 0;
  const std::from_chars_result Parsed =
      std::from_chars(Digits.data(), Digits.data() + Digits.size(), Number);
  if (Parsed.ec != std::errc() || Digits.empty() || Parsed.ptr != Digits.data() + Digits.size())
    return std::nullopt;
  return Number;
}

// The first number of a base-addr file (base and high base, in decimal).
std::optional<uint16_t> BaseAddressIn(const std::string& Text) {
  unsigned long Value = 0;
  const char* First = Text.data();
  const std::from_chars_result Parsed = std::from_chars(First, First + Text.size(), Value);
  if (Parsed.ec != std::errc() || Parsed.ptr == First || Value > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(Value);
}

}  // namespace

std::vector<TListedPort> ListedPorts(TSystemCalls& System) {
  std::vector<unsigned> Numbers;
  for (const char* Folder : {PortClass, PortList}) {
    for (const std::string& Name : System.ListDirectory(Folder)) {
      const std::optional<unsigned> Number = PortNumber(Name);
      if (Number && std::find(Numbers.begin(), Numbers.end(), *Number) == Numbers.end())
        Numbers.push_back(*Number);
    }
  }
  std::sort(Numbers.begin(), Numbers.end());

  std::vector<TListedPort> Ports;
  for (const unsigned Number : Numbers) {
    const std::string Name = std::string(PortPrefix) + std::to_string(Number);
    const std::optional<std::string> Text =
        System.ReadFile(std::string(PortList) + "/" + Name + "/base-addr");
    Ports.push_back({"/dev/" + Name, Text ? BaseAddressIn(*Text) : std::nullopt});
  }
  return Ports;
}

TPpdevPort::TPpdevPort(TSystemCalls& System, const TProblems& Problems,
                       std::optional<TPortChoice> Named, const char* ChoosePort)
    : FSystem(System), FProblems(Problems), FNamed(std::move(Named)), FChoosePort(ChoosePort) {}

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

// The named port or the kernel's port that holds Address; without one, Address is taken as the
// base of a port that is not there (the exchange always addresses the data register first) and
// reported as such.
TPpdevPort::TOpened TPpdevPort::Open(uint16_t Address) {
  if (FNamed && RegisterOf(FNamed->Base, Address))
    return {FNamed->Base, Claim(FNamed->Device, FNamed->Device)};
  for (const TListedPort& Listed : ListedPorts(FSystem)) {
    if (Listed.Base && RegisterOf(*Listed.Base, Address)) {
      return {*Listed.Base, Claim(Listed.Device,
                                  AtAddress(FProblems, *Listed.Base) + " (" + Listed.Device + ")")};
    }
  }
  std::string Advice = FProblems.Translated(QT_TRANSLATE_NOOP(
      "tavrin",
      "Load the parport_pc and ppdev modules if the port exists (sudo modprobe parport_pc ppdev), "
      "see the ports found with --list-ports"));
  if (FChoosePort) Advice += ", " + FProblems.Translated(FChoosePort);
  FProblems.Report(Problem(FProblems, AtAddress(FProblems, Address),
                           FProblems.Translated(QT_TRANSLATE_NOOP(
                               "tavrin", "the kernel lists no parallel port at this address")),
                           Advice));
  return {Address, -1};
}

// Opens Device and claims the port, exclusively where the kernel allows (not while the lp printer
// driver holds it), else shared. Returns the descriptor, or -1 once the failure is reported.
int TPpdevPort::Claim(const std::string& Device, const std::string& Where) {
  std::string Failure;
  for (const bool Exclusive : {true, false}) {
    const int Fd = FSystem.Open(Device, O_RDWR | O_CLOEXEC);
    if (Fd < 0) {
      Failure = OpenFailure(FProblems, Where, -Fd);
      break;
    }
    // PPEXCL must come before the first claim; after a refused exclusive claim only a fresh
    // descriptor can claim shared.
    if (!Exclusive || FSystem.Ioctl(Fd, PPEXCL, nullptr) >= 0) {
      const int Claimed = FSystem.Ioctl(Fd, PPCLAIM, nullptr);  // 1: it had to wait
      if (Claimed >= 0) return Fd;
      Failure = Problem(
          FProblems, Where,
          FProblems.Translated(QT_TRANSLATE_NOOP("tavrin", "%1; the port could not be claimed"),
                               {FProblems.ErrorText(-Claimed)}),
          FProblems.Translated(QT_TRANSLATE_NOOP(
              "tavrin",
              "Close the program or driver that holds it (the printer driver: sudo rmmod lp)")));
    }
    FSystem.Close(Fd);
  }
  FProblems.Report(Failure);
  return -1;
}

}  // namespace max186
