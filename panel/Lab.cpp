/*
 * Routes each message by its topic: status topics go to the availability of a station, topics
 * matching the filter go to records, and anything else is counted as unreadable. FNameOfTopic
 * links a records' topic to its station. A status that arrives before that link exists waits in
 * FEarlyAvailability until the first record comes.
 */
#include "panel/Lab.h"

#include "outputs/OutputOptions.h"

namespace panel {

namespace {

constexpr std::string_view StatusSuffix = "/status";

}  // namespace

TState StateOf(const TStation& Station, TSteadyTime Now) {
  // An unknown availability (no status yet) does not count as offline.
  if (Station.Online == false) return TState::Offline;
  if (Station.Last.Status != max186::TSignal::Ok || Now - Station.Arrival > SilenceLimit)
    return TState::NoSignal;
  return TState::Ok;
}

void TLab::Take(std::string_view Topic, std::string_view Payload, bool Retained,
                TSteadyTime Arrival, std::chrono::system_clock::time_point Now) {
  // A filter ending in '#' also matches the status topics: they are told apart by their name.
  if (Topic.ends_with(StatusSuffix) &&
      Matches(FFilter, Topic.substr(0, Topic.size() - StatusSuffix.size()))) {
    TakeAvailability(Topic.substr(0, Topic.size() - StatusSuffix.size()), Payload);
  } else if (Matches(FFilter, Topic)) {
    TStation* Station = TakeRecord(Topic, Payload, Arrival);
    // Never newer than its arrival, whatever the station's clock says.
    if (Station && Retained)
      Station->Arrival -= std::max(Now - Station->Last.Time, std::chrono::system_clock::duration(0));
  } else {
    ++FUnreadable;
  }
}

TStation* TLab::TakeRecord(std::string_view Topic, std::string_view Payload, TSteadyTime Arrival) {
  std::optional<TStationRecord> Record = ReadRecord(Payload);
  if (!Record) {
    ++FUnreadable;
    return nullptr;
  }
  // The name inside the record wins over the name taken from the topic level.
  const std::string Name =
      !Record->Station.empty() ? Record->Station : MatchedLevel(FFilter, Topic).value_or("");
  auto Found = FStations.find(Name);
  if (Found == FStations.end()) {
    if (!outputs::ValidStationName(Name) || FStations.size() >= MaxStations) {
      ++FUnreadable;
      return nullptr;
    }
    Found = FStations.emplace(Name, TStation{}).first;
    Found->second.Name = Name;
  }
  TStation& Station = Found->second;
  // Its availability comes on its records' topic; what came before the first record counts.
  if (const auto Named = FNameOfTopic.find(Topic); Named == FNameOfTopic.end()) {
    // Once the map is full, new topics get no link, and their statuses keep going to
    // FEarlyAvailability.
    if (FNameOfTopic.size() < MaxStations) FNameOfTopic.emplace(Topic, Name);
    if (const auto Early = FEarlyAvailability.find(Topic); Early != FEarlyAvailability.end()) {
      Station.Online = Early->second;
      FEarlyAvailability.erase(Early);
    }
  }
  // A full list loses its oldest record, keeping at most MaxUndrawn.
  if (Station.Undrawn.size() == MaxUndrawn) Station.Undrawn.erase(Station.Undrawn.begin());
  Station.Undrawn.push_back(*Record);
  Station.Last = std::move(*Record);
  Station.Arrival = Arrival;
  Station.Changed = true;
  return &Station;
}

void TLab::TakeAvailability(std::string_view RecordsTopic, std::string_view Payload) {
  const std::optional<bool> Online = ReadAvailability(Payload);
  if (!Online) {
    ++FUnreadable;
    return;
  }
  if (const auto Named = FNameOfTopic.find(RecordsTopic); Named != FNameOfTopic.end()) {
    // A topic is linked only after its station exists, and stations are never erased here, so at()
    // finds it.
    TStation& Station = FStations.at(Named->second);
    Station.Online = *Online;
    Station.Changed = true;
  } else if (FEarlyAvailability.size() < MaxStations) {
    // Only the latest status per topic is kept.
    FEarlyAvailability.insert_or_assign(std::string(RecordsTopic), *Online);
  }
}

}  // namespace panel
