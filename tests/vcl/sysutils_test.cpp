// Format, Trim, IntToStr, the decimal separator of the locale, and Windows-1252 at the Qt boundary.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/vcl/SysUtils.h"
#include "tests/Requirements.h"

namespace vcl {
namespace {

// Restores the separator that a test changes.
class SysUtils : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(SysUtils, FormatFixed) {
  struct Case {
    const char* Pattern;
    long double Value;
    const char* Expected;
  };
  const Case Cases[] = {
      {"%5.1f", 43.25L, " 43.3"},  // a tie rounds away from zero
      {"%5.1f", -43.25L, "-43.3"},
      {"%.0f", 2.5L, "3"},
      {"%.0f", 0.5L, "1"},
      {"%5.1f", 0.0L, "  0.0"},
      {"%5.1f", 172.5L, "172.5"},
      {"%5.1f", 345.0L, "345.0"},
      {"%5.1f", 90.0L, " 90.0"},
      {"%5.1f", 999.96L, "1000.0"},  // a carry into a new digit widens the field
      {"%5.1f", 1234.5L, "1234.5"},
      {"%5.1f", 0.04L, "  0.0"},
      {"%5.1f", -0.04L, "  0.0"},  // rounds to zero: no sign
      {"%5.1f", 0.96L, "  1.0"},
      {"%5.1f", 0.0004L, "  0.0"},
      {"%5.1f", 0.06L, "  0.1"},
      // The decimal expansion is first rounded to 18 significant digits: the double nearest 0.15
      // (0.1499999999999999944...) stays below the tie, while the extended value just below 0.25
      // (0.24999999999999999997...) becomes 0.250000000000000000 and then rounds up.
      {"%.1f", static_cast<long double>(0.15), "0.1"},
      {"%.1f", std::nextafter(0.25L, 0.0L), "0.3"},
      {"%.1f", 0.15L, "0.2"},
      {"%f", 3.14159L, "3.14"},  // two decimals by default
      {"%-7.2f|", 3.14159L, "3.14   |"},
      {"%3.1f", 12345.0L, "12345.0"},
      {"x%%y %5.1f\xB0", 43.25L, "x%y  43.3\xB0"},
      {"%.3f", 1e-3L, "0.001"},
      {"%.1f", 1e20L, "100000000000000000000.0"},
      {"%d", 42.9L, "42"},  // the integer part
      {"%d", -42.9L, "-42"},
      {"%5d", 42.0L, "   42"},
      {"%.3d", 7.0L, "007"},
      {"%-4d|", 7.0L, "7   |"},
      {"%5.1F", 1.25L, "  1.3"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Format(C.Pattern, C.Value), C.Expected) << C.Pattern;
}

TEST_F(SysUtils, FormatUsesTheDecimalSeparator) {
  SetDecimalSeparator(',');
  EXPECT_EQ(Format("%5.1f", 172.5L), "172,5");
  EXPECT_EQ(Format("%5.1f", 43.25L), " 43,3");
  EXPECT_EQ(Format("%.0f", 43.25L), "43");
}

TEST_F(SysUtils, FormatRefusesPatternsItCannotFill) {
  for (const char* Pattern : {"%5.1s", "%5.1f %f", "%", "%5.", "%x"})
    EXPECT_THROW(Format(Pattern, 1.0L), std::invalid_argument) << Pattern;
  EXPECT_EQ(Format("no value", 1.0L), "no value");
}

TEST_F(SysUtils, FormatOfValuesWithoutDigits) {
  EXPECT_EQ(Format("%5.1f", NAN), "  NAN");
  EXPECT_EQ(Format("%5.1f", -INFINITY), " -INF");
}

// The separator comes from the locale that the environment names; the process's locale is left alone.
TEST_F(SysUtils, ReadFormatSettingsTakesTheSeparatorOfTheUsersLocale) {
  ASSERT_TRUE(test_requirements::LocaleInstalled("fr_FR.UTF-8"));
  std::setlocale(LC_ALL, "C");
  const char* Saved = std::getenv("LC_ALL");
  const std::string Previous = Saved != nullptr ? Saved : "";

  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  ReadFormatSettings();
  EXPECT_EQ(DecimalSeparator(), ',');
  EXPECT_EQ(Format("%5.1f", 172.5L), "172,5");
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");

  setenv("LC_ALL", "C", 1);
  ReadFormatSettings();
  EXPECT_EQ(DecimalSeparator(), '.');

  if (Saved != nullptr)
    setenv("LC_ALL", Previous.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

TEST_F(SysUtils, IntToStr) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-4095), "-4095");
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}

TEST_F(SysUtils, TrimRemovesBlanksAndControlCharactersAtBothEnds) {
  struct Case {
    std::string Text;
    std::string Expected;
  };
  const Case Cases[] = {
      {"  43.3\xB0", "43.3\xB0"},
      {"\t\r\n a b \x01", "a b"},
      {"   ", ""},
      {"", ""},
      {std::string("\0x\0", 3), "x"},
      {"\xA0x\xA0", "\xA0x\xA0"},  // the no-break space (code 160) is not removed
  };
  for (const Case& C : Cases) EXPECT_EQ(Trim(C.Text), C.Expected) << C.Text;
}

TEST_F(SysUtils, Windows1252RoundTripsThroughQString) {
  std::string All;
  for (int Code = 0; Code < 256; ++Code) All += static_cast<char>(Code);
  EXPECT_EQ(FromQString(ToQString(All)), All);

  EXPECT_EQ(ToQString("345\xB0"), QString::fromUtf8("345\u00B0"));
  EXPECT_EQ(ToQString("\x80\x9F"), QString::fromUtf8("\u20AC\u0178"));
  EXPECT_EQ(FromQString(QString::fromUtf8("D\u00E9mo \u20AC")), "D\xE9mo \x80");
  // Without a Windows-1252 code: one '?' per character, also outside the 16-bit range.
  EXPECT_EQ(FromQString(QString::fromUtf8("a\u4E2Db\U0001F600c")), "a?b?c");
}

}  // namespace
}  // namespace vcl
