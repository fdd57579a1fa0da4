#include "sensor/SystemCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/io.h>
#include <sys/stat.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace max186 {

int TSystemCalls::Open(const std::string& /*Path*/, int /*Flags*/) { return -ENOSYS; }
int TSystemCalls::Close(int /*Fd*/) { return -ENOSYS; }
int TSystemCalls::Ioctl(int /*Fd*/, unsigned long /*Request*/, void* /*Argument*/) {
  return -ENOSYS;
}
int TSystemCalls::Ioperm(unsigned long /*From*/, unsigned long /*Count*/, int /*TurnOn*/) {
  return -ENOSYS;
}
int TSystemCalls::Access(const std::string& /*Path*/, int /*Mode*/) { return -ENOSYS; }
uint8_t TSystemCalls::Inb(uint16_t /*Address*/) { return 0xFF; }
void TSystemCalls::Outb(uint8_t /*Data*/, uint16_t /*Address*/) {}
std::optional<std::string> TSystemCalls::ReadFile(const std::string& /*Path*/) {
  return std::nullopt;
}
std::vector<std::string> TSystemCalls::ListDirectory(const std::string& /*Path*/) { return {}; }
std::string TSystemCalls::GroupOf(const std::string& /*Path*/) { return {}; }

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
  int Access(const std::string& Path, int Mode) override {
    return Result(::access(Path.c_str(), Mode));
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

  std::string GroupOf(const std::string& Path) override {
    struct stat Status {};
    if (::stat(Path.c_str(), &Status) != 0) return {};
    const group* Group = ::getgrgid(Status.st_gid);
    return Group ? Group->gr_name : std::to_string(Status.st_gid);
  }
};

}  // namespace

TSystemCalls& RealSystemCalls() {
  static TRealSystemCalls System;
  return System;
}

namespace {

struct TErrorWords {
  int Error;
  const char* Text;  // the C library's English words, which the catalogue translates
};

// The errors that the port, bus, trace and log messages meet.
constexpr TErrorWords ErrorWords[] = {
    {EPERM, QT_TRANSLATE_NOOP("tavrin", "Operation not permitted")},   // ioperm, a locked port
    {ENOENT, QT_TRANSLATE_NOOP("tavrin", "No such file or directory")},  // no device node
    {EIO, QT_TRANSLATE_NOOP("tavrin", "Input/output error")},          // the device failed
    {ENXIO, QT_TRANSLATE_NOOP("tavrin", "No such device or address")},  // a node without driver
    {EACCES, QT_TRANSLATE_NOOP("tavrin", "Permission denied")},        // not in the device's group
    {EBUSY, QT_TRANSLATE_NOOP("tavrin", "Device or resource busy")},   // a port someone holds
    {ENODEV, QT_TRANSLATE_NOOP("tavrin", "No such device")},           // a module not loaded
    {ENOTDIR, QT_TRANSLATE_NOOP("tavrin", "Not a directory")},         // a log file's folder
    {EISDIR, QT_TRANSLATE_NOOP("tavrin", "Is a directory")},           // a log file's name
    {EINVAL, QT_TRANSLATE_NOOP("tavrin", "Invalid argument")},         // a setting refused
    {EFBIG, QT_TRANSLATE_NOOP("tavrin", "File too large")},            // a log past its limit
    {ENOSPC, QT_TRANSLATE_NOOP("tavrin", "No space left on device")},  // a full disk
    {EROFS, QT_TRANSLATE_NOOP("tavrin", "Read-only file system")},     // a log on a read-only disk
    {ENOTTY, QT_TRANSLATE_NOOP("tavrin", "Inappropriate ioctl for device")},  // not a port
    {EDQUOT, QT_TRANSLATE_NOOP("tavrin", "Disk quota exceeded")},      // a log past the quota
};

}  // namespace

std::string ErrorText(int Error, const TTranslator& Translator) {
  for (const TErrorWords& Words : ErrorWords) {
    if (Words.Error == Error) return Translated(Translator, Words.Text);
  }
  const char* Text = ::strerrordesc_np(Error);
  return Text ? Text : "error " + std::to_string(Error);
}

}  // namespace max186
