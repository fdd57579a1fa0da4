#pragma once
// The one QApplication of the vcl tests, created on first use (offscreen when no platform is set).
#include <QApplication>
#include <cstdlib>

namespace vcl::testing {

inline QApplication& App() {
  static int Argc = 1;
  static char Name[] = "vcl_tests";
  static char* Argv[] = {Name, nullptr};
  static QApplication* Instance = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(Argc, Argv);
  }();
  return *Instance;
}

}  // namespace vcl::testing
