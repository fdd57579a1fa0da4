#include "sensor/SystemCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/io.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace max186 {

namespace {

int Result(int Value) { return Value < 0 ? -errno : Value; }

class TRealSystemCalls final : public TSystemCalls {
 public:
  int Open(const std::string& Path, int Flags) override {
    return Result(::open(Path.c_str(), Flags));
  }
  int Close(int Fd) override { return Result(::close(Fd)); }
  int Ioctl(int Fd, unsigned long Request, void* Argument) override {
    return Result(::ioctl(Fd, Request, Argument));
  }
  int Ioperm(unsigned long From, unsigned long Count, int TurnOn) override {
    return Result(::ioperm(From, Count, TurnOn));
  }
  uint8_t Inb(uint16_t Address) override { return ::inb(Address); }
  void Outb(uint8_t Data, uint16_t Address) override { ::outb(Data, Address); }

  std::optional<std::string> ReadFile(const std::string& Path) override {
    std::ifstream File(Path);
    if (!File) return std::nullopt;
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
  }

  std::vector<std::string> ListDirectory(const std::string& Path) override {
    std::vector<std::string> Names;
    if (DIR* Directory = ::opendir(Path.c_str())) {
      while (const dirent* Entry = ::readdir(Directory)) {
        if (Entry->d_name[0] != '.') Names.emplace_back(Entry->d_name);
      }
      ::closedir(Directory);
    }
    return Names;
  }
};

}  // namespace

TSystemCalls& RealSystemCalls() {
  static TRealSystemCalls System;
  return System;
}

std::string ErrorText(int Error) {
  const char* Text = ::strerrordesc_np(Error);
  return Text ? Text : "error " + std::to_string(Error);
}

}  // namespace max186
