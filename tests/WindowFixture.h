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
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QObject>
#include <QTimer>
#include <QTimerEvent>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/Color.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/SysUtils.h"
#include "sensor/Clock.h"
#include "sensor/SimulatedPort.h"
#include "sensor/max186.h"
#include "tests/sensor/PortFixture.h"

// Desktop colour schemes other than Qt's default: button, window and text colours, and the window
// colour of an inactive window.
struct TDesktopPalette {
  const char* Name;
  QRgb Button;
  QRgb Window;
  QRgb Text;
  QRgb InactiveWindow;
};
inline constexpr TDesktopPalette DesktopPalettes[] = {
    // Warm greys, with a white active window and a grey inactive one, as qt6ct's "airy" has.
    {"light", 0xFFD6D2CB, 0xFFFFFFFF, 0xFF202020, 0xFFC8C8C8},
    {"dark", 0xFF3C4048, 0xFF2A2D33, 0xFFE8E8E8, 0xFF2A2D33},  // a dark theme's blue-greys
};

// The colours of the one-pixel ring that is Box's outline, within Picture.
inline std::set<QRgb> RingColours(const QImage& Picture, const QRect& Box) {
  std::set<QRgb> Colours;
  for (int Y = Box.top(); Y <= Box.bottom(); ++Y) {
    for (int X = Box.left(); X <= Box.right(); ++X) {
      const bool OnRing =
          X == Box.left() || X == Box.right() || Y == Box.top() || Y == Box.bottom();
      if (OnRing && Picture.rect().contains(X, Y)) Colours.insert(Picture.pixel(X, Y));
    }
  }
  return Colours;
}

template <typename TForm>
class WindowFixture : public PortFixture {
 protected:
  WindowFixture() : FSavedSeparator(vcl::DecimalSeparator()) {
    vcl::SetDecimalSeparator('.');
    Install<max186::TSimulatedPort>([this](int Channel, int64_t) -> int32_t {
      Conversions.push_back(Channel);
      // A sample of N lies between N and N + 1 millivolts.
      const uint16_t Sample = Channel == 1 ? S1 : Channel == 2 ? S2 : 0;
      return Sample * 1000 + 500;
    });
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

  // A change of a port entry's check mark, with the base address in force at that moment.
  struct TMark {
    uint16_t Base;
    std::string Entry;
    bool Checked;
    bool operator==(const TMark&) const = default;
  };

  // The check-mark changes while "Port $278" and then "Port $378" are chosen, and then the port
  // of the command line if the window has one.
  std::vector<TMark> MarksOfPortChoices() {
    std::vector<TMark> Marks;
    QObject Watch;  // ends the recording before Marks goes
    for (QAction* Entry : {Form->Port378, Form->Port278, Form->PortOption}) {
      if (!Entry) continue;
      QObject::connect(Entry, &QAction::toggled, &Watch, [&Marks, Entry](bool Checked) {
        Marks.push_back({max186::BaseAddress, Entry->objectName().toStdString(), Checked});
      });
    }
    Form->Port278Click(Form.get());
    Form->Port378Click(Form.get());
    if (Form->PortOption) Form->PortOptionClick(Form.get());
    return Marks;
  }

  // The window's title, in UTF-8.
  std::string Title() const { return Form->windowTitle().toStdString(); }

  // The time of the window's readings, moved by the test.
  max186::TManualClock Clock;

  // Every control's background is the form's face: under a light and a dark desktop palette whose
  // button colour differs from the window colour (the one Qt paints forms with), clBtnFace is that
  // window colour, the ring of pixels just outside each control is that colour, and no pixel of the
  // form shows the button colour.
  void ExpectControlsOnTheFormsFace() {
    const QPalette Saved = QApplication::palette();
    const gdi::TSystemColors SavedColors = gdi::SystemColors();
    for (const TDesktopPalette& Desktop : DesktopPalettes) {
      QPalette Palette(QColor(Desktop.Button), QColor(Desktop.Window));
      Palette.setColor(QPalette::WindowText, QColor(Desktop.Text));
      Palette.setColor(QPalette::Inactive, QPalette::Window, QColor(Desktop.InactiveWindow));
      QApplication::setPalette(Palette);
      QCoreApplication::processEvents();  // Qt hands the new palette on through posted events
      // The colour Qt paints the form with, active or not.
      const QRgb Window = Form->isActiveWindow() ? Desktop.Window : Desktop.InactiveWindow;
      const gdi::TColor Face = gdi::ColorToRGB(gdi::clBtnFace);
      EXPECT_EQ(qRgb(Face & 0xFF, Face >> 8 & 0xFF, Face >> 16 & 0xFF), Window) << Desktop.Name;
      const QImage Client = Form->centralWidget()->grab().toImage().convertToFormat(
          QImage::Format_RGB32);
      for (const vcl::TGraphicControl* Control :
           Form->centralWidget()->template findChildren<vcl::TGraphicControl*>()) {
        EXPECT_EQ(RingColours(Client, Control->geometry().adjusted(-1, -1, 1, 1)),
                  std::set<QRgb>{Window})
            << Control->objectName().toStdString() << " under " << Desktop.Name;
      }
      for (int Y = 0; Y < Client.height(); ++Y) {
        for (int X = 0; X < Client.width(); ++X) {
          ASSERT_NE(Client.pixel(X, Y), Desktop.Button)
              << X << ", " << Y << " under " << Desktop.Name;
        }
      }
    }
    QApplication::setPalette(Saved);
    QCoreApplication::processEvents();
    gdi::SetSystemColors(SavedColors);
  }

  uint16_t S1 = 0;
  uint16_t S2 = 0;
  bool TimerWasRunning = false;  // whether the window started its timer
  std::vector<int> Conversions;  // the channels converted, in order
  std::unique_ptr<TForm> Form;

 private:
  char FSavedSeparator;
};
