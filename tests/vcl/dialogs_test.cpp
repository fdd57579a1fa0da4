// MessageDlg: a replaceable presenter, and the default modal box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QTranslator>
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

// Answers the box that MessageDlg shows as soon as its own loop runs, and keeps what it showed.
// Whatever appears is closed, by the button asked for or else by hiding it, so that MessageDlg
// always returns: a wrong box fails the assertions after it, it cannot hang the test.
class TBoxAnswer : public QObject {
 public:
  explicit TBoxAnswer(QMessageBox::StandardButton Button) : FButton(Button) {
    QApplication::instance()->installEventFilter(this);
  }

  bool Shown = false;     // a dialog was shown
  bool Modal = false;     // it was the active modal widget
  bool Answered = false;  // by the button asked for
  QString Text;
  QString Title;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  int ButtonCount = 0;
  QWidget* Parent = nullptr;
  QPoint Middle;

 protected:
  bool eventFilter(QObject* Object, QEvent* Event) override {
    auto* Dialog = qobject_cast<QDialog*>(Object);
    if (Event->type() == QEvent::Show && Dialog && !Shown) {
      Shown = true;
      // Queued: exec() has shown the box and now runs its loop, which this call then ends.
      QMetaObject::invokeMethod(
          this, [this, Box = QPointer<QDialog>(Dialog)] { Answer(Box); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Answer(QDialog* Dialog) {
    if (!Dialog) return;
    Modal = QApplication::activeModalWidget() == Dialog;
    Parent = Dialog->parentWidget();
    Title = Dialog->windowTitle();
    Middle = Dialog->frameGeometry().center();
    if (auto* Box = qobject_cast<QMessageBox*>(Dialog)) {
      Text = Box->text();
      Icon = Box->icon();
      ButtonCount = static_cast<int>(Box->buttons().size());
      if (QAbstractButton* Button = Box->button(FButton)) {
        Button->click();
        Answered = true;
      }
    }
    if (Dialog->isVisible()) Dialog->hide();  // ends its loop
  }

  QMessageBox::StandardButton FButton;
};

// The default box: text in Unicode, the icon of the type, the buttons asked for, and the result of
// the button pressed.
TEST(MessageDlg, DefaultPresenterShowsAModalBox) {
  TBoxAnswer Box(QMessageBox::No);
  EXPECT_EQ(MessageDlg("Angle : 345\xB0 ?", mtConfirmation, Buttons({mbYes, mbNo}), 0), mrNo);
  ASSERT_TRUE(Box.Shown);
  EXPECT_TRUE(Box.Modal);
  EXPECT_TRUE(Box.Answered);
  EXPECT_EQ(Box.Text, QString::fromUtf8("Angle : 345\u00B0 ?"));
  EXPECT_EQ(Box.Icon, QMessageBox::Question);
  EXPECT_EQ(Box.ButtonCount, 2);
}

TEST(MessageDlg, AnEmptyPresenterRestoresTheDefaultBox) {
  TMessageDlgPresenter Previous = SetMessageDlgPresenter(nullptr);
  TBoxAnswer Box(QMessageBox::Ok);
  EXPECT_EQ(MessageDlg("Error", mtError, Buttons({mbOK}), 0), mrOk);
  SetMessageDlgPresenter(Previous);
  ASSERT_TRUE(Box.Shown);
  EXPECT_TRUE(Box.Modal);
  EXPECT_TRUE(Box.Answered);
  EXPECT_EQ(Box.Icon, QMessageBox::Critical);
}

// A box shown while the program's window is there belongs to that window and stands over its
// middle.
TEST(MessageDlg, BoxIsCentredOnTheProgramsWindow) {
  QMainWindow Window;
  Window.setGeometry(200, 150, 400, 300);
  Window.show();
  TBoxAnswer Box(QMessageBox::Ok);
  EXPECT_EQ(MessageDlg("Port", mtError, Buttons({mbOK}), 0), mrOk);
  ASSERT_TRUE(Box.Shown);
  EXPECT_TRUE(Box.Modal);
  EXPECT_TRUE(Box.Answered);
  EXPECT_EQ(Box.Parent, &Window);
  EXPECT_EQ(Box.Title, "Error");
  EXPECT_LE((Box.Middle - Window.frameGeometry().center()).manhattanLength(), 2);
}

// The titles are the program's: it translates them in the catalogue it installs, as the programs
// do with their French one.
TEST(MessageDlg, TitlesComeFromTheProgramsTranslation) {
  struct TFrench : QTranslator {
    QString translate(const char* Context, const char* Source, const char*, int) const override {
      if (qstrcmp(Context, "MessageDlg") != 0) return {};
      if (qstrcmp(Source, "Error") == 0) return QStringLiteral("Erreur");
      if (qstrcmp(Source, "Warning") == 0) return QStringLiteral("Avertissement");
      return {};
    }
    bool isEmpty() const override { return false; }
  } French;
  QCoreApplication::installTranslator(&French);
  QStringList Titles;
  for (const TMsgDlgType Type : {mtError, mtWarning, mtInformation}) {
    TBoxAnswer Box(QMessageBox::Ok);
    MessageDlg("Port", Type, Buttons({mbOK}), 0);
    Titles << Box.Title;
  }
  QCoreApplication::removeTranslator(&French);
  EXPECT_EQ(Titles, (QStringList{"Erreur", "Avertissement", "Information"}));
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
