// The window as it opens, its menus, the port choice, the timer and quitting.
#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "DemoTesting.h"
#include "platform/gdi/Color.h"

namespace {

using demo_testing::DemoWindow;

QStringList Texts(const QMenu& Menu) {
  QStringList Result;
  for (const QAction* Action : Menu.actions())
    Result << (Action->isSeparator() ? "-" : Action->text());
  return Result;
}

TEST_F(DemoWindow, OpensOnModel345AndPort378BeforeTheFirstTick) {
  EXPECT_EQ(Meter().Width(), 130);
  EXPECT_EQ(Meter().Height(), 130);
  EXPECT_EQ(Meter().Caption(), "345\xB0");
  EXPECT_EQ(Meter().AngularRange(), 345);
  EXPECT_EQ(Meter().Max(), 3450);
  EXPECT_EQ(Meter().Value(), 0);
  EXPECT_EQ(Display().Caption(), "  0.0");

  EXPECT_EQ(max186::BaseAddress, 0x378);
  EXPECT_TRUE(Form->Port378->isChecked());
  EXPECT_FALSE(Form->Port278->isChecked());
  EXPECT_FALSE(Form->NKRW360->isEnabled());
  for (const QAction* Model : {Form->NKRW90, Form->NKRW180, Form->NKRW270, Form->NKRW345})
    EXPECT_TRUE(Model->isEnabled()) << Model->text().toStdString();
  EXPECT_TRUE(Conversions.empty());  // nothing measured yet
}

TEST_F(DemoWindow, RestoresTheFormsStoredSettings) {
  EXPECT_EQ(Form->objectName().toStdString(), "Form1");
  EXPECT_EQ(Form->windowTitle(), "Tavrin");
  EXPECT_EQ(Form->centralWidget()->size(), QSize(146, 189));

  EXPECT_EQ(Meter().Left(), 8);
  EXPECT_EQ(Meter().Top(), 8);
  EXPECT_EQ(Meter().TickCount(), 11);
  EXPECT_EQ(Meter().LowZone(), 0);
  EXPECT_EQ(Meter().HighZone(), 100);
  EXPECT_EQ(Meter().LowThreshold(), 0.0f);  // the whole scale is the OK zone
  EXPECT_EQ(Meter().HighThreshold(), 3450.0f);
  EXPECT_FALSE(Meter().ShowValue());
  EXPECT_FALSE(Meter().ShowFrame());

  EXPECT_EQ(Display().Left(), 24);
  EXPECT_EQ(Display().Top(), 152);
  EXPECT_EQ(Display().Width(), 90);
  EXPECT_EQ(Display().Height(), 32);
  EXPECT_EQ(Display().PixelSpacing(), 1);
  EXPECT_EQ(Display().CharSpacing(), 2);
  EXPECT_EQ(Display().LineSpacing(), 2);
  EXPECT_EQ(Display().BorderSpace(), 5);
  EXPECT_EQ(Display().TextLines(), 1);
  EXPECT_EQ(Display().NoOfChars(), 5);
  EXPECT_EQ(Display().PixelOn(), gdi::clYellow);
  EXPECT_EQ(Display().PixelOff(), 0xAAAAAAu);

  EXPECT_EQ(Form->Timer1->interval(), 100);
  EXPECT_TRUE(TimerWasRunning);
}

TEST_F(DemoWindow, HasTheFileAndModelMenus) {
  const QList<QAction*> Menus = Form->MainMenu1->actions();
  ASSERT_EQ(Menus.size(), 2);
  EXPECT_EQ(Menus[0]->menu(), Form->FileItem);
  EXPECT_EQ(Menus[1]->menu(), Form->TavrinItem);
  EXPECT_EQ(Form->FileItem->title(), "&Fichier");
  EXPECT_EQ(Form->TavrinItem->title(), "&Rotatif");
  EXPECT_EQ(Texts(*Form->FileItem), QStringList({"Port $378", "Port $278", "-", "&Quitter"}));
  EXPECT_TRUE(Form->N1->isSeparator());
  EXPECT_TRUE(Form->N1->text().isEmpty());  // a separator's text is drawn beside its line
  EXPECT_EQ(Texts(*Form->TavrinItem),
            QStringList({"KRW 40-90", "KRW 40-180", "KRW 40-270", "KRW 40-345", "KRW 40-360"}));
  for (const QAction* Model : Form->TavrinItem->actions())
    EXPECT_FALSE(Model->isCheckable()) << Model->text().toStdString();
}

// The simulated converter answers at $378 only: at $278 every read is the floating bus's $FF, which
// gives a channel-1 sample of 0, and the cycle changes nothing.
TEST_F(DemoWindow, PortEntriesMoveTheBaseAddressAndTheCheckMark) {
  Form->Port278->trigger();
  EXPECT_EQ(max186::BaseAddress, 0x278);
  EXPECT_TRUE(Form->Port278->isChecked());
  EXPECT_FALSE(Form->Port378->isChecked());
  Measure(4095, 2047);
  EXPECT_EQ(Meter().Value(), 0);
  EXPECT_EQ(Display().Caption(), "  0.0");

  Form->Port378->trigger();
  EXPECT_EQ(max186::BaseAddress, 0x378);
  EXPECT_TRUE(Form->Port378->isChecked());
  EXPECT_FALSE(Form->Port278->isChecked());
  Measure(4095, 2047);
  EXPECT_EQ(Meter().Value(), 1724);

  // Choosing the port already chosen keeps its check mark.
  Form->Port378->trigger();
  EXPECT_TRUE(Form->Port378->isChecked());
  EXPECT_FALSE(Form->Port278->isChecked());
  EXPECT_EQ(max186::BaseAddress, 0x378);
}

// Each port entry sets the base address first, then checks itself, then unchecks the other:
// every change of a check mark is recorded with the address in force at that moment.
TEST_F(DemoWindow, PortEntriesSetTheAddressThenCheckThenUncheck) {
  EXPECT_EQ(MarksOfPortChoices(), std::vector<TMark>({{0x278, "Port278", true},
                                                      {0x278, "Port378", false},
                                                      {0x378, "Port378", true},
                                                      {0x378, "Port278", false}}));
}

// The port of the command line: the same third entry as in the reading window.
TEST_F(DemoWindow, APortFromTheCommandLineIsAThirdCheckedEntry) {
  Form->AddPort({max186::TPortChoice::Address, 0xE000, ""});
  EXPECT_EQ(max186::BaseAddress, 0xE000);
  EXPECT_EQ(MarksOfPortChoices(), std::vector<TMark>({{0x278, "Port278", true},
                                                      {0x278, "PortOption", false},
                                                      {0x378, "Port378", true},
                                                      {0x378, "Port278", false},
                                                      {0xE000, "PortOption", true},
                                                      {0xE000, "Port378", false}}));
  QStringList Texts;
  for (const QAction* Entry : Form->FileItem->actions()) Texts << Entry->text();
  EXPECT_EQ(Texts, QStringList({"Port $378", "Port $278", "Port $E000", "", "&Quitter"}));
}

TEST_F(DemoWindow, TimerTickRunsOneMeasurement) {
  S1 = 4095;
  S2 = 2047;
  Tick();
  EXPECT_EQ(Meter().Value(), 1724);
  EXPECT_EQ(Display().Caption(), "172.5");
  EXPECT_EQ(Conversions, std::vector<int>({1, 2}));
}

TEST_F(DemoWindow, QuitterClosesTheWindow) {
  ASSERT_TRUE(Form->isVisible());
  Form->Quitter1->trigger();
  EXPECT_FALSE(Form->isVisible());
}

TEST_F(DemoWindow, ControlsShowTheFormsFaceUnderAnyPalette) {
  ExpectControlsOnTheFormsFace();
}

}  // namespace
