#include "platform/vcl/SysUtils.h"

#include <QList>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/gdi/Font.h"

namespace vcl {

namespace {

char GDecimalSeparator = '.';

// Significant digits of the decimal expansion that Format rounds from, as the run-time library's
// conversion of an extended value.
constexpr int kSignificantDigits = 18;
// %f without a precision shows two decimals.
constexpr int kDefaultPrecision = 2;

struct TDirective {
  bool LeftAlign = false;
  int Width = 0;
  int Precision = -1;  // none given
  char Type = 'f';
};

[[noreturn]] void InvalidFormat(std::string_view Pattern) {
  throw std::invalid_argument("Format '" + std::string(Pattern) +
                              "' invalid or incompatible with argument");
}

int ReadNumber(std::string_view Pattern, size_t& I) {
  int Number = 0;
  while (I < Pattern.size() && Pattern[I] >= '0' && Pattern[I] <= '9') {
    Number = std::min(Number * 10 + (Pattern[I] - '0'), 1 << 20);
    ++I;
  }
  return Number;
}

// Magnitude of Value in fixed notation with Decimals decimals: its decimal expansion rounded to
// kSignificantDigits digits, then rounded at the last decimal with ties away from zero. Returns the
// digits without separator and sets IntegerDigits to how many of them come before it.
std::string RoundedDigits(long double Value, int Decimals, int& IntegerDigits) {
  char Buffer[64];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, std::fabs(Value),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view Text(Buffer, static_cast<size_t>(Result.ptr - Buffer));  // d.ddde+XX
  const size_t E = Text.find('e');
  std::string Digits = std::string(Text.substr(0, 1)) + std::string(Text.substr(2, E - 2));
  int Exponent = 0;
  std::from_chars(Text.data() + E + 1 + (Text[E + 1] == '+'), Text.data() + Text.size(), Exponent);
  if (Digits.find_first_not_of('0') == std::string::npos) Exponent = 0;

  int Kept = Exponent + 1 + Decimals;  // digits up to the last decimal
  if (Kept < 0) {                      // less than half of the last decimal
    IntegerDigits = 1;
    return std::string(static_cast<size_t>(Decimals) + 1, '0');
  }
  if (Kept < static_cast<int>(Digits.size())) {
    const bool RoundUp = Digits[static_cast<size_t>(Kept)] >= '5';
    Digits.resize(static_cast<size_t>(Kept));
    if (RoundUp) {
      int I = Kept - 1;
      for (; I >= 0 && Digits[static_cast<size_t>(I)] == '9'; --I) Digits[static_cast<size_t>(I)] = '0';
      if (I >= 0) {
        ++Digits[static_cast<size_t>(I)];
      } else {
        Digits.insert(Digits.begin(), '1');
        ++Exponent;
        ++Kept;
      }
    }
  }
  Digits.resize(static_cast<size_t>(Kept), '0');
  // Leading zeros so that there is at least one integer digit.
  IntegerDigits = Exponent + 1;
  if (IntegerDigits < 1) {
    Digits.insert(0, static_cast<size_t>(1 - IntegerDigits), '0');
    IntegerDigits = 1;
  }
  return Digits;
}

std::string FixedText(long double Value, int Decimals) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  int IntegerDigits = 0;
  const std::string Digits = RoundedDigits(Value, Decimals, IntegerDigits);
  std::string Text;
  // A value that rounds to zero shows no sign.
  if (std::signbit(Value) && Digits.find_first_not_of('0') != std::string::npos) Text = "-";
  Text.append(Digits, 0, static_cast<size_t>(IntegerDigits));
  if (Decimals > 0) {
    Text += GDecimalSeparator;
    Text.append(Digits, static_cast<size_t>(IntegerDigits), std::string::npos);
  }
  return Text;
}

// The integer part of Value, with at least MinDigits digits.
std::string IntegerText(long double Value, int MinDigits) {
  const long double Truncated = std::trunc(Value);
  int64_t Integer = 0;
  if (Truncated >= static_cast<long double>(std::numeric_limits<int64_t>::max()))
    Integer = std::numeric_limits<int64_t>::max();
  else if (Truncated <= static_cast<long double>(std::numeric_limits<int64_t>::min()))
    Integer = std::numeric_limits<int64_t>::min();
  else if (!std::isnan(Truncated))
    Integer = static_cast<int64_t>(Truncated);
  std::string Digits = IntToStr(Integer);
  const bool Negative = Digits.front() == '-';
  if (Negative) Digits.erase(0, 1);
  if (static_cast<int>(Digits.size()) < MinDigits)
    Digits.insert(0, static_cast<size_t>(MinDigits) - Digits.size(), '0');
  return Negative ? "-" + Digits : Digits;
}

}  // namespace

char DecimalSeparator() { return GDecimalSeparator; }
void SetDecimalSeparator(char Separator) { GDecimalSeparator = Separator; }

// The separator of the locale the environment names (LC_ALL, LC_NUMERIC, LANG); the process's own
// locale is left as it was. A separator of more than one byte is not representable: '.' stays.
void ReadFormatSettings() {
  const char* Current = std::setlocale(LC_ALL, nullptr);
  const std::string Saved = Current != nullptr ? Current : "C";
  if (std::setlocale(LC_ALL, "") != nullptr) {
    const char* Point = std::localeconv()->decimal_point;
    if (Point != nullptr && std::strlen(Point) == 1) GDecimalSeparator = Point[0];
  }
  std::setlocale(LC_ALL, Saved.c_str());
}

std::string Format(std::string_view Pattern, long double Value) {
  std::string Result;
  bool Used = false;
  for (size_t I = 0; I < Pattern.size(); ++I) {
    if (Pattern[I] != '%') {
      Result += Pattern[I];
      continue;
    }
    if (++I < Pattern.size() && Pattern[I] == '%') {
      Result += '%';
      continue;
    }
    if (Used) InvalidFormat(Pattern);  // one value only
    TDirective D;
    if (I < Pattern.size() && Pattern[I] == '-') {
      D.LeftAlign = true;
      ++I;
    }
    D.Width = ReadNumber(Pattern, I);
    if (I < Pattern.size() && Pattern[I] == '.') D.Precision = ReadNumber(Pattern, ++I);
    if (I >= Pattern.size()) InvalidFormat(Pattern);
    D.Type = static_cast<char>(Pattern[I] | 0x20);  // either case
    std::string Field;
    if (D.Type == 'f')
      Field = FixedText(Value, D.Precision < 0 ? kDefaultPrecision : D.Precision);
    else if (D.Type == 'd')
      Field = IntegerText(Value, D.Precision);
    else
      InvalidFormat(Pattern);
    const size_t Padding =
        static_cast<size_t>(D.Width) > Field.size() ? static_cast<size_t>(D.Width) - Field.size() : 0;
    if (D.LeftAlign)
      Result += Field + std::string(Padding, ' ');
    else
      Result += std::string(Padding, ' ') + Field;
    Used = true;
  }
  return Result;
}

std::string IntToStr(int64_t Value) { return std::to_string(Value); }

std::string Trim(const std::string& Text) {
  const auto Blank = [](char C) { return static_cast<unsigned char>(C) <= ' '; };
  size_t First = 0;
  size_t Last = Text.size();
  while (First < Last && Blank(Text[First])) ++First;
  while (Last > First && Blank(Text[Last - 1])) --Last;
  return Text.substr(First, Last - First);
}

QString ToQString(const std::string& Text) {
  QString Result;
  Result.reserve(static_cast<qsizetype>(Text.size()));
  for (char C : Text) Result += QChar(static_cast<char16_t>(gdi::font::UnicodeOf(static_cast<uint8_t>(C))));
  return Result;
}

std::string FromQString(const QString& Text) {
  std::string Result;
  for (char32_t Unicode : Text.toUcs4()) {
    uint8_t Code = 0;
    if (gdi::font::Cp1252Of(Unicode, Code)) {
      Result += static_cast<char>(Code);
      continue;
    }
    // Never silently: the text shown is not the text given.
    qWarning("U+%04X has no Windows-1252 code: \"%s\" shows '?' in its place",
             static_cast<unsigned>(Unicode), qUtf8Printable(Text));
    Result += '?';
  }
  return Result;
}

QColor ToQColor(gdi::TColor Color, const gdi::TSystemColors& Scheme) {
  const gdi::TColor RGB = gdi::ColorToRGB(Color, Scheme);
  return QColor(static_cast<int>(RGB & 0xFF), static_cast<int>((RGB >> 8) & 0xFF),
                static_cast<int>((RGB >> 16) & 0xFF));
}

gdi::TColor FromQColor(const QColor& Color) {
  return static_cast<gdi::TColor>(Color.red()) | static_cast<gdi::TColor>(Color.green()) << 8 |
         static_cast<gdi::TColor>(Color.blue()) << 16;
}

}  // namespace vcl
