#pragma once
// A stale reading marked inside the window. From the moment the title says "pas de signal" until
// the next good reading, every value the window shows (the display's lit dots, the dial's needle
// and value, the reading window's angle) is drawn in its stale ink, one rule for all: the live ink
// taken halfway to the colour the value stands on. The value stays where it was and legible (half
// its contrast is left, whatever the palette), but no longer looks live. While readings are good
// nothing is touched.
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/lcd/LCD_Lab.h"
#include "platform/gdi/Color.h"

namespace program {

// Ink halfway to Ground, channel by channel (rounded down); system colours are resolved through
// Scheme first.
gdi::TColor StaleInk(gdi::TColor Ink, gdi::TColor Ground, const gdi::TSystemColors& Scheme);

// One colour property of a control: set to its stale ink by Mark(true), given back by Mark(false).
class TStaleColor {
 public:
  using TGet = std::function<gdi::TColor()>;
  using TSet = std::function<void(gdi::TColor)>;

  // Ink and SetInk read and write the property; Ground is the colour the value stands on.
  TStaleColor(const QWidget& Control, TGet Ink, TSet SetInk, TGet Ground);

  void Mark(bool Stale);

 private:
  const QWidget& FControl;  // whose palette resolves system colours
  TGet FInk;
  TSet FSetInk;
  TGet FGround;
  std::optional<gdi::TColor> FLive;  // while marked: the live ink, given back at the next good reading
};

// The marks of a dial and a display that show one reading: the display's lit dots, the dial's needle
// (drawn in its tick colour) and its text.
class TStaleDialAndDisplay {
 public:
  TStaleDialAndDisplay(AnalogMeter::TAnalogMeter& Dial, LCD_Lab::TLCDLabel& Display);

  void Mark(bool Stale);

 private:
  TStaleColor FDots;
  TStaleColor FNeedle;
  TStaleColor FDialText;
};

}  // namespace program
