// The ppdev and direct back ends, on a scripted system in place of the kernel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "PortFixture.h"
#include "ScriptedSystem.h"
#include "sensor/DirectIo.h"
#include "sensor/Ppdev.h"
#include "sensor/max186.h"

namespace {

using max186::TScriptedSystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// RestorePort runs in the destructor body, before the member System is destroyed.
class PpdevTest : public PortFixture {
 protected:
  ~PpdevTest() override { RestorePort(); }
  TScriptedSystem System;
};

// Install alone makes no call to the kernel; the first access opens /dev/parport0 (descriptors
// count from 3), asks PPEXCL, claims, then starts the exchange.
TEST_F(PpdevTest, OpensAndClaimsThePortAtTheBaseAddressOnFirstUse) {
  Install<max186::TPpdevPort>(System, Station.Problems());
  EXPECT_TRUE(System.Log.empty()) << "nothing is opened before the first access";
  // The script's status is $7F, DOUT high, so all twelve bits are 1: 4095.
  EXPECT_EQ(Read(1), 4095);
  ASSERT_GE(System.Log.size(), 5u);
  EXPECT_THAT(std::vector(System.Log.begin(), System.Log.begin() + 5),
              ElementsAre("open /dev/parport0 = 3", "PPEXCL 3", "PPCLAIM 3", "PPWDATA 3 FF",
                          "PPRCONTROL 3"));
  // Each access one ioctl: 55 writes (data and control) and 13 reads.
  EXPECT_EQ(System.Count("PPWDATA 3") + System.Count("PPWCONTROL 3"), 55u);
  // 55 writes and 13 reads make the 68 accesses of one exchange: 12 status reads plus the one
  // control read.
  EXPECT_EQ(System.Count("PPRCONTROL 3") + System.Count("PPRSTATUS 3"), 13u);
  // The final write sets bit 0 on the control value found; the script's $0B already has it, so $0B
  // is written back.
  EXPECT_EQ(System.Log.back(), "PPWCONTROL 3 0B");
  EXPECT_TRUE(Problems.empty());
}

// parport1's base-addr 632 is $278, so $278 gets descriptor 4 while $378 keeps descriptor 3 for
// both of its exchanges.
TEST_F(PpdevTest, EachBaseAddressHasItsOwnPortOpenedOnce) {
  Install<max186::TPpdevPort>(System, Station.Problems());
  Read(1);
  max186::SetBaseAddress(0x278);
  Read(1);
  max186::SetBaseAddress(0x378);
  Read(1);
  EXPECT_EQ(System.Count("open"), 2u);
  EXPECT_EQ(System.Count("open /dev/parport1 = 4"), 1u);
  // An exchange writes the data register 12 times: $FF, $F0, eight command bits, $F0 and a closing
  // $FF.
  EXPECT_EQ(System.Count("PPWDATA 3"), 2 * 12u) << "two exchanges of 12 data writes at $378";
  EXPECT_EQ(System.Count("PPWDATA 4"), 12u) << "one at $278";
}

// The back ends route each access by its own address: the base address the exchange uses plays
// no part, and a register above a port's base reaches that port.
TEST_F(PpdevTest, EachAccessReachesThePortThatHoldsItsAddress) {
  // Although the base address is $378, $27A and $279 reach parport1's control and status
  // registers, and parport0 is opened only at the first access to $378.
  Install<max186::TPpdevPort>(System, Station.Problems());
  max186::SetBaseAddress(0x378);
  max186::Port.WritePort(0x27A, 0x0B);
  EXPECT_EQ(max186::Port.ReadPort(0x279), 0x7F);
  max186::Port.WritePort(0x378, 0x5A);
  EXPECT_THAT(System.Log, ElementsAre("open /dev/parport1 = 3", "PPEXCL 3", "PPCLAIM 3",
                                      "PPWCONTROL 3 0B", "PPRSTATUS 3", "open /dev/parport0 = 4",
                                      "PPEXCL 4", "PPCLAIM 4", "PPWDATA 4 5A"));
}

TEST_F(PpdevTest, ClaimsSharedWhenTheKernelRefusesExclusiveAccess) {
  // The script fails only a claim that follows PPEXCL, so the port closes descriptor 3, reopens
  // the node and claims without PPEXCL, and no problem is recorded.
  System.ExclusiveClaimError = ENXIO;  // the lp driver holds the port
  Install<max186::TPpdevPort>(System, Station.Problems());
  Read(1);
  EXPECT_THAT(std::vector(System.Log.begin(), System.Log.begin() + 7),
              ElementsAre("open /dev/parport0 = 3", "PPEXCL 3", "PPCLAIM 3", "close 3",
                          "open /dev/parport0 = 4", "PPCLAIM 4", "PPWDATA 4 FF"));
  EXPECT_TRUE(Problems.empty());
}

// Bit 5 is cleared from the control value ($E5 becomes $C5), the write to the status offset issues
// no ioctl, and the data read goes through PPRDATA, which the script answers with $55.
TEST_F(PpdevTest, WritesRegistersRawButNeverTurnTheDataLinesAround) {
  Install<max186::TPpdevPort>(System, Station.Problems());
  max186::Port.WritePort(0x37A, 0xE5);  // bit 5 would switch the data lines to input
  max186::Port.WritePort(0x379, 0x12);  // status is read-only
  max186::Port.WritePort(0x378, 0x5A);
  EXPECT_EQ(max186::Port.ReadPort(0x378), 0x55);
  // The first three log entries are the open, PPEXCL and PPCLAIM of the first use.
  EXPECT_THAT(std::vector(System.Log.begin() + 3, System.Log.end()),
              ElementsAre("PPWCONTROL 3 C5", "PPWDATA 3 5A", "PPRDATA 3"));
}

TEST_F(PpdevTest, PortThatCannotBeOpenedIsReportedOnceAndReadsAsFloating) {
  // With open failing on EACCES, samples read 0 and registers $FF; one problem naming the address,
  // node, error text, group and --simulate is recorded and printed, and the node is never opened
  // again.
  System.OpenErrors["/dev/parport0"] = EACCES;
  Install<max186::TPpdevPort>(System, Station.Problems());
  testing::internal::CaptureStderr();
  EXPECT_EQ(Read(1), 0);
  EXPECT_EQ(Read(2), 0);
  EXPECT_EQ(max186::Port.ReadPort(0x379), 0xFF);
  const std::string Stderr = testing::internal::GetCapturedStderr();

  ASSERT_EQ(Problems.size(), 1u);
  EXPECT_THAT(Problems[0],
              AllOf(HasSubstr("$378"), HasSubstr("/dev/parport0"), HasSubstr("Permission denied"),
                    HasSubstr("group lp"), HasSubstr("--simulate")));
  // find and rfind give the same position only if the message appears at most once; the next check
  // requires at least once.
  EXPECT_EQ(Stderr.find(Problems[0]), Stderr.rfind(Problems[0])) << "once on standard error:\n"
                                                                 << Stderr;
  EXPECT_NE(Stderr.find(Problems[0]), std::string::npos);
  EXPECT_EQ(System.Count("open"), 1u) << "not retried";

  // The other port is a port of its own.
  max186::SetBaseAddress(0x278);
  // $278 maps to parport1, which opens normally, so it reads 4095 and adds no problem.
  EXPECT_EQ(Read(1), 4095);
  EXPECT_EQ(Problems.size(), 1u);
}

// The advice ends with the program's own way to choose another port, when it has one.
TEST_F(PpdevTest, AddressWithoutAPortIsReportedOnce) {
  const struct {
    const char* ChoosePort;
    const char* Advice;
  } Cases[] = {
      {nullptr, "see the ports found with --list-ports, or start with --simulate"},
      {"choose another port with --port",
       "see the ports found with --list-ports, choose another port with --port, or start with "
       "--simulate"},
  };
  for (const auto& Case : Cases) {
    Problems.clear();
    // The last argument is the text that, when given, goes into the advice between --list-ports
    // and --simulate.
    Install<max186::TPpdevPort>(System, Station.Problems(), std::nullopt, Case.ChoosePort);
    // $3BC is in no base-addr file, so no node is opened and the second read adds no second
    // problem.
    max186::SetBaseAddress(0x3BC);
    testing::internal::CaptureStderr();
    Read(1);
    Read(1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_THAT(Problems[0],
                AllOf(HasSubstr("$3BC"), HasSubstr("no parallel port"), HasSubstr(Case.Advice)));
  }
  // Checked after both cases, so neither opened any node.
  EXPECT_EQ(System.Count("open"), 0u);
}

// Writes on a scoped port outside the exchange; leaving the scope destroys it, which releases and
// closes each descriptor in the order they were opened.
TEST_F(PpdevTest, ReleasesAndClosesItsPortsAtTheEnd) {
  {
    max186::TPpdevPort Port(System, Station.Problems());
    Port.Write(0x378, 0xFF);
    max186::SetBaseAddress(0x278);
    Port.Write(0x278, 0xFF);
  }
  EXPECT_THAT(std::vector(System.Log.end() - 4, System.Log.end()),
              ElementsAre("PPRELEASE 3", "close 3", "PPRELEASE 4", "close 4"));
}

// As with PpdevTest, RestorePort runs before System is destroyed.
class DirectIoTest : public PortFixture {
 protected:
  ~DirectIoTest() override { RestorePort(); }
  TScriptedSystem System;
};

// ioperm grants three addresses from the base before any instruction; then every write is an outb,
// control is read once at $37A and status 12 times at $379. A new base asks ioperm again.
TEST_F(DirectIoTest, AsksForPermissionBeforeTheFirstInstruction) {
  Install<max186::TDirectPort>(System, Station.Problems());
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

// Permission follows each access's own address: $278 and $27A share one ioperm call, $3BC needs
// its own, and $378 is never asked for because nothing accesses it.
TEST_F(DirectIoTest, EachAccessNeedsThePermissionOfItsOwnAddress) {
  Install<max186::TDirectPort>(System, Station.Problems());
  max186::SetBaseAddress(0x378);
  max186::Port.WritePort(0x278, 0x5A);
  max186::Port.WritePort(0x27A, 0x0B);
  max186::Port.WritePort(0x3BC, 0xFF);
  EXPECT_THAT(System.Log, ElementsAre("ioperm 278 3 1", "outb 278 5A", "outb 27A 0B",
                                      "ioperm 3BC 3 1", "outb 3BC FF"));
}

TEST_F(DirectIoTest, WithoutPermissionNoInstructionRunsAndTheRefusalIsReportedOnce) {
  // With ioperm refused, no inb or outb runs, samples read 0, ioperm is tried once across both
  // reads, and one problem names the address, error text, root and --simulate.
  System.IopermError = EPERM;
  Install<max186::TDirectPort>(System, Station.Problems());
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

namespace {

using max186::TListedPort;
using max186::TPortChoice;

// Ports come from /sys or /proc, ordered by number (parport2 before parport10); an entry has no
// address when /proc lacks it or holds no number. The script's 888 and 632 are $378 and $278.
TEST(ListedPorts, ThePortsOfSysAndProcInTheOrderOfTheirNumbers) {
  struct TCase {
    const char* What;
    void (*Change)(TScriptedSystem&);
    std::vector<TListedPort> Ports;
  };
  // The comma operator lets a lambda make two edits in one statement.
  const TCase Cases[] = {
      {"both folders", [](TScriptedSystem&) {},
       {{"/dev/parport0", 0x378}, {"/dev/parport1", 0x278}}},
      {"a card's port, tenth after second",
       [](TScriptedSystem& S) { S.AddPort(10, 0xE000), S.AddPort(2, 0xD010); },
       {{"/dev/parport0", 0x378},
        {"/dev/parport1", 0x278},
        {"/dev/parport2", 0xD010},
        {"/dev/parport10", 0xE000}}},
      {"only in /sys, without an address",
       [](TScriptedSystem& S) { S.Remove("/proc/sys/dev/parport/parport1"); },
       {{"/dev/parport0", 0x378}, {"/dev/parport1", std::nullopt}}},
      {"only in /proc", [](TScriptedSystem& S) { S.Remove("/sys/class/parport/parport0"); },
       {{"/dev/parport0", 0x378}, {"/dev/parport1", 0x278}}},
      {"an address that is no number",
       [](TScriptedSystem& S) { S.Files["/proc/sys/dev/parport/parport0/base-addr"] = "-\n"; },
       {{"/dev/parport0", std::nullopt}, {"/dev/parport1", 0x278}}},
      {"no parport driver",
       [](TScriptedSystem& S) { S.Remove("/sys/class/parport"), S.Remove("/proc/sys"); },
       {}},
  };
  for (const TCase& Case : Cases) {
    TScriptedSystem System;
    Case.Change(System);
    EXPECT_EQ(max186::ListedPorts(System), Case.Ports) << Case.What;
  }
}

TEST_F(PpdevTest, AnAddressIsMatchedToTheKernelsList) {
  // parport2 is known only from the kernel's list, so base $D010 is matched to it and
  // /dev/parport2 is opened.
  System.AddPort(2, 0xD010);
  Install<max186::TPpdevPort>(System, Station.Problems());
  max186::SetBaseAddress(0xD010);
  EXPECT_EQ(Read(1), 4095);
  EXPECT_EQ(System.Log.front(), "open /dev/parport2 = 3");
  EXPECT_EQ(System.Count("PPWDATA 3") + System.Count("PPWCONTROL 3"), 55u);
  EXPECT_TRUE(Problems.empty());
}

TEST_F(PpdevTest, ANamedDeviceIsOpenedAsGiven) {
  // Not in the kernel's list: its base address is only the exchange's name for it.
  Install<max186::TPpdevPort>(System, Station.Problems(),
                              TPortChoice{TPortChoice::ParallelDevice, 0, "/dev/parport7"});
  // A named device is given base 0: the exchange at 0 opens /dev/parport7 once, and $378 still
  // opens parport0 from the kernel's list.
  max186::SetBaseAddress(0);
  EXPECT_EQ(Read(1), 4095);
  EXPECT_EQ(System.Log.front(), "open /dev/parport7 = 3");
  EXPECT_EQ(System.Count("open"), 1u);
  // The ports of the menu are still the kernel's.
  max186::SetBaseAddress(0x378);
  Read(1);
  EXPECT_EQ(System.Count("open /dev/parport0"), 1u);
}

// For $D010 no node matches, so nothing is opened; for the named device the open fails with
// ENOENT. Each message names the port as chosen: by address without a /dev path, or by path
// without a $ address.
TEST_F(PpdevTest, AMissingPortIsNamedAsTheUserNamedIt) {
  struct TCase {
    std::optional<TPortChoice> Named;
    uint16_t Base;
    std::vector<std::string> Said;
    std::string NotSaid;
  };
  const TCase Cases[] = {
      {std::nullopt,
       0xD010,
       {"at $D010:", "no parallel port", "--list-ports", "--simulate"},
       "/dev"},
      {TPortChoice{TPortChoice::ParallelDevice, 0, "/dev/parport7"},
       0,
       {"parallel port /dev/parport7:", "No such file", "modprobe ppdev", "--list-ports"},
       "$"},
  };
  for (const TCase& Case : Cases) {
    Problems.clear();
    System.OpenErrors["/dev/parport7"] = ENOENT;
    // Install returns the new port, so Failed can be checked after the refused read.
    auto& Port = Install<max186::TPpdevPort>(System, Station.Problems(), Case.Named);
    max186::SetBaseAddress(Case.Base);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Read(1), 0);
    EXPECT_TRUE(Port.Failed());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(Problems.size(), 1u) << "once";
    for (const std::string& Part : Case.Said) EXPECT_THAT(Problems[0], HasSubstr(Part));
    EXPECT_THAT(Problems[0], testing::Not(HasSubstr(Case.NotSaid)));
  }
}

}  // namespace
