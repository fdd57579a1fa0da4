#pragma once
// The records as text: CSV with one header line, JSON lines, and a line for people. CSV and JSON
// carry the angle unrounded with '.' as the decimal separator, whatever the user's locale, and no
// angle at all unless the status is ok. JSON records name their station when they are given one.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "sensor/Record.h"

namespace outputs {

enum class TFormat : uint8_t { Text, Csv, JsonLines };

// "text", "csv", "jsonl": the format's name on the command line.
std::optional<TFormat> FormatNamed(std::string_view Name);

// The line that starts a new file of the format, with its line end; empty when it has none.
std::string Header(TFormat Format);
// One record as one line, with its line end; a JSON record with a "station" when Station is not
// empty (the other formats never change their columns).
std::string Line(TFormat Format, const max186::TReading& Reading, std::string_view Station = {});

// "2025-03-01T09:30:00.125Z": ISO 8601, UTC, milliseconds (truncated).
std::string IsoTime(std::chrono::system_clock::time_point Time);
// The shortest '.'-separated decimal that reads back as the same double: 86.25, 0.08625, 345.
std::string Decimal(long double Value);

// A JSON object written member by member, in the order given, names and strings escaped: every
// JSON text the programs send out is made with it.
class TJsonObject {
 public:
  TJsonObject& String(std::string_view Name, std::string_view Value);
  TJsonObject& Strings(std::string_view Name, std::initializer_list<std::string_view> Values);
  TJsonObject& Object(std::string_view Name, const TJsonObject& Value);
  // Json: a JSON value as it is written (a number, null).
  TJsonObject& Value(std::string_view Name, std::string_view Json);

  std::string Text() const { return FText + '}'; }

 private:
  TJsonObject& Member(std::string_view Name);

  std::string FText = "{";
};

// Text as a JSON string, quotes included: '"', '\\' and control characters escaped; other bytes
// as they are (UTF-8 stays UTF-8).
std::string JsonString(std::string_view Text);

}  // namespace outputs
