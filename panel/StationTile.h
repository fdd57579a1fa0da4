#pragma once
// One station on the panel: its name, the dial scaled to its sensor model's travel, the display,
// the trend of its angle and its state with the time since its last reading. The name and the
// state are labels, which assistive technology reads. While the state is not ok, the dial and the
// display show the last reading in the windows' stale ink.
#include <QFrame>
#include <QLabel>
#include <QString>
#include <chrono>
#include <optional>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/lcd/LCD_Lab.h"
#include "controls/strip_chart/StripChart.h"
#include "panel/Lab.h"
#include "program/StaleInk.h"

namespace panel {

// "ok · il y a 3 s", "hors ligne · il y a 2 min": the state and the age of the last reading, in
// whole seconds, minutes or hours, so that the text changes at most once a second.
QString StateText(TState State, std::chrono::steady_clock::duration Age);

class TStationTile final : public QFrame {
  Q_OBJECT

 public:
  explicit TStationTile(const QString& Name, QWidget* Parent = nullptr);

  // Draws the station's new records (the chart takes them all, the dial and the display the
  // last) and its state at Now.
  void Draw(TStation& Station, TSteadyTime Now);
  // Only the state and the age, as time passes.
  void DrawState(const TStation& Station, TSteadyTime Now);

  const QLabel& NameLabel() const { return *FName; }
  const QLabel& StateLabel() const { return *FState; }
  const AnalogMeter::TAnalogMeter& Dial() const { return *FDial; }
  LCD_Lab::TLCDLabel& Display() const { return *FDisplay; }
  const StripChart::TStripChart& Chart() const { return *FChart; }

 private:
  void ShowModel(int32_t Travel);

  QLabel* FName;
  AnalogMeter::TAnalogMeter* FDial;
  LCD_Lab::TLCDLabel* FDisplay;
  StripChart::TStripChart* FChart;
  QLabel* FState;
  program::TStaleDialAndDisplay FStale{*FDial, *FDisplay};  // while the state is not ok
  int32_t FTravel = 0;  // degrees: the model the dial shows
  std::optional<TState> FShownState;
};

}  // namespace panel
