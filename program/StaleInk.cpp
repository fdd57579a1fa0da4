/*
 * Computes the stale ink and applies it to colour properties reached through getter and setter
 * callbacks. TStaleDialAndDisplay marks three such properties together, so one call covers the
 * display's lit dots, the dial's tick colour and its font colour.
 */
#include "program/StaleInk.h"

#include <utility>

#include "controls/analog_meter/AnalogMeter_p.h"
#include "platform/vcl/Forms.h"

namespace program {

gdi::TColor StaleInk(gdi::TColor Ink, gdi::TColor Ground, const gdi::TSystemColors& Scheme) {
  const gdi::TColor A = gdi::ColorToRGB(Ink, Scheme);
  const gdi::TColor B = gdi::ColorToRGB(Ground, Scheme);
  gdi::TColor Mixed = 0;
  // Example: ink $000000FF on ground $00FFFFFF gives (255+255)/2=255, (0+255)/2=127 and 127, so
  // $007F7FFF; the top byte stays zero.
  for (int Shift = 0; Shift < 24; Shift += 8) {
    const uint32_t Channel = (((A >> Shift) & 0xFFu) + ((B >> Shift) & 0xFFu)) / 2;
    Mixed |= Channel << Shift;
  }
  return Mixed;
}

TStaleColor::TStaleColor(const QWidget& Control, TGet Ink, TSet SetInk, TGet Ground)
    : FControl(Control), FInk(std::move(Ink)), FSetInk(std::move(SetInk)),
      FGround(std::move(Ground)) {}

void TStaleColor::Mark(bool Stale) {
  // A repeated call with the same state does nothing, because FLive holds a value exactly while
  // marked; the live ink is never overwritten by the stale one.
  if (Stale == FLive.has_value()) return;
  if (Stale) {
    FLive = FInk();
    FSetInk(StaleInk(*FLive, FGround(), vcl::WindowColors(FControl)));
  } else {
    FSetInk(*FLive);
    FLive.reset();
  }
}

// The dial's font sits behind the control, with its picture.
TStaleDialAndDisplay::TStaleDialAndDisplay(AnalogMeter::TAnalogMeter& Dial,
                                           LCD_Lab::TLCDLabel& Display)
    : FDots(Display, [&Display] { return Display.PixelOn(); },
            [&Display](gdi::TColor Ink) { Display.SetPixelOn(Ink); },
            [&Display] { return Display.PixelOff(); }),
      FNeedle(Dial, [&Dial] { return Dial.TickColor(); },
              [&Dial](gdi::TColor Ink) { Dial.SetTickColor(Ink); },
              [&Dial] { return Dial.Color(); }),
      FDialText(
          Dial, [&Dial] { return AnalogMeter::TAnalogMeterPrivate::Of(Dial).Font().Color(); },
          [&Dial](gdi::TColor Ink) {
            // The colour lives in the font, so it is set on a copy of the font that is then given
            // back whole.
            AnalogMeter::TAnalogMeterPrivate& Picture = AnalogMeter::TAnalogMeterPrivate::Of(Dial);
            gdi::TFont Font = Picture.Font();
            Font.SetColor(Ink);
            Picture.SetFont(Font);
          },
          [&Dial] { return Dial.Color(); }) {}

void TStaleDialAndDisplay::Mark(bool Stale) {
  FDots.Mark(Stale);
  FNeedle.Mark(Stale);
  FDialText.Mark(Stale);
}

}  // namespace program
