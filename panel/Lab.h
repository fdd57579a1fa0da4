#pragma once
// The lab as the panel knows it: one entry per station, made by its first readable record and
// kept for good, with its last record, when that record came and what its status topic says.
// Messages come in as the broker sent them; a record that cannot be read is counted, never kept.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panel/StationRecord.h"
#include "sensor/Clock.h"

namespace panel {

using TSteadyTime = max186::TClock::TSteadyTime;

// A station's records since its tile was last drawn, the newest last; its chart takes them all,
// up to this many (older ones fall out of a frame that came that late).
constexpr size_t MaxUndrawn = 64;
// Stations the panel follows at most: a flood of made-up names must not fill the memory.
constexpr size_t MaxStations = 1000;
// A station whose last reading is older than this has no signal.
constexpr std::chrono::seconds SilenceLimit(1);

enum class TState : uint8_t {
  Ok,        // readings come, with the status ok
  NoSignal,  // the last one's status is not ok, or none came for more than SilenceLimit
  Offline,   // its status topic says offline
};

struct TStation {
  std::string Name;
  TStationRecord Last;
  TSteadyTime Arrival;                 // of Last, on the steady clock
  std::optional<bool> Online;          // what TOPIC/status last said
  std::vector<TStationRecord> Undrawn;  // since the tile was last drawn
  bool Changed = true;                 // since the tile was last drawn
};

TState StateOf(const TStation& Station, TSteadyTime Now);

class TLab {
 public:
  // Filter: the subscription the messages come from ("lab/+/angle"); the availability of a
  // station publishing on T comes on T/status.
  explicit TLab(std::string Filter) : FFilter(std::move(Filter)) {}

  // One message that arrived at Arrival (Now: the wall clock's time then). A retained record
  // is as old as its own time says: the station may have been silent for long.
  void Take(std::string_view Topic, std::string_view Payload, bool Retained, TSteadyTime Arrival,
            std::chrono::system_clock::time_point Now);
  // Messages lost on the way in (a batch that the window took too late).
  void CountLost(uint64_t Count) { FUnreadable += Count; }

  // By name, in name order.
  std::map<std::string, TStation>& Stations() { return FStations; }
  const std::map<std::string, TStation>& Stations() const { return FStations; }
  // Messages skipped: unreadable records and availabilities, names that are not a station's,
  // stations beyond MaxStations.
  uint64_t Unreadable() const { return FUnreadable; }

 private:
  // The station the record went to; null when it was skipped.
  TStation* TakeRecord(std::string_view Topic, std::string_view Payload, TSteadyTime Arrival);
  void TakeAvailability(std::string_view Topic, std::string_view Payload);

  std::string FFilter;
  std::map<std::string, TStation> FStations;
  std::map<std::string, std::string, std::less<>> FNameOfTopic;  // a records' topic: its station
  // What a status topic said before its station's first record, by the records' topic.
  std::map<std::string, bool, std::less<>> FEarlyAvailability;
  uint64_t FUnreadable = 0;
};

}  // namespace panel
