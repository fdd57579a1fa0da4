// Records as CSV, JSON lines and text: the columns, the unrounded angle with '.', no angle without
// a good reading, the time in UTC to the millisecond.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "outputs/Formats.h"
#include "tests/Requirements.h"

namespace {

using max186::MakeReading;
using max186::TReading;
using outputs::TFormat;
using namespace std::chrono;

// 2025-03-01T09:30:00.125Z
const system_clock::time_point Time = sys_days{year{2025} / 3 / 1} + 9h + 30min + 125ms;

// One reading with the exact line that each of the three formats must give for it, trailing
// newline included; the JSON line has no "station" member because these lines are produced without
// a station.
struct TFormatCase {
  TReading Reading;
  const char* Csv;
  const char* Json;
  const char* Text;
};

// Travel is written as a tenth of the value given (3450 as 345, 900 as 90, 3600 as 360). CSV and
// JSON keep the angle at full double precision (44.989010989010985) and drop a zero fraction
// (1412775), while text always shows one decimal (45.0, 1412775.0). A status other than ok leaves
// the CSV angle field empty and writes null in JSON.
const TFormatCase Cases[] = {
    {MakeReading(Time, 3450, 4000, 1000, false),
     "2025-03-01T09:30:00.125Z,345,4000,1000,86.25,ok\n",
     R"({"time":"2025-03-01T09:30:00.125Z","travel":345,"s1":4000,"s2":1000,"angle":86.25,)"
     R"("status":"ok"})"
     "\n",
     "2025-03-01T09:30:00.125Z    86.3\u00B0  (S1 4000, S2 1000)\n"},  // ties away, as shown
    {MakeReading(Time, 900, 4095, 2047, false),
     "2025-03-01T09:30:00.125Z,90,4095,2047,44.989010989010985,ok\n",
     R"({"time":"2025-03-01T09:30:00.125Z","travel":90,"s1":4095,"s2":2047,)"
     R"("angle":44.989010989010985,"status":"ok"})"
     "\n",
     "2025-03-01T09:30:00.125Z    45.0\u00B0  (S1 4095, S2 2047)\n"},
    {MakeReading(Time, 3450, 1, 4095, false),  // far beyond the travel, unlimited
     "2025-03-01T09:30:00.125Z,345,1,4095,1412775,ok\n",
     R"({"time":"2025-03-01T09:30:00.125Z","travel":345,"s1":1,"s2":4095,"angle":1412775,)"
     R"("status":"ok"})"
     "\n",
     "2025-03-01T09:30:00.125Z  1412775.0\u00B0  (S1 1, S2 4095)\n"},
    {MakeReading(Time, 3450, 0, 2000, false),  // no signal: no angle, never a stale one
     "2025-03-01T09:30:00.125Z,345,0,2000,,no-signal\n",
     R"({"time":"2025-03-01T09:30:00.125Z","travel":345,"s1":0,"s2":2000,"angle":null,)"
     R"("status":"no-signal"})"
     "\n",
     "2025-03-01T09:30:00.125Z  no signal  (S1 0, S2 2000)\n"},
    {MakeReading(Time, 3600, 4000, 2000, true),  // a failed port disowns whatever it read
     "2025-03-01T09:30:00.125Z,360,4000,2000,,port-error\n",
     R"({"time":"2025-03-01T09:30:00.125Z","travel":360,"s1":4000,"s2":2000,"angle":null,)"
     R"("status":"port-error"})"
     "\n",
     "2025-03-01T09:30:00.125Z  port error  (S1 4000, S2 2000)\n"},
};

// Value-parameterised suite: each instance gets one element of Cases through GetParam.
class Formats : public testing::TestWithParam<TFormatCase> {};

TEST_P(Formats, OneLinePerRecord) {
  EXPECT_EQ(outputs::Line(TFormat::Csv, GetParam().Reading), GetParam().Csv);
  EXPECT_EQ(outputs::Line(TFormat::JsonLines, GetParam().Reading), GetParam().Json);
  EXPECT_EQ(outputs::Line(TFormat::Text, GetParam().Reading), GetParam().Text);
}

// Makes one OneLinePerRecord test for each of the five cases.
INSTANTIATE_TEST_SUITE_P(Records, Formats, testing::ValuesIn(Cases));

// The CSV header names the same six columns, in the same order, that every CSV line fills. JSON
// lines and text begin straight with records.
TEST(Formats, OnlyCsvHasAHeader) {
  EXPECT_EQ(outputs::Header(TFormat::Csv), "time,travel,s1,s2,angle,status\n");
  EXPECT_EQ(outputs::Header(TFormat::JsonLines), "");
  EXPECT_EQ(outputs::Header(TFormat::Text), "");
}

// The French locale uses ',' as its decimal separator, so a formatter that followed the locale
// would write 86,25 and add a field to the CSV line.
TEST(Formats, NumbersIgnoreTheLocale) {
  ASSERT_TRUE(test_requirements::LocaleInstalled("fr_FR.UTF-8"));
  // Copied into a std::string because the next setlocale call may overwrite the buffer this
  // pointer refers to.
  const std::string Saved = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "fr_FR.UTF-8");
  const TReading Reading = MakeReading(Time, 3450, 4000, 1000, false);
  const std::string Csv = outputs::Line(TFormat::Csv, Reading);
  const std::string Text = outputs::Line(TFormat::Text, Reading);
  std::setlocale(LC_ALL, Saved.c_str());
  EXPECT_EQ(Csv, "2025-03-01T09:30:00.125Z,345,4000,1000,86.25,ok\n");
  EXPECT_EQ(Text, "2025-03-01T09:30:00.125Z    86.3\u00B0  (S1 4000, S2 1000)\n");
}

// A station is named by JSON records only: the CSV columns and the text never change.
TEST(Formats, OnlyJsonRecordsNameTheStation) {
  // The station becomes the last JSON member; the CSV and text lines are compared with those made
  // without a station.
  const TReading Reading = MakeReading(Time, 3450, 4000, 1000, false);
  EXPECT_EQ(outputs::Line(TFormat::JsonLines, Reading, "bench-2"),
            R"({"time":"2025-03-01T09:30:00.125Z","travel":345,"s1":4000,"s2":1000,"angle":86.25,)"
            R"("status":"ok","station":"bench-2"})"
            "\n");
  for (const TFormat Format : {TFormat::Csv, TFormat::Text})
    EXPECT_EQ(outputs::Line(Format, Reading, "bench-2"), outputs::Line(Format, Reading));
}

TEST(Formats, JsonStringsAreEscaped) {
  struct TCase {
    std::string_view Text;
    const char* Json;
  };
  constexpr TCase Cases[] = {
      {"", R"("")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(C:\lab)", R"("C:\\lab")"},
      {std::string_view("a\nb\tc\x01\x1F\0", 8), R"("a\u000ab\u0009c\u0001\u001f\u0000")"},
      {"\u00B0/\u00E9", "\"\u00B0/\u00E9\""},  // UTF-8 as it is; '/' needs no escape
  };
  for (const TCase& Case : Cases) EXPECT_EQ(outputs::JsonString(Case.Text), Case.Json);
  // Names are escaped as values are; members, lists and objects are separated once.
  outputs::TJsonObject Inner;
  Inner.Strings("ids", {"a\"", "b"}).Strings("none", {});
  outputs::TJsonObject Outer;
  // Value inserts its text unquoted ("1" becomes 1), and an empty object or list still gives {} or
  // [].
  Outer.String("k\"ey", "v").Value("n", "1").Object("o", Inner).Object("e", {});
  EXPECT_EQ(Outer.Text(), R"({"k\"ey":"v","n":1,"o":{"ids":["a\"","b"],"none":[]},"e":{}})");
}

TEST(Formats, TimeIsTruncatedToTheMillisecond) {
  // 999999 µs is cut to .999 rather than rounded, which would carry over into
  // 2000-01-01T00:00:00.000Z. The epoch still gets three fraction digits.
  EXPECT_EQ(outputs::IsoTime(sys_days{year{1999} / 12 / 31} + 23h + 59min + 59s + 999999us),
            "1999-12-31T23:59:59.999Z");
  EXPECT_EQ(outputs::IsoTime(system_clock::time_point()), "1970-01-01T00:00:00.000Z");
}

}  // namespace
