// The "&Rotatif" entries reshape the dial at once: range, maximum, caption and height, in that
// order.
#include <QEvent>
#include <QObject>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DemoTesting.h"
#include "tests/sensor/RecordingPort.h"

namespace {

using demo_testing::DemoWindow;
using display::TForm1;

struct TModelCase {
  void (TForm1::*Handler)(QObject*);
  int32_t AngularRange;
  int32_t Max;
  const char* Caption;
  int32_t Height;  // with the dial's width of 130
};

void PrintTo(const TModelCase& Case, std::ostream* Out) { *Out << Case.AngularRange << " degrees"; }

constexpr TModelCase kModels[] = {
    {&TForm1::NKRW90Click, 90, 900, "90\xB0", 86},
    {&TForm1::NKRW180Click, 180, 1800, "180\xB0", 86},
    {&TForm1::NKRW270Click, 270, 2700, "270\xB0", 130},
    {&TForm1::NKRW345Click, 345, 3450, "345\xB0", 130},
    {&TForm1::NKRW360Click, 360, 3600, "360\xB0", 130},
};

class Model : public DemoWindow, public testing::WithParamInterface<TModelCase> {};

// From a flat 90-degree dial, so that every row changes the height or keeps a changed one.
TEST_P(Model, ReshapesTheDialOnly) {
  const TModelCase& Case = GetParam();
  Form->NKRW90Click(Form.get());
  Measure(4095, 2047);
  const std::string Text = Display().Caption();
  auto& Port = Install<max186::TRecordingPort>();

  (Form.get()->*Case.Handler)(Form.get());
  EXPECT_EQ(Meter().AngularRange(), Case.AngularRange);
  EXPECT_EQ(Meter().Max(), Case.Max);
  EXPECT_EQ(Meter().Caption(), Case.Caption);
  EXPECT_EQ(Meter().width(), 130);
  EXPECT_EQ(Meter().height(), Case.Height);
  // The zones keep their percentages: the whole new scale is the OK zone.
  EXPECT_EQ(Meter().LowThreshold(), 0.0f);
  EXPECT_EQ(Meter().HighThreshold(), static_cast<float>(Case.Max));

  // No port access, no menu change, and the display waits for the next cycle.
  EXPECT_TRUE(Port.Events.empty());
  EXPECT_EQ(max186::BaseAddress, 0x378);
  EXPECT_TRUE(Form->Port378->isChecked());
  EXPECT_FALSE(Form->NKRW360->isEnabled());
  EXPECT_EQ(Display().Caption(), Text);
}

INSTANTIATE_TEST_SUITE_P(Handlers, Model, testing::ValuesIn(kModels));

TEST(FlatDialHeight, DividesBeforeDoubling) {
  EXPECT_EQ(display::FlatDialHeight(130), 86);
  EXPECT_EQ(display::FlatDialHeight(131), 86);  // doubling first would give 87
  EXPECT_EQ(display::FlatDialHeight(132), 88);
  EXPECT_EQ(display::FlatDialHeight(2), 0);
}

TEST_F(DemoWindow, HeightFollowsTheDialsPresentWidth) {
  Meter().resize(131, Meter().height());
  Form->NKRW180->trigger();
  EXPECT_EQ(Meter().height(), 86);
  Form->NKRW270->trigger();
  EXPECT_EQ(Meter().height(), 131);
}

// What the dial holds when it reports a change of its needle (caused by the new Max) and when it is
// resized (by the new height) shows the order of the writes.
TEST_F(DemoWindow, WritesRangeMaxCaptionHeightAndPullsTheNeedleDownAtOnce) {
  struct TSnapshot {
    int32_t AngularRange;
    int32_t Max;
    int32_t Value;
    std::string Caption;
    int32_t Height;
    bool operator==(const TSnapshot&) const = default;
  };
  auto Take = [this] {
    return TSnapshot{Meter().AngularRange(), Meter().Max(), Meter().Value(), Meter().Caption(),
                     Meter().height()};
  };

  class TResizeWatch : public QObject {
   public:
    explicit TResizeWatch(std::function<void()> OnResize) : FOnResize(std::move(OnResize)) {}
    bool eventFilter(QObject*, QEvent* Event) override {
      if (Event->type() == QEvent::Resize) FOnResize();
      return false;
    }

   private:
    std::function<void()> FOnResize;
  };

  Measure(4095, 3000);  // 2527 tenths, above the 90-degree model's 900
  ASSERT_EQ(Meter().Value(), 2527);

  std::vector<TSnapshot> Changes;
  std::vector<TSnapshot> Resizes;
  QObject::connect(&Meter(), &AnalogMeter::TAnalogMeter::onChange,
                   [&] { Changes.push_back(Take()); });
  TResizeWatch Watch([&] { Resizes.push_back(Take()); });
  Meter().installEventFilter(&Watch);

  Form->NKRW90->trigger();
  Meter().removeEventFilter(&Watch);

  EXPECT_EQ(Changes, std::vector<TSnapshot>({{90, 900, 900, "345\xB0", 130}}));
  EXPECT_EQ(Resizes, std::vector<TSnapshot>({{90, 900, 900, "90\xB0", 86}}));
  EXPECT_EQ(Meter().Value(), 900);
}

}  // namespace
