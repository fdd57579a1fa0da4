#pragma once
// The records as text: CSV with one header line, JSON lines, and a line for people. CSV and JSON
// carry the angle unrounded with '.' as the decimal separator, whatever the user's locale, and no
// angle at all unless the status is ok.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sensor/Reading.h"

namespace readings {

enum class TFormat : uint8_t { Text, Csv, JsonLines };

// "text", "csv", "jsonl": the format's name on the command line.
std::optional<TFormat> FormatNamed(std::string_view Name);

// The line that starts a new file of the format, with its line end; empty when it has none.
std::string Header(TFormat Format);
// One record as one line, with its line end.
std::string Line(TFormat Format, const max186::TReading& Reading);

// "2025-03-01T09:30:00.125Z": ISO 8601, UTC, milliseconds (truncated).
std::string IsoTime(std::chrono::system_clock::time_point Time);
// The shortest '.'-separated decimal that reads back as the same double: 86.25, 0.08625, 345.
std::string Decimal(long double Value);

}  // namespace readings
