#pragma once
// A scripted kernel in place of the real one: a tree of files as /sys, /proc and /dev show them,
// parallel ports answering the ppdev requests, and port instructions. Every call is logged as a
// line of text; descriptors count from 3.
#include <sys/ioctl.h>
// After sys/ioctl.h, which defines the request macros it uses.
#include <linux/ppdev.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sensor/SystemCalls.h"

namespace max186 {

inline std::string Hex(unsigned Value) {
  char Text[8];
  std::snprintf(Text, sizeof Text, "%02X", Value);
  return Text;
}

class TScriptedSystem final : public TSystemCalls {
 public:
  // Two ports, each with its base address and high base (in decimal), and their device nodes.
  std::map<std::string, std::string> Files = {
      {"/sys/class/parport/parport0/uevent", ""},
      {"/sys/class/parport/parport1/uevent", ""},
      {"/proc/sys/dev/parport/default/timeslice", "200\n"},
      {"/proc/sys/dev/parport/parport0/base-addr", "888\t1912\n"},
      {"/proc/sys/dev/parport/parport1/base-addr", "632\t-1\n"},
      {"/dev/parport0", ""},
      {"/dev/parport1", ""},
  };
  std::map<std::string, int> OpenErrors;    // device: errno
  std::map<std::string, int> AccessErrors;  // path: errno of access(2)
  std::map<std::string, std::string> Groups = {{"/dev/parport0", "lp"}, {"/dev/parport1", "lp"}};
  int ExclusiveClaimError = 0;  // errno of a claim after PPEXCL
  int IopermError = 0;
  uint8_t Status = 0x7F;  // DOUT high
  uint8_t Control = 0x0B;
  std::vector<std::string> Log;

  // A port the kernel lists as parportN at Base, with its device node.
  void AddPort(int N, unsigned Base) {
    const std::string Name = "parport" + std::to_string(N);
    Files["/sys/class/parport/" + Name + "/uevent"] = "";
    Files["/proc/sys/dev/parport/" + Name + "/base-addr"] = std::to_string(Base) + "\t-1\n";
    Files["/dev/" + Name] = "";
  }
  // Removes every file under Folder.
  void Remove(const std::string& Folder) {
    std::erase_if(Files, [&](const auto& File) { return File.first.starts_with(Folder); });
  }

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
  int Access(const std::string& Path, int) override {
    if (const auto Error = AccessErrors.find(Path); Error != AccessErrors.end())
      return -Error->second;
    return Files.contains(Path) ? 0 : -ENOENT;
  }
  uint8_t Inb(uint16_t Address) override {
    Log.push_back("inb " + Hex(Address));
    return Address % 4 == 1 ? Status : Control;
  }
  void Outb(uint8_t Data, uint16_t Address) override {
    Log.push_back("outb " + Hex(Address) + " " + Hex(Data));
  }

  std::optional<std::string> ReadFile(const std::string& Path) override {
    if (const auto File = Files.find(Path); File != Files.end()) return File->second;
    return std::nullopt;
  }
  // The names one level below Folder, as readdir gives them: in no particular order (here
  // reversed, so that nothing relies on an order).
  std::vector<std::string> ListDirectory(const std::string& Folder) override {
    std::set<std::string> Names;
    for (const auto& [Path, Text] : Files) {
      if (!Path.starts_with(Folder + "/")) continue;
      const std::string Rest = Path.substr(Folder.size() + 1);
      Names.insert(Rest.substr(0, Rest.find('/')));
    }
    return std::vector<std::string>(Names.rbegin(), Names.rend());
  }
  std::string GroupOf(const std::string& Path) override {
    const auto Group = Groups.find(Path);
    return Group == Groups.end() ? "" : Group->second;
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

}  // namespace max186
