/*
 * Implements the recording port: each write, read and pause appends one event to Events in call
 * order, and a read returns whatever the answer function gives for its address.
 */
#include "tests/sensor/RecordingPort.h"

#include <utility>

namespace max186 {

TRecordingPort::TRecordingPort(TAnswer Answer) : FAnswer(std::move(Answer)) {}

void TRecordingPort::Write(uint16_t Address, uint8_t Data) {
  Events.push_back({TPortEvent::Write, Address, Data});
}

uint8_t TRecordingPort::Read(uint16_t Address) {
  const uint8_t Value = FAnswer(Address);
  Events.push_back({TPortEvent::Read, Address, Value});
  return Value;
}

void TRecordingPort::Pause(uint32_t Microseconds) {
  Events.push_back({TPortEvent::Pause, 0, 0, Microseconds});
}

}  // namespace max186
