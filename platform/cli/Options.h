#pragma once
// Tables of command-line options. Each unit that has options describes them as a constant table of
// TOption rows (name, value, help line, the function that takes a value) over a struct of its own,
// and binds the table to such a struct as a TGroup; cli::Parse reads a command line with groups.
//
//   constexpr cli::TOption<TAccessOptions> AccessOptionTable[] = {
//       // The simulated converter in place of the port.
//       {{.Name = "simulate", .ValueName = "POSITION", .Value = cli::TValue::Optional,
//         .Help = "read the built-in simulated sensor"},
//        TakeSimulate},
//   };
//   cli::TGroup Group("Sensor access", AccessOptionTable, Options);
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cli {

// Whether an option has a value: none (a flag), one always (--name=VALUE or --name VALUE), or one
// that may be left out (--name or --name=VALUE).
enum class TValue : uint8_t { None, Required, Optional };

// An option as --help and the manual page show it.
struct TOptionText {
  std::string_view Name = {};       // the long name, without dashes
  char Short = 0;                   // a one-letter name, or 0
  std::string_view ValueName = {};  // "FILE"; empty with TValue::None
  TValue Value = TValue::None;
  std::string_view Help = {};       // one paragraph, wrapped when shown
};

// What takes one occurrence of an option, in command-line order: the value as the bytes given (none
// for a flag or a left-out optional value). Returns a one-line error, empty when it takes the
// value.
template <class T>
using TTake = std::string (*)(T& Target, std::optional<std::string_view> Value);

template <class T>
struct TOption {
  TOptionText Text;
  TTake<T> Take;
};

// A table bound to the struct its options fill, under a heading of the help text.
class TGroup {
 public:
  struct TEntry {
    const TOptionText* Text;
    std::function<std::string(std::optional<std::string_view> Value)> Take;
  };

  // Check, when given, looks at Target once every argument is read and returns a one-line error
  // when its options contradict each other. Dashes: "--" for the programs' own options, "-" for
  // options written as Qt writes its own.
  template <class T, size_t N>
  TGroup(std::string_view Title, const TOption<T> (&Table)[N], T& Target,
         std::type_identity_t<std::string (*)(const T&)> Check = nullptr,
         std::string_view Dashes = "--")
      : FTitle(Title), FDashes(Dashes) {
    if (Check != nullptr) FCheck = [&Target, Check] { return Check(Target); };
    for (const TOption<T>& Option : Table) {
      FEntries.push_back({&Option.Text, [&Target, Take = Option.Take](
                                            std::optional<std::string_view> Value) {
                            return Take(Target, Value);
                          }});
    }
  }

  // A table that one function takes, told which of its options it is given.
  template <class T, size_t N>
  TGroup(std::string_view Title, const TOptionText (&Table)[N], T& Target,
         std::string (*Take)(T& Target, const TOptionText& Option,
                             std::optional<std::string_view> Value),
         std::string_view Dashes = "--")
      : FTitle(Title), FDashes(Dashes) {
    for (const TOptionText& Option : Table) {
      FEntries.push_back({&Option, [&Target, &Option, Take](std::optional<std::string_view> Value) {
                            return Take(Target, Option, Value);
                          }});
    }
  }

  std::string_view Title() const { return FTitle; }
  std::string_view Dashes() const { return FDashes; }
  const std::vector<TEntry>& Entries() const { return FEntries; }
  // The group's check once every argument is read: a one-line error, or empty.
  std::string Check() const { return FCheck ? FCheck() : std::string(); }

 private:
  std::string_view FTitle;
  std::string_view FDashes;
  std::vector<TEntry> FEntries;
  std::function<std::string()> FCheck;
};

// Text as a number of type T, all of it (an integer in Base); none when it is not one.
template <class T>
std::optional<T> Number(std::string_view Text, int Base = 10) {
  T Value{};
  const char* End = Text.data() + Text.size();
  const std::from_chars_result Parsed = [&] {
    if constexpr (std::is_integral_v<T>) {
      return std::from_chars(Text.data(), End, Value, Base);
    } else {
      return std::from_chars(Text.data(), End, Value);
    }
  }();
  if (Text.empty() || Parsed.ec != std::errc() || Parsed.ptr != End) return std::nullopt;
  return Value;
}

// "bad value 'x' for --option: expected what"
inline std::string BadValue(std::string_view Value, std::string_view Option,
                            std::string_view Expected) {
  return "bad value '" + std::string(Value) + "' for " + std::string(Option) + ": expected " +
         std::string(Expected);
}

}  // namespace cli
