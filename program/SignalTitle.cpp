#include "program/SignalTitle.h"

namespace program {

TSignalTitle::TSignalTitle(QWidget& Window, const max186::TReadings& Readings)
    : FWindow(Window), FReadings(Readings) {}

void TSignalTitle::Take(const max186::TReading& Reading) {
  if (!FWatch.Take(Reading.Status, FReadings.Clock().Steady())) return;
  if (FWatch.Lost()) {
    FTitle = FWindow.windowTitle();
    FWindow.setWindowTitle(FTitle + QString::fromUtf8(" \u2014 pas de signal"));
  } else {
    FWindow.setWindowTitle(FTitle);
  }
}

}  // namespace program
