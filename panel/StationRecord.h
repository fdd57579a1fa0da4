#pragma once
// What the panel reads from the broker: a station's JSON record and its availability, checked
// field by field. A payload is untrusted input: anything that is not a record the stations write
// (too long, not JSON, a field missing or of the wrong type, a number out of its range, a name
// that is not a station's) is not read at all.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sensor/Record.h"

namespace panel {

// The longest payload read: a record is about 150 bytes.
constexpr size_t MaxPayload = 1024;

struct TStationRecord {
  std::string Station;  // "station", when the record names it
  std::chrono::system_clock::time_point Time;
  int32_t Travel = 0;  // degrees: the travel of a known sensor model
  uint16_t S1 = 0;
  uint16_t S2 = 0;
  std::optional<double> Angle;  // degrees; there exactly when the status is ok
  max186::TSignal Status = max186::TSignal::NoSignal;
};

// The record in Payload, compact or indented; none when it cannot be read.
std::optional<TStationRecord> ReadRecord(std::string_view Payload);

// What TOPIC/status says: true for "online", false for "offline"; none for anything else.
std::optional<bool> ReadAvailability(std::string_view Payload);

// The topic level that the first wildcard of Filter matched in Topic ("bench-2" for
// "lab/+/angle" and "lab/bench-2/angle"); none when Filter has no wildcard or does not match.
std::optional<std::string> MatchedLevel(std::string_view Filter, std::string_view Topic);

// Whether Topic matches the subscription Filter.
bool Matches(std::string_view Filter, std::string_view Topic);

}  // namespace panel
