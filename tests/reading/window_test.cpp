// The reading window as it starts, its menus and their handlers.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <string>
#include <utility>
#include <vector>

#include "ReadingWindow.h"
#include "tests/sensor/RecordingPort.h"
#include "sensor/max186.h"

namespace {

using reading_testing::ReadingWindow;
using simple_display::TForm1;

// A menu's entries as "caption" (separators "-"), with "[x]" for a check mark, "[ ]" for the empty
// box that Qt's styles draw beside an unchecked checkable entry, and "(off)" when disabled.
QStringList Entries(const QMenu& Menu) {
  QStringList Texts;
  for (const QAction* Action : Menu.actions()) {
    QString Text = Action->isSeparator() ? "-" : Action->text();
    if (Action->isCheckable()) Text += Action->isChecked() ? " [x]" : " [ ]";
    if (!Action->isEnabled()) Text += " (off)";
    Texts << Text;
  }
  return Texts;
}

int32_t RightEdge(const vcl::TLabel& Label) { return Label.Left() + Label.Width(); }

TEST_F(ReadingWindow, StartsOnModel345AtPort378) {
  EXPECT_EQ(Form->objectName().toStdString(), "Form1");
  EXPECT_EQ(Form->windowTitle(), "Tavrin");
  EXPECT_EQ(Form->Label1->Caption(), "Course :");
  EXPECT_EQ(Form->AngleLabel->Caption(), "345\xB0");
  EXPECT_EQ(Form->Label2->Caption(), "Angle :");
  EXPECT_EQ(Form->ValueLabel->Caption(), "0");
  EXPECT_EQ(max186::BaseAddress, 0x378);

  ASSERT_EQ(Form->MainMenu1->actions().size(), 2);
  EXPECT_EQ(Form->MainMenu1->actions()[0]->text(), "&Fichier");
  EXPECT_EQ(Form->MainMenu1->actions()[1]->text(), "&Rotatif");
  EXPECT_EQ(Entries(*Form->FileItem), QStringList({"Port $378 [x]", "Port $278", "-", "&Quitter"}));
  EXPECT_EQ(Entries(*Form->TavrinItem), QStringList({"KRW 40-90", "KRW 40-180", "KRW 40-270",
                                                     "KRW 40-345", "KRW 40-360 (off)"}));
  EXPECT_EQ(Form->N1->objectName(), "N1");
  EXPECT_EQ(Form->N1->text(), "") << "a separator's text shows as a section title";
  // The model entries carry no check mark, whichever is chosen.
  for (const QAction* Model : Form->TavrinItem->actions()) EXPECT_FALSE(Model->isCheckable());

  EXPECT_EQ(Form->Timer1->interval(), 100);
  EXPECT_TRUE(TimerWasRunning);
  EXPECT_FALSE(Form->Timer1->isSingleShot());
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
    EXPECT_EQ(Entries(*Form->TavrinItem), QStringList({"KRW 40-90", "KRW 40-180", "KRW 40-270",
                                                       "KRW 40-345", "KRW 40-360 (off)"}));
    EXPECT_TRUE(Form->Port378->isChecked());

    Install<max186::TSimulatedPort>([this](int Channel, int64_t) -> int32_t {
      return (Channel == 1 ? S1 : Channel == 2 ? S2 : 0) * 1000 + 500;
    });
    EXPECT_EQ(Measure(2345, 2345), Model.FullTravel);
  }
}

TEST_F(ReadingWindow, MenuEntriesRunTheirHandlers) {
  Form->NKRW90->trigger();
  EXPECT_EQ(Form->AngleLabel->Caption(), "90\xB0");
  Form->NKRW270->trigger();
  EXPECT_EQ(Form->AngleLabel->Caption(), "270\xB0");
  Form->Port278->trigger();
  EXPECT_EQ(max186::BaseAddress, 0x278);
  Form->Port378->trigger();
  EXPECT_EQ(max186::BaseAddress, 0x378);
  Form->Quitter1->trigger();
  EXPECT_FALSE(Form->isVisible());
}

TEST_F(ReadingWindow, PortEntriesMoveTheCheckMark) {
  struct TStep {
    void (TForm1::*Handler)(QObject*);
    uint16_t Base;
    bool Port378;
  };
  // Choosing the checked entry again changes nothing.
  for (const TStep Step :
       {TStep{&TForm1::Port278Click, 0x278, false}, TStep{&TForm1::Port278Click, 0x278, false},
        TStep{&TForm1::Port378Click, 0x378, true}, TStep{&TForm1::Port378Click, 0x378, true}}) {
    (Form.get()->*Step.Handler)(Form.get());
    EXPECT_EQ(max186::BaseAddress, Step.Base);
    EXPECT_EQ(Entries(*Form->FileItem),
              QStringList({Step.Port378 ? "Port $378 [x]" : "Port $378",
                           Step.Port378 ? "Port $278" : "Port $278 [x]", "-", "&Quitter"}));
  }
  // Through the menu, where Qt toggles a checkable entry before the handler runs.
  for (int Twice = 0; Twice < 2; ++Twice) {
    Form->Port278->trigger();
    EXPECT_TRUE(Form->Port278->isChecked());
    EXPECT_FALSE(Form->Port378->isChecked());
  }
}

// Each port entry sets the base address first, then checks itself, then unchecks the other:
// every change of a check mark is recorded with the address in force at that moment.
TEST_F(ReadingWindow, PortEntriesSetTheAddressThenCheckThenUncheck) {
  EXPECT_EQ(MarksOfPortChoices(), std::vector<TMark>({{0x278, "Port278", true},
                                                      {0x278, "Port378", false},
                                                      {0x378, "Port378", true},
                                                      {0x378, "Port278", false}}));
}

TEST_F(ReadingWindow, PortChoiceTakesEffectAtTheNextCycle) {
  // The simulated sensor is on the port at $378; nothing answers at $278, so channel 1 reads 0
  // there.
  EXPECT_EQ(Measure(4000, 2000), "172.5\xB0");
  Form->Port278Click(Form.get());
  EXPECT_EQ(Measure(4000, 1000), "172.5\xB0");
  Form->Port378Click(Form.get());
  EXPECT_EQ(Measure(4000, 1000), " 86.3\xB0");
}

TEST_F(ReadingWindow, TimerTickRunsOneMeasurement) {
  S1 = 4000;
  S2 = 2000;
  Tick();
  EXPECT_EQ(Form->ValueLabel->Caption(), "172.5\xB0");
  EXPECT_EQ(Conversions, std::vector<int>({1, 2}));
}

// A port named on the command line is a third entry after "Port $278", checked; the two entries
// before it switch as they do without it, and the check mark always says which port is read.
TEST_F(ReadingWindow, APortFromTheCommandLineIsAThirdCheckedEntry) {
  Install<max186::TSimulatedPort>(
      [this](int Channel, int64_t) -> int32_t {
        return (Channel == 1 ? S1 : Channel == 2 ? S2 : 0) * 1000 + 500;
      },
      0, 0xD010);
  Form->AddPort({max186::TPortChoice::Address, 0xD010, ""});
  EXPECT_EQ(Entries(*Form->FileItem),
            QStringList({"Port $378", "Port $278", "Port $D010 [x]", "-", "&Quitter"}));
  EXPECT_EQ(max186::BaseAddress, 0xD010);
  EXPECT_EQ(Measure(4000, 2000), "172.5\xB0");

  // Through the menu, where Qt toggles a checkable entry before its handler runs.
  Form->Port378->trigger();
  EXPECT_EQ(Entries(*Form->FileItem),
            QStringList({"Port $378 [x]", "Port $278", "Port $D010", "-", "&Quitter"}));
  EXPECT_EQ(Measure(4000, 1000), "172.5\xB0") << "nothing answers at $378 in this test";
  for (int Twice = 0; Twice < 2; ++Twice) {
    Form->PortOption->trigger();
    EXPECT_EQ(Entries(*Form->FileItem),
              QStringList({"Port $378", "Port $278", "Port $D010 [x]", "-", "&Quitter"}));
  }
  EXPECT_EQ(Measure(4000, 1000), " 86.3\xB0");

  // Address first, then the chosen entry's check, then the others'.
  EXPECT_EQ(MarksOfPortChoices(), std::vector<TMark>({{0x278, "Port278", true},
                                                      {0x278, "PortOption", false},
                                                      {0x378, "Port378", true},
                                                      {0x378, "Port278", false},
                                                      {0xD010, "PortOption", true},
                                                      {0xD010, "Port378", false}}));
}

TEST_F(ReadingWindow, ADeviceIsCaptionedByItsName) {
  Form->AddPort({max186::TPortChoice::ParallelDevice, 0x0, "/dev/parport1"});
  EXPECT_EQ(Entries(*Form->FileItem),
            QStringList({"Port $378", "Port $278", "Port /dev/parport1 [x]", "-", "&Quitter"}));
  EXPECT_EQ(max186::BaseAddress, 0);
}

// On the SPI bus no parallel port is read: their entries are greyed out.
TEST_F(ReadingWindow, ASpiDeviceGreysTheParallelPortsOut) {
  Form->AddPort({max186::TPortChoice::SpiDevice, 0, "/dev/spidev0.0"});
  EXPECT_EQ(Entries(*Form->FileItem), QStringList({"Port $378 (off)", "Port $278 (off)",
                                                   "Port /dev/spidev0.0 [x]", "-", "&Quitter"}));
}

TEST_F(ReadingWindow, ControlsShowTheFormsFaceUnderAnyPalette) {
  ExpectControlsOnTheFormsFace();
}

}  // namespace
