/*
 * Turns readings into output lines. Line picks the CSV, JSON or text line by format, and each line
 * takes its time from IsoTime and its numbers from Decimal or Tenths. The angle reaches CSV and
 * JSON only through OutputAngle, which drops it unless the status is Ok. TJsonObject builds its
 * text in FText, which opens with '{' and is closed only in the copy that Text returns, so members
 * can still be added after a Text call.
 */
#include "outputs/Formats.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace outputs {

namespace {

using max186::TReading;
using max186::TSignal;

constexpr std::string_view CsvColumns = "time,travel,s1,s2,angle,status\n";

// Value to one decimal, ties away from zero, as the windows show it (86.25 gives 86.3).
std::string Tenths(long double Value) {
  char Text[64];
  // std::round of ten times Value decides the ties, away from zero; to_chars with precision 1 then
  // only prints the tenth that is already rounded.
  const std::to_chars_result Written =
      std::to_chars(Text, Text + sizeof Text, static_cast<double>(std::round(Value * 10) / 10),
                    std::chars_format::fixed, 1);
  return {Text, Written.ptr};
}

// Travel is in tenths of a degree: 3600 gives "360" and 1725 gives "172.5".
std::string TravelDegrees(const TReading& Reading) { return Decimal(Reading.Travel / 10.0L); }

// The angle the outputs may give: only the cycle's own, never one the status disowns.
std::optional<long double> OutputAngle(const TReading& Reading) {
  return Reading.Status == TSignal::Ok ? Reading.Angle : std::nullopt;
}

std::string Csv(const TReading& Reading) {
  const std::optional<long double> Angle = OutputAngle(Reading);
  // A reading that is not Ok leaves the angle field empty, so every line keeps its six fields.
  return IsoTime(Reading.Time) + ',' + TravelDegrees(Reading) + ',' + std::to_string(Reading.S1) +
         ',' + std::to_string(Reading.S2) + ',' + (Angle ? Decimal(*Angle) : "") + ',' +
         std::string(SignalName(Reading.Status)) + '\n';
}

std::string Json(const TReading& Reading, std::string_view Station) {
  const std::optional<long double> Angle = OutputAngle(Reading);
  TJsonObject Record;
  // Numbers and null go in unquoted through Value, time and status quoted through String, and a
  // missing angle is written as JSON null.
  Record.String("time", IsoTime(Reading.Time))
      .Value("travel", TravelDegrees(Reading))
      .Value("s1", std::to_string(Reading.S1))
      .Value("s2", std::to_string(Reading.S2))
      .Value("angle", Angle ? Decimal(*Angle) : "null")
      .String("status", SignalName(Reading.Status));
  // An empty Station adds no member.
  if (!Station.empty()) Record.String("station", Station);
  return Record.Text() + '\n';
}

// "2025-03-01T09:30:00.125Z   172.5°  (S1 4000, S2 2000)", in UTF-8 for a terminal.
std::string Text(const TReading& Reading) {
  std::string State;
  switch (Reading.Status) {
    case TSignal::Ok: {
      const std::string Angle = Tenths(*Reading.Angle);
      // Padded on the left to six characters: "86.3" gets two spaces, "172.5" one, and a longer
      // text none.
      State = std::string(Angle.size() < 6 ? 6 - Angle.size() : 0, ' ') + Angle + "\u00B0";
      break;
    }
    case TSignal::NoSignal:
      State = "no signal";
      break;
    case TSignal::PortError:
      State = "port error";
      break;
  }
  return IsoTime(Reading.Time) + "  " + State + "  (S1 " + std::to_string(Reading.S1) + ", S2 " +
         std::to_string(Reading.S2) + ")\n";
}

}  // namespace

// The names must match exactly, case included; any other name gives nullopt.
std::optional<TFormat> FormatNamed(std::string_view Name) {
  if (Name == "text") return TFormat::Text;
  if (Name == "csv") return TFormat::Csv;
  if (Name == "jsonl") return TFormat::JsonLines;
  return std::nullopt;
}

std::string Header(TFormat Format) {
  return Format == TFormat::Csv ? std::string(CsvColumns) : std::string();
}

std::string Line(TFormat Format, const TReading& Reading, std::string_view Station) {
  switch (Format) {
    case TFormat::Csv:
      return Csv(Reading);
    case TFormat::JsonLines:
      return Json(Reading, Station);
    case TFormat::Text:
      break;
  }
  // Only Csv and JsonLines return inside the switch, so Text is also the result for any value
  // other than those two.
  return Text(Reading);
}

TJsonObject& TJsonObject::Member(std::string_view Name) {
  // More than the opening '{' means a member is already there, so a comma comes before the next.
  if (FText.size() > 1) FText += ',';
  FText += JsonString(Name);
  FText += ':';
  return *this;
}

TJsonObject& TJsonObject::String(std::string_view Name, std::string_view Value) {
  Member(Name).FText += JsonString(Value);
  return *this;
}

TJsonObject& TJsonObject::Strings(std::string_view Name,
                                  std::initializer_list<std::string_view> Values) {
  Member(Name).FText += '[';
  for (const std::string_view Value : Values) {
    // The '[' just written marks the first value, which gets no comma; an empty list gives [].
    if (FText.back() != '[') FText += ',';
    FText += JsonString(Value);
  }
  FText += ']';
  return *this;
}

TJsonObject& TJsonObject::Object(std::string_view Name, const TJsonObject& Value) {
  // Value.Text() closes the nested object with its '}' and leaves Value itself open.
  Member(Name).FText += Value.Text();
  return *this;
}

TJsonObject& TJsonObject::Value(std::string_view Name, std::string_view Json) {
  Member(Name).FText += Json;
  return *this;
}

std::string JsonString(std::string_view Text) {
  std::string Quoted = "\"";
  for (const char C : Text) {
    switch (C) {
      case '"':
        Quoted += "\\\"";
        break;
      case '\\':
        Quoted += "\\\\";
        break;
      default:
        if (static_cast<unsigned char>(C) < 0x20) {
          char Escape[8];
          std::snprintf(Escape, sizeof Escape, "\\u%04x", static_cast<unsigned>(C));
          Quoted += Escape;
        } else {
          Quoted += C;
        }
    }
  }
  return Quoted + '"';
}

std::string IsoTime(std::chrono::system_clock::time_point Time) {
  using namespace std::chrono;
  const auto Milliseconds = floor<milliseconds>(Time).time_since_epoch().count();
  // Floor division for times before the epoch: -1 ms gives Seconds -1 and 999 milliseconds,
  // 1969-12-31T23:59:59.999Z.
  const auto Seconds = static_cast<time_t>(Milliseconds / 1000 - (Milliseconds % 1000 < 0));
  std::tm Utc{};
  gmtime_r(&Seconds, &Utc);
  char Text[64];
  std::snprintf(Text, sizeof Text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", Utc.tm_year + 1900,
                Utc.tm_mon + 1, Utc.tm_mday, Utc.tm_hour, Utc.tm_min, Utc.tm_sec,
                static_cast<int>(Milliseconds - int64_t{Seconds} * 1000));
  return Text;
}

std::string Decimal(long double Value) {
  char Text[400];
  // Fixed notation without a precision gives the shortest digits that read back, and 400 bytes
  // hold the longest fixed double, some 309 integer digits. The value is narrowed to double first,
  // so any digits beyond a double's are lost.
  const std::to_chars_result Written = std::to_chars(Text, Text + sizeof Text,
                                                     static_cast<double>(Value),
                                                     std::chars_format::fixed);
  return {Text, Written.ptr};
}

}  // namespace outputs
