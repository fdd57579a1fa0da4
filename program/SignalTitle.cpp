/*
 * Changes the title only when the watch reports a change, then tells the window whether the signal
 * is lost.
 */
#include "program/SignalTitle.h"

#include <utility>

namespace program {

TSignalTitle::TSignalTitle(QWidget& Window, const max186::TReadings& Readings,
                           std::function<void(bool Lost)> Marked)
    : FWindow(Window), FReadings(Readings), FMarked(std::move(Marked)) {}

void TSignalTitle::Take(const max186::TReading& Reading) {
  if (!FWatch.Take(Reading.Status, FReadings.Clock().Steady())) return;
  if (FWatch.Lost()) {
    // Read again at each loss, so the title restored on the next good reading is the one the form
    // had just before.
    FTitle = FWindow.windowTitle();
    FWindow.setWindowTitle(FTitle + QString::fromUtf8(" \u2014 pas de signal"));
  } else {
    FWindow.setWindowTitle(FTitle);
  }
  FMarked(FWatch.Lost());
}

}  // namespace program
