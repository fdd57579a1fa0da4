/*
 * Parses what the broker delivers. ReadRecord turns a JSON payload into a TStationRecord only when
 * every field passes its own check, and returns none at the first failure; ReadAvailability reads
 * a status payload. Topic matching splits the filter and the topic into levels and walks them
 * together. It yields both whether they match and which level the first wildcard covered, which
 * MatchedLevel uses to name the station.
 */
#include "panel/StationRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cmath>
#include <vector>

#include "outputs/OutputOptions.h"
#include "sensor/SensorModels.h"

namespace panel {

namespace {

constexpr int MaxSample = 4095;  // 12 bits

// Splits at every '/' and keeps empty levels: "a//b" gives "a", "", "b", and "a/" gives "a", "".
std::vector<std::string_view> Levels(std::string_view Topic) {
  std::vector<std::string_view> Result;
  for (size_t Start = 0;;) {
    const size_t End = std::min(Topic.find('/', Start), Topic.size());
    Result.push_back(Topic.substr(Start, End - Start));
    if (End == Topic.size()) return Result;
    Start = End + 1;
  }
}

// Index of the level that the first wildcard of Filter matched, when Topic matches Filter.
std::optional<std::optional<size_t>> MatchLevels(std::string_view Filter, std::string_view Topic) {
  const std::vector<std::string_view> Wanted = Levels(Filter);
  const std::vector<std::string_view> Got = Levels(Topic);
  std::optional<size_t> Wildcard;
  for (size_t I = 0; I < Wanted.size(); ++I) {
    // '#' ends the comparison and matches the rest, even nothing: "lab/#" matches "lab" with no
    // wildcard index, since the topic has no level at index 1.
    if (Wanted[I] == "#") {
      if (I < Got.size() && !Wildcard) Wildcard = I;
      return Wildcard;
    }
    if (I >= Got.size()) return std::nullopt;
    if (Wanted[I] == "+") {
      if (!Wildcard) Wildcard = I;
    } else if (Wanted[I] != Got[I]) {
      return std::nullopt;
    }
  }
  if (Wanted.size() != Got.size()) return std::nullopt;
  return Wildcard;
}

// A sample as the converter gives it: an integer of 0 to 4095.
std::optional<uint16_t> Sample(const QJsonValue& Value) {
  if (!Value.isDouble()) return std::nullopt;
  const double Number = Value.toDouble();
  // Whole numbers only: 12.5, -1 and 4096 are refused, while 4095 is taken.
  if (Number != std::trunc(Number) || Number < 0 || Number > MaxSample) return std::nullopt;
  return static_cast<uint16_t>(Number);
}

std::optional<max186::TSignal> Signal(const QJsonValue& Value) {
  for (const max186::TSignal Signal :
       {max186::TSignal::Ok, max186::TSignal::NoSignal, max186::TSignal::PortError}) {
    // The status string must equal the name of one of these three signals; anything else refuses
    // the record.
    if (Value.toString().toStdString() == max186::SignalName(Signal)) return Signal;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TStationRecord> ReadRecord(std::string_view Payload) {
  if (Payload.size() > MaxPayload) return std::nullopt;
  QJsonParseError Error;
  const QJsonDocument Document = QJsonDocument::fromJson(
      QByteArray(Payload.data(), static_cast<qsizetype>(Payload.size())), &Error);
  if (Error.error != QJsonParseError::NoError || !Document.isObject()) return std::nullopt;
  const QJsonObject Object = Document.object();
  TStationRecord Record;

  const QJsonValue Time = Object["time"];
  const QDateTime When = QDateTime::fromString(Time.toString(), Qt::ISODateWithMs);
  // The time must be a string that Qt parses as an ISO date; its instant is kept to the
  // millisecond.
  if (!Time.isString() || !When.isValid()) return std::nullopt;
  Record.Time = std::chrono::system_clock::time_point(
      std::chrono::milliseconds(When.toMSecsSinceEpoch()));

  const QJsonValue Travel = Object["travel"];
  // The travel is checked to be a whole number within ±360 before the cast to int32_t, and must
  // then be the travel of a known sensor model.
  const std::optional<max186::TSensorModel> Model =
      Travel.isDouble() && Travel.toDouble() == std::trunc(Travel.toDouble()) &&
              std::abs(Travel.toDouble()) <= 360
          ? max186::ModelWithTravel(static_cast<int32_t>(Travel.toDouble()))
          : std::nullopt;
  const std::optional<uint16_t> S1 = Sample(Object["s1"]);
  const std::optional<uint16_t> S2 = Sample(Object["s2"]);
  const std::optional<max186::TSignal> Status = Signal(Object["status"]);
  if (!Model || !S1 || !S2 || !Status) return std::nullopt;
  Record.Travel = Model->Travel;
  Record.S1 = *S1;
  Record.S2 = *S2;
  Record.Status = *Status;

  // An angle with the status ok, null without: at most the travel times the widest ratio of
  // the samples.
  const QJsonValue Angle = Object["angle"];
  if (Record.Status == max186::TSignal::Ok) {
    const double Degrees = Angle.toDouble(-1);
    // A NaN, infinite or negative angle is refused; with a travel of 345, the upper bound is 345 ×
    // 4095 = 1,412,775.
    if (!Angle.isDouble() || !std::isfinite(Degrees) || Degrees < 0 ||
        Degrees > static_cast<double>(Record.Travel) * MaxSample)
      return std::nullopt;
    Record.Angle = Degrees;
  } else if (!Angle.isNull()) {
    return std::nullopt;
  }

  // The station field may be left out, but when present it must be a string holding a valid
  // station name.
  if (Object.contains("station")) {
    const QJsonValue Station = Object["station"];
    Record.Station = Station.toString().toStdString();
    if (!Station.isString() || !outputs::ValidStationName(Record.Station)) return std::nullopt;
  }
  return Record;
}

std::optional<bool> ReadAvailability(std::string_view Payload) {
  if (Payload == "online") return true;
  if (Payload == "offline") return false;
  return std::nullopt;
}

std::optional<std::string> MatchedLevel(std::string_view Filter, std::string_view Topic) {
  const std::optional<std::optional<size_t>> Match = MatchLevels(Filter, Topic);
  // No match, or a match with no wildcard level, yields none; otherwise the index always lies
  // within the topic's levels.
  if (!Match || !*Match) return std::nullopt;
  return std::string(Levels(Topic)[**Match]);
}

bool Matches(std::string_view Filter, std::string_view Topic) {
  return MatchLevels(Filter, Topic).has_value();
}

}  // namespace panel
