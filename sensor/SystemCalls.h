#pragma once
// The operating-system calls the real port back ends make, behind an interface so that tests can
// put a scripted system in their place (this machine's kernel has neither parallel ports, nor SPI
// buses, nor ioperm). A call a system does not provide fails with ENOSYS, so that a stand-in for
// one device answers only what it knows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sensor/Messages.h"

namespace max186 {

class TSystemCalls {
 public:
  virtual ~TSystemCalls() = default;

  // Each returns what the system call returns, or -errno when it fails.
  virtual int Open(const std::string& Path, int Flags);
  virtual int Close(int Fd);
  virtual int Ioctl(int Fd, unsigned long Request, void* Argument);
  virtual int Ioperm(unsigned long From, unsigned long Count, int TurnOn);
  // access(2): 0 when this user may use Path in Mode (R_OK, W_OK...), else -errno.
  virtual int Access(const std::string& Path, int Mode);

  // Port instructions; only valid after a successful Ioperm over the address.
  virtual uint8_t Inb(uint16_t Address);
  virtual void Outb(uint8_t Data, uint16_t Address);

  // Small text files and directory listings of /proc and /sys (names without "." and "..").
  virtual std::optional<std::string> ReadFile(const std::string& Path);
  virtual std::vector<std::string> ListDirectory(const std::string& Path);
  // The name of the group that owns Path ("lp"), empty when unknown.
  virtual std::string GroupOf(const std::string& Path);
};

TSystemCalls& RealSystemCalls();

// The words for an error number: the C library's English (not the locale's), in Translator's
// language for the errors the programs' messages meet.
std::string ErrorText(int Error, const TTranslator& Translator = {});

}  // namespace max186
