#pragma once
// The Qt application the control harnesses run in: the offscreen platform unless another is set,
// and message boxes answered at once (a refused value shows one).
#include <QApplication>

#include "platform/vcl/Dialogs.h"

namespace fuzz {

inline void StartQt(int* argc, char*** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication Application(*argc, *argv);
  vcl::SetMessageDlgPresenter([](const std::string&, vcl::TMsgDlgType, vcl::TMsgDlgButtons,
                                 int32_t) { return int32_t{vcl::mrOk}; });
}

}  // namespace fuzz
