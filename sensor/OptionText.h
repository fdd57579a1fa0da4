#pragma once
// The small pieces every program's options are read with: "--name[=VALUE]" matched, a number read
// whole, and the one-line message for a bad value.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace options {

// Whether Argument is the option "--Name", and its value after '=' when it has one.
struct TMatch {
  bool Matches = false;
  std::optional<std::string_view> Value;
};

inline TMatch Match(std::string_view Argument, std::string_view Name) {
  if (!Argument.starts_with(Name)) return {};
  const std::string_view Rest = Argument.substr(Name.size());
  if (Rest.empty()) return {true, std::nullopt};
  if (Rest.front() != '=') return {};
  return {true, Rest.substr(1)};
}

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

}  // namespace options
