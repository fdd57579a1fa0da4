#pragma once
// The reading window: the travel of the chosen sensor model and the angle measured every 100 ms, as
// text. "&Fichier" chooses the parallel port or quits; "&Rotatif" chooses the sensor model.
#include <QMainWindow>
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "ui_simple_display.h"  // generated from simple_display.ui

namespace simple_display {

// The components of the form (AngleLabel, ValueLabel, Label1, Label2, MainMenu1, FileItem, Port378,
// Port278, N1, Quitter1, TavrinItem, NKRW90 ... NKRW360) come from simple_display.ui; Timer1 is
// made here.
class TForm1 : public QMainWindow, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

  QTimer* Timer1;

  // One measurement: channels 1 and 2, then the angle's text.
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
  void SelectModel(uint16_t Travel, const char* TravelText);

  uint16_t FTravel = 0;  // the chosen model's travel, in tenths of a degree
};

// The program's main window.
inline TForm1* Form1 = nullptr;

}  // namespace simple_display
