// MessageDlg: a replaceable presenter, and the default modal box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <string>

#include "platform/vcl/Dialogs.h"

namespace vcl {
namespace {

TEST(MessageDlg, GoesThroughTheInstalledPresenter) {
  struct Call {
    std::string Msg;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    int32_t HelpCtx;
  };
  std::vector<Call> Calls;
  TMessageDlgPresenter Previous = SetMessageDlgPresenter(
      [&](const std::string& Msg, TMsgDlgType Type, TMsgDlgButtons Set, int32_t HelpCtx) {
        Calls.push_back({Msg, Type, Set, HelpCtx});
        return static_cast<int32_t>(mrOk);
      });
  ASSERT_TRUE(Previous);

  EXPECT_EQ(MessageDlg("Invalid value \xB0", mtError, Buttons({mbOK}), 0), mrOk);
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Msg, "Invalid value \xB0");
  EXPECT_EQ(Calls[0].Type, mtError);
  EXPECT_EQ(Calls[0].Buttons, 1u << mbOK);
  EXPECT_EQ(Calls[0].HelpCtx, 0);

  // Putting the previous one back returns ours.
  TMessageDlgPresenter Ours = SetMessageDlgPresenter(Previous);
  ASSERT_TRUE(Ours);
  EXPECT_EQ(Ours("again", mtWarning, 0, 7), mrOk);
  EXPECT_EQ(Calls.size(), 2u);
}

// The default box: text in Unicode, the icon of the type, the buttons asked for, and the result of
// the button pressed.
TEST(MessageDlg, DefaultPresenterShowsAModalBox) {
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  int ButtonCount = 0;
  QTimer::singleShot(0, [&] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Box, nullptr);
    Text = Box->text();
    Icon = Box->icon();
    ButtonCount = static_cast<int>(Box->buttons().size());
    Box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MessageDlg("Angle : 345\xB0 ?", mtConfirmation, Buttons({mbYes, mbNo}), 0), mrNo);
  EXPECT_EQ(Text, QString::fromUtf8("Angle : 345\u00B0 ?"));
  EXPECT_EQ(Icon, QMessageBox::Question);
  EXPECT_EQ(ButtonCount, 2);
}

TEST(MessageDlg, AnEmptyPresenterRestoresTheDefaultBox) {
  TMessageDlgPresenter Previous = SetMessageDlgPresenter(nullptr);
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QTimer::singleShot(0, [&] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Box, nullptr);
    Icon = Box->icon();
    Box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageDlg("Error", mtError, Buttons({mbOK}), 0), mrOk);
  EXPECT_EQ(Icon, QMessageBox::Critical);
  SetMessageDlgPresenter(Previous);
}

// A box shown while the program's window is there belongs to that window and stands over its
// middle.
TEST(MessageDlg, BoxIsCentredOnTheProgramsWindow) {
  QMainWindow Window;
  Window.setGeometry(200, 150, 400, 300);
  Window.show();
  QWidget* Parent = nullptr;
  QString Title;
  QPoint Middle;
  QTimer::singleShot(0, [&] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Box, nullptr);
    Parent = Box->parentWidget();
    Title = Box->windowTitle();
    Middle = Box->frameGeometry().center();
    Box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageDlg("Port", mtError, Buttons({mbOK}), 0), mrOk);
  EXPECT_EQ(Parent, &Window);
  EXPECT_EQ(Title, "Erreur");
  EXPECT_LE((Middle - Window.frameGeometry().center()).manhattanLength(), 2);
}

// A program's message (UTF-8) reaches the box as the box's text (Windows-1252), once the message
// loop gets to it.
TEST(ShowErrorLater, ShowsAProgramsMessageOnceTheLoopRuns) {
  std::vector<std::string> Shown;
  TMessageDlgPresenter Previous = SetMessageDlgPresenter(
      [&](const std::string& Msg, TMsgDlgType Type, TMsgDlgButtons, int32_t) {
        EXPECT_EQ(Type, mtError);
        Shown.push_back(Msg);
        return static_cast<int32_t>(mrOk);
      });
  ShowErrorLater("Impossible d’écrire dans « %1 » : 8°");
  EXPECT_TRUE(Shown.empty());
  QCoreApplication::processEvents();
  const std::string Windows1252 = "Impossible d\x92\xe9" "crire dans \xab %1 \xbb\xa0: 8\xb0";
  EXPECT_EQ(Shown, std::vector<std::string>{Windows1252});
  SetMessageDlgPresenter(Previous);
}

}  // namespace
}  // namespace vcl
