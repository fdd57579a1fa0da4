#pragma once
// The operating-system calls the real port back ends make, behind an interface so that tests can
// put a scripted system in their place (this machine's kernel has neither parallel ports nor
// ioperm).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace max186 {

class TSystemCalls {
 public:
  virtual ~TSystemCalls() = default;

  // Each returns what the system call returns, or -errno when it fails.
  virtual int Open(const std::string& Path, int Flags) = 0;
  virtual int Close(int Fd) = 0;
  virtual int Ioctl(int Fd, unsigned long Request, void* Argument) = 0;
  virtual int Ioperm(unsigned long From, unsigned long Count, int TurnOn) = 0;

  // Port instructions; only valid after a successful Ioperm over the address.
  virtual uint8_t Inb(uint16_t Address) = 0;
  virtual void Outb(uint8_t Data, uint16_t Address) = 0;

  // Small text files and directory listings of /proc.
  virtual std::optional<std::string> ReadFile(const std::string& Path) = 0;
  virtual std::vector<std::string> ListDirectory(const std::string& Path) = 0;
};

TSystemCalls& RealSystemCalls();

// The English text of an error number (not the locale's: messages also go into Windows-1252 text).
std::string ErrorText(int Error);

}  // namespace max186
