#pragma once
// The demonstration window: the angle measured every 100 ms on an analog dial and on a dot-matrix
// display. "&Fichier" chooses the parallel port or quits; "&Rotatif" chooses the sensor model,
// which reshapes the dial. The window keeps no state of its own: the chosen model's travel, in
// tenths of a degree, is the dial's Max, and each measurement reads it from there.
#include <QMainWindow>
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/lcd/LCD_Lab.h"
#include "ui_display.h"  // generated from display.ui

namespace display {

// Height of the dial of a short-travel model (90 and 180 degrees), whose scale leaves the lower
// part of the dial empty: two thirds of the width, the third taken before doubling (130 and 131
// give 86).
constexpr int32_t FlatDialHeight(int32_t Width) { return (Width / 3) * 2; }

// What a sensor model makes of the dial (display.cpp).
struct TDialModel;

// The components of the form (AnalogMeter1, LCDLabel1, MainMenu1, FileItem, Port378, Port278, N1,
// Quitter1, TavrinItem, NKRW90 ... NKRW360) come from display.ui; Timer1 is made here.
class TForm1 : public QMainWindow, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

  QTimer* Timer1;

  // One measurement: channels 1 and 2, then the needle and the display.
  void TavrinTest();

  void FormCreate(QObject* Sender);
  void Timer1Timer(QObject* Sender);
  void Quitter1Click(QObject* Sender);
  void NKRW90Click(QObject* Sender);
  void NKRW180Click(QObject* Sender);
  void NKRW360Click(QObject* Sender);
  void NKRW270Click(QObject* Sender);
  void NKRW345Click(QObject* Sender);
  void Port378Click(QObject* Sender);
  void Port278Click(QObject* Sender);

 private:
  void SelectModel(const TDialModel& Model);
};

// The program's main window.
inline TForm1* Form1 = nullptr;

}  // namespace display
