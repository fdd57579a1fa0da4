#pragma once
// The demonstration window: the angle measured every 100 ms on an analog dial and on a dot-matrix
// display. "&Fichier" chooses the parallel port or quits; "&Rotatif" chooses the sensor model,
// which reshapes the dial. The window keeps no state of its own: the chosen model's travel, in
// tenths of a degree, is the dial's Max, and each measurement reads it from there.
#include <cstdint>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "controls/lcd/LCD_Lab.h"
#include "program/SensorForm.h"
#include "program/StaleInk.h"
#include "ui_display.h"  // generated from display.ui

namespace display {

// Height of the dial of a short-travel model (90 and 180 degrees), whose scale leaves the lower
// part of the dial empty: two thirds of the width, the third taken before doubling (130 and 131
// give 86).
constexpr int32_t FlatDialHeight(int32_t Width) { return (Width / 3) * 2; }

// The components of the form (AnalogMeter1, LCDLabel1, MainMenu1, FileItem, Port378, Port278, N1,
// Quitter1, TavrinItem, NKRW90 ... NKRW360) come from display.ui; Timer1, the menus' wiring and the
// handlers both programs share come from TSensorForm.
class TForm1 : public program::TSensorForm<Ui::TForm1> {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* Parent = nullptr);

  // One measurement: channels 1 and 2, then the needle and the display.
  void TavrinTest() override;
  // The display's text, in degrees.
  std::string ShownReading() const override { return LCDLabel1->Caption() + '\xB0'; }

 private:
  // Range, maximum and caption in this order, then the height from the dial's present width.
  void SelectModel(const max186::TSensorModel& Model) override;
  // The display's lit dots on its unlit ones, the needle (the dial's tick colour) and the dial's
  // text on the dial's face.
  void MarkStale(bool Stale) override;
  program::TStaleDialAndDisplay FStale{*AnalogMeter1, *LCDLabel1};
};

// The program's main window.
inline TForm1* Form1 = nullptr;

}  // namespace display
