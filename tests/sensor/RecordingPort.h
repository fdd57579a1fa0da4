#pragma once
// A port for tests: it records every access and pause in order, and answers reads through a
// function of the address (by default the floating bus's $FF).
#include <cstdint>
#include <functional>
#include <vector>

#include "sensor/PortAccess.h"

namespace max186 {

struct TPortEvent {
  enum TKind : uint8_t { Write, Read, Pause };
  TKind Kind;
  uint16_t Address;  // 0 for a pause
  uint8_t Value;     // written, or returned
  uint32_t Microseconds = 0;
  friend bool operator==(const TPortEvent&, const TPortEvent&) = default;
};

class TRecordingPort final : public TPortAccess {
 public:
  using TAnswer = std::function<uint8_t(uint16_t Address)>;
  explicit TRecordingPort(TAnswer Answer = [](uint16_t) -> uint8_t { return 0xFF; });

  void Write(uint16_t Address, uint8_t Data) override;
  uint8_t Read(uint16_t Address) override;
  void Pause(uint32_t Microseconds) override;

  std::vector<TPortEvent> Events;

 private:
  TAnswer FAnswer;
};

}  // namespace max186
