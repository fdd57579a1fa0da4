#pragma once
// The reading window: the travel of the chosen sensor model and the angle measured every 100 ms, as
// text. "&Fichier" chooses the parallel port or quits; "&Rotatif" chooses the sensor model.
#include <cstdint>

#include "program/SensorForm.h"
#include "program/StaleInk.h"
#include "ui_simple_display.h"  // generated from simple_display.ui

namespace simple_display {

// The components of the form (AngleLabel, ValueLabel, Label1, Label2, MainMenu1, FileItem, Port378,
// Port278, N1, Quitter1, TavrinItem, NKRW90 ... NKRW360) come from simple_display.ui; Timer1, the
// menus' wiring and the handlers both programs share come from TSensorForm.
class TForm1 : public program::TSensorForm<Ui::TForm1> {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* Parent = nullptr);

  // One measurement: channels 1 and 2, then the angle's text.
  void TavrinTest() override;
  // The angle's text, which holds its unit.
  std::string ShownReading() const override { return ValueLabel->Caption(); }

 private:
  // The travel first, then its text; no port is read and no menu changes.
  void SelectModel(const max186::TSensorModel& Model) override;
  // The angle's text on the label's face.
  void MarkStale(bool Stale) override { FStaleAngle.Mark(Stale); }

  program::TStaleColor FStaleAngle{
      *ValueLabel, [this] { return ValueLabel->Font().Color(); },
      [this](gdi::TColor Ink) {
        ValueLabel->Font().SetColor(Ink);
        ValueLabel->FontChanged();
      },
      [this] { return ValueLabel->Color(); }};

  uint16_t FTravel = 0;  // the chosen model's travel, in tenths of a degree
};

// The program's main window.
inline TForm1* Form1 = nullptr;

}  // namespace simple_display
