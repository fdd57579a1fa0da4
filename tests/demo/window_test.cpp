// What only the demonstration window has: the dial and the display as the form stores them, and the
// needle through the port choice and the timer (what both windows share is in tests/windows).
#include <QAction>
#include <QSize>

#include "DemoTesting.h"
#include "platform/gdi/Color.h"

namespace {

using demo_testing::DemoWindow;

TEST_F(DemoWindow, OpensOnModel345BeforeTheFirstTick) {
  EXPECT_EQ(Meter().width(), 130);
  EXPECT_EQ(Meter().height(), 130);
  EXPECT_EQ(Meter().AngularRange(), 345);
  EXPECT_EQ(Meter().Max(), 3450);
  EXPECT_EQ(Meter().Value(), 0);
  EXPECT_EQ(Display().Caption(), "  0.0");
}

TEST_F(DemoWindow, RestoresTheFormsStoredSettings) {
  EXPECT_EQ(Form->centralWidget()->size(), QSize(146, 189));

  EXPECT_EQ(Meter().x(), 8);
  EXPECT_EQ(Meter().y(), 8);
  EXPECT_EQ(Meter().TickCount(), 11);
  EXPECT_EQ(Meter().LowZone(), 0);
  EXPECT_EQ(Meter().HighZone(), 100);
  EXPECT_EQ(Meter().LowThreshold(), 0.0f);  // the whole scale is the OK zone
  EXPECT_EQ(Meter().HighThreshold(), 3450.0f);
  EXPECT_FALSE(Meter().ShowValue());
  EXPECT_FALSE(Meter().ShowFrame());

  EXPECT_EQ(Display().x(), 24);
  EXPECT_EQ(Display().y(), 152);
  EXPECT_EQ(Display().width(), 90);
  EXPECT_EQ(Display().height(), 32);
  EXPECT_EQ(Display().PixelSpacing(), 1);
  EXPECT_EQ(Display().CharSpacing(), 2);
  EXPECT_EQ(Display().LineSpacing(), 2);
  EXPECT_EQ(Display().BorderSpace(), 5);
  EXPECT_EQ(Display().TextLines(), 1);
  EXPECT_EQ(Display().NoOfChars(), 5);
  EXPECT_EQ(Display().PixelOn(), gdi::clYellow);
  EXPECT_EQ(Display().PixelOff(), 0xAAAAAAu);
}

// The simulated converter answers at $378 only: at $278 every read is the floating bus's $FF, which
// gives a channel-1 sample of 0, and the cycle changes nothing.
TEST_F(DemoWindow, ThePortChoiceMovesTheNeedleAtTheNextCycle) {
  Form->Port278->trigger();
  Measure(4095, 2047);
  EXPECT_EQ(Meter().Value(), 0);
  EXPECT_EQ(Display().Caption(), "  0.0");

  Form->Port378->trigger();
  Measure(4095, 2047);
  EXPECT_EQ(Meter().Value(), 1724);
}

TEST_F(DemoWindow, TimerTickMovesTheNeedle) {
  S1 = 4095;
  S2 = 2047;
  Tick();
  EXPECT_EQ(Meter().Value(), 1724);
  EXPECT_EQ(Display().Caption(), "172.5");
}

}  // namespace
