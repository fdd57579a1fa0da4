#pragma once
// A program's window on a sensor whose two samples the test chooses: the simulated MAX186 behind the
// port at $378, with channels 1 and 2 held at the voltages of those samples, read through ReadMAX186
// as the real converter is. The decimal separator is '.' for the test and restored after it.
//
// The tests drive the measurement cycles themselves: the window's timer is stopped as soon as the
// window exists, before any event is handled, so that no real tick can come in between (on a busy
// machine 100 ms pass quickly). Tick() delivers one tick as the timer does.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTimerEvent>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/SysUtils.h"
#include "sensor/Clock.h"
#include "sensor/SimulatedPort.h"
#include "sensor/max186.h"
#include "tests/sensor/PortFixture.h"

// A menu's entries as "caption" (separators "-"), with "[x]" for a check mark, "[ ]" for the empty
// box that Qt's styles draw beside an unchecked checkable entry, and "(off)" when disabled.
inline QStringList MenuEntries(const QMenu& Menu) {
  QStringList Texts;
  for (const QAction* Action : Menu.actions()) {
    QString Text = Action->isSeparator() ? "-" : Action->text();
    if (Action->isCheckable()) Text += Action->isChecked() ? " [x]" : " [ ]";
    if (!Action->isEnabled()) Text += " (off)";
    Texts << Text;
  }
  return Texts;
}

template <typename TForm>
class WindowFixture : public PortFixture {
 protected:
  WindowFixture() : FSavedSeparator(vcl::DecimalSeparator()) {
    vcl::SetDecimalSeparator('.');
    SensorAt(0x378);
    Form = std::make_unique<TForm>();
    Form->Readings.SetClock(Clock);
    TimerWasRunning = Form->Timer1->isActive();
    Form->Timer1->stop();
    Form->show();
    QCoreApplication::processEvents();
  }

  ~WindowFixture() override {
    Form.reset();
    RestorePort();  // the simulated inputs read this fixture's members
    vcl::SetDecimalSeparator(FSavedSeparator);
  }

  // The simulated sensor, on the samples S1 and S2, behind the port whose base address is Base
  // (in place of the one there was).
  void SensorAt(uint16_t Base) {
    Install<max186::TSimulatedPort>(
        [this](int Channel, int64_t) -> int32_t {
          Conversions.push_back(Channel);
          // A sample of N lies between N and N + 1 millivolts.
          const uint16_t Sample = Channel == 1 ? S1 : Channel == 2 ? S2 : 0;
          return Sample * 1000 + 500;
        },
        0, Base);
  }

  // One measurement cycle on the samples S1 (channel 1) and S2 (channel 2).
  void Cycle(uint16_t Channel1, uint16_t Channel2) {
    S1 = Channel1;
    S2 = Channel2;
    Form->TavrinTest();
  }

  // One tick of the window's timer, delivered as the running timer delivers it: a timer event
  // through the application. The timer runs only while it is handled, so no real tick can join it.
  void Tick() {
    Form->Timer1->start();
    QTimerEvent Event(Form->Timer1->timerId());
    QCoreApplication::sendEvent(Form->Timer1, &Event);
    Form->Timer1->stop();
  }

  // The window's title, in UTF-8.
  std::string Title() const { return Form->windowTitle().toStdString(); }

  // The time of the window's readings, moved by the test.
  max186::TManualClock Clock;

  uint16_t S1 = 0;
  uint16_t S2 = 0;
  bool TimerWasRunning = false;  // whether the window started its timer
  std::vector<int> Conversions;  // the channels converted, in order
  std::unique_ptr<TForm> Form;

 private:
  char FSavedSeparator;
};
