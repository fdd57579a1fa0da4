// The ppdev and direct back ends, on a scripted system in place of the kernel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
// After sys/ioctl.h, which defines the request macros it uses.
#include <linux/ppdev.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "PortFixture.h"
#include "sensor/DirectIo.h"
#include "sensor/Ppdev.h"
#include "sensor/SystemCalls.h"
#include "sensor/max186.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

std::string Hex(unsigned Value) {
  char Text[8];
  std::snprintf(Text, sizeof Text, "%02X", Value);
  return Text;
}

// Two ports as the kernel lists them (base address and high base, in decimal). Every call is logged
// as a line of text; descriptors count from 3.
class TScriptedSystem final : public max186::TSystemCalls {
 public:
  std::map<std::string, std::string> BaseAddresses = {{"parport0", "888\t1912\n"},
                                                      {"parport1", "632\t-1\n"}};
  std::map<std::string, int> OpenErrors;  // device: errno
  int ExclusiveClaimError = 0;            // errno of a claim after PPEXCL
  int IopermError = 0;
  uint8_t Status = 0x7F;  // DOUT high
  uint8_t Control = 0x0B;
  std::vector<std::string> Log;

  int Open(const std::string& Path, int) override {
    if (const auto Error = OpenErrors.find(Path); Error != OpenErrors.end()) {
      Log.push_back("open " + Path + " failed");
      return -Error->second;
    }
    Log.push_back("open " + Path + " = " + std::to_string(FNextFd));
    return FNextFd++;
  }
  int Close(int Fd) override {
    Log.push_back("close " + std::to_string(Fd));
    FExclusive.erase(Fd);
    return 0;
  }
  int Ioctl(int Fd, unsigned long Request, void* Argument) override {
    auto* Byte = static_cast<uint8_t*>(Argument);
    const std::string On = " " + std::to_string(Fd);
    switch (Request) {
      case PPEXCL:
        Log.push_back("PPEXCL" + On);
        FExclusive[Fd] = true;
        return 0;
      case PPCLAIM:
        Log.push_back("PPCLAIM" + On);
        return FExclusive[Fd] && ExclusiveClaimError ? -ExclusiveClaimError : 0;
      case PPRELEASE:
        Log.push_back("PPRELEASE" + On);
        return 0;
      case PPWDATA:
        Log.push_back("PPWDATA" + On + " " + Hex(*Byte));
        return 0;
      case PPWCONTROL:
        Log.push_back("PPWCONTROL" + On + " " + Hex(*Byte));
        return 0;
      case PPRDATA:
        Log.push_back("PPRDATA" + On);
        *Byte = 0x55;
        return 0;
      case PPRSTATUS:
        Log.push_back("PPRSTATUS" + On);
        *Byte = Status;
        return 0;
      case PPRCONTROL:
        Log.push_back("PPRCONTROL" + On);
        *Byte = Control;
        return 0;
      default:
        Log.push_back("ioctl" + On + " ?");
        return -EINVAL;
    }
  }
  int Ioperm(unsigned long From, unsigned long Count, int TurnOn) override {
    Log.push_back("ioperm " + Hex(static_cast<unsigned>(From)) + " " + std::to_string(Count) + " " +
                  std::to_string(TurnOn));
    return IopermError ? -IopermError : 0;
  }
  uint8_t Inb(uint16_t Address) override {
    Log.push_back("inb " + Hex(Address));
    return Address % 4 == 1 ? Status : Control;
  }
  void Outb(uint8_t Data, uint16_t Address) override {
    Log.push_back("outb " + Hex(Address) + " " + Hex(Data));
  }

  std::optional<std::string> ReadFile(const std::string& Path) override {
    for (const auto& [Name, Text] : BaseAddresses) {
      if (Path == "/proc/sys/dev/parport/" + Name + "/base-addr") return Text;
    }
    return std::nullopt;
  }
  std::vector<std::string> ListDirectory(const std::string& Path) override {
    std::vector<std::string> Names = {"default"};
    if (Path == "/proc/sys/dev/parport") {
      for (const auto& [Name, Text] : BaseAddresses) Names.push_back(Name);
    }
    return Names;
  }

  // Log lines that start with Prefix.
  size_t Count(const std::string& Prefix) const {
    return static_cast<size_t>(std::count_if(Log.begin(), Log.end(), [&](const std::string& Line) {
      return Line.rfind(Prefix, 0) == 0;
    }));
  }

 private:
  int FNextFd = 3;
  std::map<int, bool> FExclusive;
};

class PpdevTest : public PortFixture {
 protected:
  ~PpdevTest() override { RestorePort(); }
  TScriptedSystem System;
};

TEST_F(PpdevTest, OpensAndClaimsThePortAtTheBaseAddressOnFirstUse) {
  Install<max186::TPpdevPort>(System);
  EXPECT_TRUE(System.Log.empty()) << "nothing is opened before the first access";
  EXPECT_EQ(Read(1), 4095);
  ASSERT_GE(System.Log.size(), 5u);
  EXPECT_THAT(std::vector(System.Log.begin(), System.Log.begin() + 5),
              ElementsAre("open /dev/parport0 = 3", "PPEXCL 3", "PPCLAIM 3", "PPWDATA 3 FF",
                          "PPRCONTROL 3"));
  // Each access one ioctl: 55 writes (data and control) and 13 reads.
  EXPECT_EQ(System.Count("PPWDATA 3") + System.Count("PPWCONTROL 3"), 55u);
  EXPECT_EQ(System.Count("PPRCONTROL 3") + System.Count("PPRSTATUS 3"), 13u);
  EXPECT_EQ(System.Log.back(), "PPWCONTROL 3 0B");
  EXPECT_TRUE(Problems.empty());
}

TEST_F(PpdevTest, EachBaseAddressHasItsOwnPortOpenedOnce) {
  Install<max186::TPpdevPort>(System);
  Read(1);
  max186::SetBaseAddress(0x278);
  Read(1);
  max186::SetBaseAddress(0x378);
  Read(1);
  EXPECT_EQ(System.Count("open"), 2u);
  EXPECT_EQ(System.Count("open /dev/parport1 = 4"), 1u);
  EXPECT_EQ(System.Count("PPWDATA 3"), 2 * 12u) << "two exchanges of 12 data writes at $378";
  EXPECT_EQ(System.Count("PPWDATA 4"), 12u) << "one at $278";
}

// The back ends route each access by its own address: the base address the exchange uses plays
// no part, and a register above a port's base reaches that port.
TEST_F(PpdevTest, EachAccessReachesThePortThatHoldsItsAddress) {
  Install<max186::TPpdevPort>(System);
  max186::SetBaseAddress(0x378);
  max186::Port.WritePort(0x27A, 0x0B);
  EXPECT_EQ(max186::Port.ReadPort(0x279), 0x7F);
  max186::Port.WritePort(0x378, 0x5A);
  EXPECT_THAT(System.Log, ElementsAre("open /dev/parport1 = 3", "PPEXCL 3", "PPCLAIM 3",
                                      "PPWCONTROL 3 0B", "PPRSTATUS 3", "open /dev/parport0 = 4",
                                      "PPEXCL 4", "PPCLAIM 4", "PPWDATA 4 5A"));
}

TEST_F(PpdevTest, ClaimsSharedWhenTheKernelRefusesExclusiveAccess) {
  System.ExclusiveClaimError = ENXIO;  // the lp driver holds the port
  Install<max186::TPpdevPort>(System);
  Read(1);
  EXPECT_THAT(std::vector(System.Log.begin(), System.Log.begin() + 7),
              ElementsAre("open /dev/parport0 = 3", "PPEXCL 3", "PPCLAIM 3", "close 3",
                          "open /dev/parport0 = 4", "PPCLAIM 4", "PPWDATA 4 FF"));
  EXPECT_TRUE(Problems.empty());
}

TEST_F(PpdevTest, WritesRegistersRawButNeverTurnTheDataLinesAround) {
  Install<max186::TPpdevPort>(System);
  max186::Port.WritePort(0x37A, 0xE5);  // bit 5 would switch the data lines to input
  max186::Port.WritePort(0x379, 0x12);  // status is read-only
  max186::Port.WritePort(0x378, 0x5A);
  EXPECT_EQ(max186::Port.ReadPort(0x378), 0x55);
  EXPECT_THAT(std::vector(System.Log.begin() + 3, System.Log.end()),
              ElementsAre("PPWCONTROL 3 C5", "PPWDATA 3 5A", "PPRDATA 3"));
}

TEST_F(PpdevTest, PortThatCannotBeOpenedIsReportedOnceAndReadsAsFloating) {
  System.OpenErrors["/dev/parport0"] = EACCES;
  Install<max186::TPpdevPort>(System);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Read(1), 0);
  EXPECT_EQ(Read(2), 0);
  EXPECT_EQ(max186::Port.ReadPort(0x379), 0xFF);
  const std::string Stderr = testing::internal::GetCapturedStderr();

  ASSERT_EQ(Problems.size(), 1u);
  EXPECT_THAT(Problems[0],
              AllOf(HasSubstr("$378"), HasSubstr("/dev/parport0"), HasSubstr("Permission denied"),
                    HasSubstr("group lp"), HasSubstr("--simulate")));
  EXPECT_EQ(Stderr.find(Problems[0]), Stderr.rfind(Problems[0])) << "once on standard error:\n"
                                                                 << Stderr;
  EXPECT_NE(Stderr.find(Problems[0]), std::string::npos);
  EXPECT_EQ(System.Count("open"), 1u) << "not retried";

  // The other port is a port of its own.
  max186::SetBaseAddress(0x278);
  EXPECT_EQ(Read(1), 4095);
  EXPECT_EQ(Problems.size(), 1u);
}

TEST_F(PpdevTest, AddressWithoutAPortIsReportedOnce) {
  Install<max186::TPpdevPort>(System);
  max186::SetBaseAddress(0x3BC);
  testing::internal::CaptureStderr();
  Read(1);
  Read(1);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(Problems.size(), 1u);
  EXPECT_THAT(Problems[0],
              AllOf(HasSubstr("$3BC"), HasSubstr("no parallel port"), HasSubstr("--simulate")));
  EXPECT_EQ(System.Count("open"), 0u);
}

TEST_F(PpdevTest, ReleasesAndClosesItsPortsAtTheEnd) {
  {
    max186::TPpdevPort Port(System);
    Port.Write(0x378, 0xFF);
    max186::SetBaseAddress(0x278);
    Port.Write(0x278, 0xFF);
  }
  EXPECT_THAT(std::vector(System.Log.end() - 4, System.Log.end()),
              ElementsAre("PPRELEASE 3", "close 3", "PPRELEASE 4", "close 4"));
}

class DirectIoTest : public PortFixture {
 protected:
  ~DirectIoTest() override { RestorePort(); }
  TScriptedSystem System;
};

TEST_F(DirectIoTest, AsksForPermissionBeforeTheFirstInstruction) {
  Install<max186::TDirectPort>(System);
  EXPECT_EQ(Read(1), 4095);
  ASSERT_GE(System.Log.size(), 4u);
  EXPECT_THAT(std::vector(System.Log.begin(), System.Log.begin() + 4),
              ElementsAre("ioperm 378 3 1", "outb 378 FF", "inb 37A", "outb 37A 0B"));
  EXPECT_EQ(System.Count("outb"), 55u);
  EXPECT_EQ(System.Count("inb 379"), 12u);

  max186::SetBaseAddress(0x278);
  Read(1);
  EXPECT_EQ(System.Count("ioperm"), 2u);
  EXPECT_EQ(System.Count("outb 27"), 55u);
}

TEST_F(DirectIoTest, EachAccessNeedsThePermissionOfItsOwnAddress) {
  Install<max186::TDirectPort>(System);
  max186::SetBaseAddress(0x378);
  max186::Port.WritePort(0x278, 0x5A);
  max186::Port.WritePort(0x27A, 0x0B);
  max186::Port.WritePort(0x3BC, 0xFF);
  EXPECT_THAT(System.Log, ElementsAre("ioperm 278 3 1", "outb 278 5A", "outb 27A 0B",
                                      "ioperm 3BC 3 1", "outb 3BC FF"));
}

TEST_F(DirectIoTest, WithoutPermissionNoInstructionRunsAndTheRefusalIsReportedOnce) {
  System.IopermError = EPERM;
  Install<max186::TDirectPort>(System);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Read(1), 0);
  EXPECT_EQ(Read(2), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(System.Count("inb") + System.Count("outb"), 0u);
  EXPECT_EQ(System.Count("ioperm"), 1u);
  ASSERT_EQ(Problems.size(), 1u);
  EXPECT_THAT(Problems[0], AllOf(HasSubstr("$378"), HasSubstr("Operation not permitted"),
                                 HasSubstr("root"), HasSubstr("--simulate")));
}

}  // namespace
