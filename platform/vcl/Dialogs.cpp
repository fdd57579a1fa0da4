#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <array>
#include <utility>

#include "platform/vcl/SysUtils.h"

namespace vcl {

namespace {

struct TButtonInfo {
  TMsgDlgBtn Button;
  QMessageBox::StandardButton Standard;
  int32_t Result;  // the modal result when it is pressed
};

// The buttons in the order the box shows them.
constexpr std::array<TButtonInfo, 9> kButtons = {{
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::YesToAll, mrAll},
    {mbHelp, QMessageBox::Help, mrNone},
}};

struct TTypeInfo {
  QMessageBox::Icon Icon;
  const char* Title;
};

// Indexed by TMsgDlgType. The titles are English; a program shows them in its own language by
// translating them (context "MessageDlg") in the catalogue it installs.
constexpr std::array<TTypeInfo, 5> kTypes = {{
    {QMessageBox::Warning, QT_TRANSLATE_NOOP("MessageDlg", "Warning")},          // mtWarning
    {QMessageBox::Critical, QT_TRANSLATE_NOOP("MessageDlg", "Error")},           // mtError
    {QMessageBox::Information, QT_TRANSLATE_NOOP("MessageDlg", "Information")},  // mtInformation
    {QMessageBox::Question, QT_TRANSLATE_NOOP("MessageDlg", "Confirmation")},    // mtConfirmation
    {QMessageBox::NoIcon, nullptr},  // mtCustom: the application's name
}};

// The window a box belongs to, and is centred on: the active window, else the first main window
// shown; none before the program shows one.
QWidget* OwnerWindow() {
  if (QWidget* Active = QApplication::activeWindow()) return Active;
  for (QWidget* Window : QApplication::topLevelWidgets()) {
    if (Window->isVisible() && qobject_cast<QMainWindow*>(Window) != nullptr) return Window;
  }
  return nullptr;
}

int32_t ShowMessageBox(const std::string& Msg, TMsgDlgType Type, TMsgDlgButtons Buttons,
                       int32_t /*HelpCtx*/) {
  const TTypeInfo& Info = kTypes.at(Type);
  QMessageBox Box(Info.Icon,
                  Info.Title != nullptr ? QCoreApplication::translate("MessageDlg", Info.Title)
                                        : QApplication::applicationName(),
                  ToQString(Msg), QMessageBox::NoButton, OwnerWindow());
  for (const TButtonInfo& B : kButtons)
    if (Buttons & (1u << B.Button)) Box.addButton(B.Standard);
  const auto Pressed = static_cast<QMessageBox::StandardButton>(Box.exec());
  for (const TButtonInfo& B : kButtons)
    if (B.Standard == Pressed) return B.Result;
  return mrCancel;  // closed without a button
}

TMessageDlgPresenter& Presenter() {
  static TMessageDlgPresenter Current = ShowMessageBox;
  return Current;
}

}  // namespace

int32_t MessageDlg(const std::string& Msg, TMsgDlgType Type, TMsgDlgButtons Buttons,
                   int32_t HelpCtx) {
  return Presenter()(Msg, Type, Buttons, HelpCtx);
}

TMessageDlgPresenter SetMessageDlgPresenter(TMessageDlgPresenter NewPresenter) {
  if (!NewPresenter) NewPresenter = ShowMessageBox;
  return std::exchange(Presenter(), std::move(NewPresenter));
}

void ShowErrorLater(const std::string& Message) {
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [Text = FromQString(QString::fromStdString(Message))] {
                       MessageDlg(Text, mtError, Buttons({mbOK}), 0);
                     });
}

}  // namespace vcl
