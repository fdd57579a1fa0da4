// One measurement cycle: the needle in truncated tenths of a degree, the display rounded to a
// tenth.
#include <ostream>
#include <vector>

#include "DemoTesting.h"

namespace {

using demo_testing::DemoWindow;

struct TCycleCase {
  uint16_t S1;
  uint16_t S2;
  int32_t Value;     // the needle, tenths of a degree
  const char* Text;  // the display
};

void PrintTo(const TCycleCase& Case, std::ostream* Out) {
  *Out << "S1=" << Case.S1 << " S2=" << Case.S2;
}

// KRW 40-345 (Max 3450). Each case follows a cycle that left other readings on screen.
constexpr TCycleCase kCycles[] = {
    {4095, 0, 0, "  0.0"},        // the wiper at the start of its travel
    {4095, 4095, 3450, "345.0"},  // at the end
    {4095, 2047, 1724, "172.5"},  // 1724.58 tenths: the needle truncates, the display rounds
    {2047, 4094, 3450, "690.0"},  // twice the travel: the dial stops at Max, the display does not
    {4000, 1, 0, "  0.1"},        // 0.8625 tenths: the needle truncates to 0, the display rounds up
};

class Cycle : public DemoWindow, public testing::WithParamInterface<TCycleCase> {};

TEST_P(Cycle, SetsNeedleAndDisplay) {
  const TCycleCase& Case = GetParam();
  Measure(4095, 1000);  // 842 tenths, " 84.2"
  ASSERT_EQ(Meter().Value(), 842);
  ASSERT_EQ(Display().Caption(), " 84.2");

  Measure(Case.S1, Case.S2);
  EXPECT_EQ(Meter().Value(), Case.Value);
  EXPECT_EQ(Display().Caption(), Case.Text);
}

INSTANTIATE_TEST_SUITE_P(Samples, Cycle, testing::ValuesIn(kCycles));

TEST_F(DemoWindow, ReadsChannelOneThenChannelTwo) {
  Measure(4095, 2047);
  EXPECT_EQ(Conversions, std::vector<int>({1, 2}));
}

// A port where nothing answers leaves dial and display as they were; after more than a second of
// it the title says so, until the next good reading.
TEST_F(DemoWindow, TheTitleTellsOfASilentSensor) {
  using namespace std::chrono_literals;
  Measure(4095, 2047);
  EXPECT_EQ(Title(), "Tavrin");
  Form->Port278Click(Form.get());  // the simulated sensor answers at $378 only
  for (int Tick = 1; Tick <= 11; ++Tick) {
    Clock.Advance(100ms);
    Measure(4095, 4095);
  }
  EXPECT_EQ(Title(), "Tavrin") << "one second of silence, not more";
  Clock.Advance(100ms);
  Measure(4095, 4095);
  EXPECT_EQ(Title(), "Tavrin \u2014 pas de signal");
  EXPECT_EQ(Meter().Value(), 1724) << "the needle stays as it was";
  EXPECT_EQ(Display().Caption(), "172.5");
  Form->Port378Click(Form.get());
  Measure(4095, 4095);
  EXPECT_EQ(Title(), "Tavrin");
  EXPECT_EQ(Display().Caption(), "345.0");
}

TEST_F(DemoWindow, ChannelOneAtZeroChangesNothing) {
  Measure(0, 2047);
  EXPECT_EQ(Meter().Value(), 0);
  EXPECT_EQ(Display().Caption(), "  0.0");
  EXPECT_EQ(Conversions, std::vector<int>({1, 2}));  // both channels are still read

  Measure(4095, 2047);
  Measure(0, 4095);
  EXPECT_EQ(Meter().Value(), 1724);
  EXPECT_EQ(Display().Caption(), "172.5");
}

TEST_F(DemoWindow, DisplayUsesTheLocalesDecimalSeparator) {
  vcl::SetDecimalSeparator(',');
  Measure(4095, 2047);
  EXPECT_EQ(Display().Caption(), "172,5");
  EXPECT_EQ(Meter().Value(), 1724);
}

TEST_F(DemoWindow, NeedleFollowsTheChosenModelsTravel) {
  Form->NKRW90->trigger();
  Measure(4095, 2047);
  EXPECT_EQ(Meter().Value(), 449);  // 449.89 tenths
  EXPECT_EQ(Display().Caption(), " 45.0");
}

// Both controls put their new picture on screen inside the cycle, not at a later paint.
TEST_F(DemoWindow, BothControlsRedrawWithinTheCycle) {
  const std::vector<gdi::TDibPixel> Dial = AnalogMeter::Surface(Meter()).Bits();
  const std::vector<gdi::TDibPixel> Digits = LCD_Lab::Surface(Display()).Bits();
  ASSERT_FALSE(Dial.empty());
  ASSERT_FALSE(Digits.empty());

  Measure(4095, 2047);
  EXPECT_NE(AnalogMeter::Surface(Meter()).Bits(), Dial);
  EXPECT_NE(LCD_Lab::Surface(Display()).Bits(), Digits);
}

}  // namespace
