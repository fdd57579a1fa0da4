// What only the reading window has: the labels' layout and fonts, and the model entries that change
// the travel's text (what both windows share is in tests/windows).
#include <QAction>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <string>
#include <utility>

#include "ReadingWindow.h"
#include "tests/sensor/RecordingPort.h"
#include "sensor/max186.h"

namespace {

using reading_testing::ReadingWindow;
using simple_display::TForm1;

int32_t RightEdge(const vcl::TLabel& Label) { return Label.Left() + Label.Width(); }

TEST_F(ReadingWindow, StartsWithTheCaptionsOfTheForm) {
  EXPECT_EQ(Form->Label1->Caption(), "Course :");
  EXPECT_EQ(Form->Label2->Caption(), "Angle :");
  EXPECT_EQ(Form->ValueLabel->Caption(), "0");
}

TEST_F(ReadingWindow, LayoutOfTheForm) {
  // 150 x 126 outside with the classic frame, caption and menu bar: a client area of 142 x 80.
  EXPECT_EQ(Form->centralWidget()->size(), QSize(142, 80));
  EXPECT_EQ(Form->Label1->geometry(), QRect(8, 20, 39, 13));
  EXPECT_EQ(Form->Label2->geometry(), QRect(8, 48, 33, 13));
  // The form's sizes are those of the captions "0"; the texts grow to the left.
  EXPECT_EQ(Form->ValueLabel->geometry(), QRect(88, 40, 10, 24));
  EXPECT_EQ(RightEdge(*Form->AngleLabel), 97);
  Form->AngleLabel->SetCaption("0");
  EXPECT_EQ(Form->AngleLabel->geometry(), QRect(88, 16, 9, 20));
  EXPECT_EQ(Form->AngleLabel->Font().Height(), -16);
  EXPECT_EQ(Form->ValueLabel->Font().Height(), -19);
  EXPECT_EQ(Form->Label1->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(Form->Label1->Font().Height(), -11);
}

TEST_F(ReadingWindow, LabelsKeepTheirRightEdgesAsTheirTextsChange) {
  // The angle's digits are 10 wide, blank and point 4, the degree sign 6; the cell 24 high.
  const std::pair<const char*, int32_t> Angles[] = {
      {"172.5\xB0", 50}, {"  0.0\xB0", 38}, {"1412775.0\xB0", 90}, {"-12,5\xB0", 46}};
  for (const auto& [Text, Width] : Angles) {
    Form->ValueLabel->SetCaption(Text);
    EXPECT_EQ(Form->ValueLabel->geometry(), QRect(98 - Width, 40, Width, 24)) << Text;
  }
  Form->NKRW90Click(Form.get());
  EXPECT_EQ(RightEdge(*Form->AngleLabel), 97);
  Form->NKRW180Click(Form.get());
  EXPECT_EQ(RightEdge(*Form->AngleLabel), 97);
}

TEST_F(ReadingWindow, ModelEntriesSetTravelAndItsTextOnly) {
  struct TModel {
    QAction* TForm1::*Entry;
    void (TForm1::*Handler)(QObject*);
    const char* Travel;
    const char* FullTravel;  // the angle shown when S1 = S2
  };
  const TModel Models[] = {
      {&TForm1::NKRW90, &TForm1::NKRW90Click, "90\xB0", " 90.0\xB0"},
      {&TForm1::NKRW180, &TForm1::NKRW180Click, "180\xB0", "180.0\xB0"},
      {&TForm1::NKRW270, &TForm1::NKRW270Click, "270\xB0", "270.0\xB0"},
      {&TForm1::NKRW345, &TForm1::NKRW345Click, "345\xB0", "345.0\xB0"},
      {&TForm1::NKRW360, &TForm1::NKRW360Click, "360\xB0", "360.0\xB0"},
  };
  for (const TModel& Model : Models) {
    SCOPED_TRACE(Model.Travel);
    Measure(4000, 1000);
    const std::string Angle = Form->ValueLabel->Caption();
    auto& Port = Install<max186::TRecordingPort>();
    (Form.get()->*Model.Handler)(Form.get());
    EXPECT_EQ(Form->AngleLabel->Caption(), Model.Travel);
    EXPECT_EQ(Form->ValueLabel->Caption(), Angle) << "the angle waits for the next cycle";
    EXPECT_TRUE(Port.Events.empty()) << "no port is read";
    EXPECT_EQ(MenuEntries(*Form->TavrinItem), QStringList({"KRW 40-90", "KRW 40-180", "KRW 40-270",
                                                           "KRW 40-345", "KRW 40-360 (off)"}));
    EXPECT_TRUE(Form->Port378->isChecked());

    SensorAt(0x378);
    EXPECT_EQ(Measure(2345, 2345), Model.FullTravel);
  }
}

}  // namespace
