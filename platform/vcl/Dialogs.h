#pragma once
// Modal message boxes, with a replaceable presenter so that tests can see the calls.
#include <cstdint>
#include <functional>
#include <string>

namespace vcl {

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbHelp };
using TMsgDlgButtons = uint32_t;  // a set: bit (1 << TMsgDlgBtn)
constexpr TMsgDlgButtons Buttons(std::initializer_list<TMsgDlgBtn> List) {
  TMsgDlgButtons Set = 0;
  for (TMsgDlgBtn B : List) Set |= 1u << B;
  return Set;
}

enum TModalResult : int32_t { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                              mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8 };

// Text is Windows-1252.
using TMessageDlgPresenter =
    std::function<int32_t(const std::string& Msg, TMsgDlgType Type, TMsgDlgButtons Buttons,
                          int32_t HelpCtx)>;

// Shows the box through the current presenter (by default a modal Qt message box) and returns the
// button pressed.
int32_t MessageDlg(const std::string& Msg, TMsgDlgType Type, TMsgDlgButtons Buttons,
                   int32_t HelpCtx);
// Installs a presenter (an empty one restores the default box); returns the one it replaces.
TMessageDlgPresenter SetMessageDlgPresenter(TMessageDlgPresenter Presenter);

// Shows Message (UTF-8: a message of the program, not a control's text) in an error box
// (MessageDlg) once the message loop gets to it, so that a problem met in the middle of some work
// is shown after that work. Callable from any thread.
void ShowErrorLater(const std::string& Message);

}  // namespace vcl
