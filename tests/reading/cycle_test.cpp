// One measurement cycle: travel x S2 / S1 in degrees, "%5.1f" and the degree sign.
#include <ostream>
#include <vector>

#include "ReadingWindow.h"

namespace {

using reading_testing::ReadingWindow;

struct TCycleCase {
  uint16_t S1;
  uint16_t S2;
  const char* Text;
};

void PrintTo(const TCycleCase& Case, std::ostream* Out) {
  *Out << "S1=" << Case.S1 << " S2=" << Case.S2;
}

// KRW 40-345. Each case follows a cycle that left " 86.3°" on screen.
constexpr TCycleCase Cycles[] = {
    {4095, 0, "  0.0\xB0"},      // the wiper at the start of the travel: two leading blanks
    {4095, 4095, "345.0\xB0"},   // S1 = S2: the full travel
    {1, 1, "345.0\xB0"},         // the smallest reading of channel 1
    {4000, 2000, "172.5\xB0"},   // half the travel
    {2000, 4000, "690.0\xB0"},   // beyond the travel, without limit
    {1, 4095, "1412775.0\xB0"},  // from 1000 degrees on, wider than five characters
    {4000, 1, "  0.1\xB0"},      // 0.08625
    {4095, 2047, "172.5\xB0"},   // 172.4578...
};

class Cycle : public ReadingWindow, public testing::WithParamInterface<TCycleCase> {};

TEST_P(Cycle, ShowsTheAngle) {
  ASSERT_EQ(Measure(4000, 1000), " 86.3\xB0");
  EXPECT_EQ(Measure(GetParam().S1, GetParam().S2), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Samples, Cycle, testing::ValuesIn(Cycles));

TEST_F(ReadingWindow, ReadsChannelOneThenChannelTwo) {
  Measure(4000, 2000);
  EXPECT_EQ(Conversions, std::vector<int>({1, 2}));
}

TEST_F(ReadingWindow, ChannelOneAtZeroChangesNothing) {
  EXPECT_EQ(Measure(0, 2000), "0") << "nothing shown yet";
  EXPECT_EQ(Conversions, std::vector<int>({1, 2})) << "both channels are still read";
  EXPECT_EQ(Measure(4000, 2000), "172.5\xB0");
  EXPECT_EQ(Measure(0, 4095), "172.5\xB0");
  EXPECT_EQ(Form->AngleLabel->Caption(), "345\xB0");
}

// A silent channel 1 leaves the angle as it was; after more than a second of it the title says so,
// until the next good reading.
TEST_F(ReadingWindow, TheTitleTellsOfASilentSensor) {
  using namespace std::chrono_literals;
  EXPECT_EQ(Measure(4000, 2000), "172.5\xB0");
  EXPECT_EQ(Title(), "Tavrin");
  for (int Tick = 1; Tick <= 11; ++Tick) {
    Clock.Advance(100ms);
    Measure(0, 2000);
  }
  EXPECT_EQ(Title(), "Tavrin") << "one second of silence, not more";
  Clock.Advance(100ms);
  EXPECT_EQ(Measure(0, 2000), "172.5\xB0") << "the angle stays as it was";
  EXPECT_EQ(Title(), "Tavrin \u2014 pas de signal");
  Clock.Advance(100ms);
  EXPECT_EQ(Measure(4000, 1000), " 86.3\xB0");
  EXPECT_EQ(Title(), "Tavrin");
}

TEST_F(ReadingWindow, FullTravelOfTheShortestModelHasOneLeadingBlank) {
  Form->NKRW90Click(Form.get());
  EXPECT_EQ(Measure(3000, 3000), " 90.0\xB0");
}

TEST_F(ReadingWindow, AngleUsesTheLocalesDecimalSeparator) {
  vcl::SetDecimalSeparator(',');
  EXPECT_EQ(Measure(4000, 2000), "172,5\xB0");
  EXPECT_EQ(Measure(4095, 0), "  0,0\xB0");
}

}  // namespace
