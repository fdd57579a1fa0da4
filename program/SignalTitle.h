#pragma once
// The window's title tells when the sensor is not heard: "Tavrin — pas de signal" once channel 1
// has read 0, or the port has failed, for more than a second, and "Tavrin" again at the next good
// reading. While the readings are good the title is the form's own and never touched. Each change
// is also told to the window, which marks its values stale with it.
#include <QString>
#include <functional>
#include <QWidget>

#include "outputs/SignalWatch.h"
#include "sensor/Record.h"

namespace program {

class TSignalTitle final : public max186::TReadingSink {
 public:
  // Takes the time of each record from the clock of Readings; Marked is told each change.
  TSignalTitle(QWidget& Window, const max186::TReadings& Readings,
               std::function<void(bool Lost)> Marked);

  void Take(const max186::TReading& Reading) override;

 private:
  QWidget& FWindow;
  const max186::TReadings& FReadings;
  std::function<void(bool Lost)> FMarked;
  outputs::TSignalWatch FWatch;
  QString FTitle;  // the form's own
};

}  // namespace program
