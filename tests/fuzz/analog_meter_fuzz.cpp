// The analog meter's properties set in any order to any value, with paint messages in between:
// nothing may crash, hang or take memory beyond the picture, and the model's invariants hold.
#include "FuzzInput.h"
#include "QtHarness.h"
#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"

// Qt starts once per process, before any input, since the meter is a widget.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQt(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TInput In(Data, Size);
  AnalogMeter::TAnalogMeter Meter;
  Meter.show();
  // At most 24 steps, fewer when the bytes run out; each step is one of the 17 cases.
  for (int Step = 0; Step < 24 && !In.Empty(); ++Step) {
    switch (In.Choice(17)) {
      case 0: Meter.SetCaption(In.Text(40)); break;
      case 1: Meter.SetMin(In.Number(1000)); break;
      case 2: Meter.SetMax(In.Number(1000)); break;
      case 3: Meter.SetValue(In.Number(1000)); break;
      case 4: Meter.SetAngularRange(In.Number(400)); break;
      case 5: Meter.SetTickCount(In.Number(50)); break;
      // A byte reaches 0..255, values past any range a zone may accept.
      case 6: Meter.SetLowZone(In.Byte()); break;
      case 7: Meter.SetHighZone(In.Byte()); break;
      case 8: Meter.SetShowValue(In.Bool()); break;
      case 9: Meter.SetShowTicks(In.Bool()); break;
      case 10: Meter.SetShowFrame(In.Bool()); break;
      case 11: Meter.SetEnableZoneEvents(In.Bool()); break;
      case 12: Meter.SetTickColor(In.Bits<uint32_t>()); break;
      case 13: Meter.SetOKZoneColor(In.Bits<uint32_t>()); break;
      case 14: {
        gdi::TFont Font;
        // Number(40) gives -40..40 most of the time, so zero and negative heights are reached.
        Font.SetHeight(In.Number(40));
        Font.SetStyle(In.Byte());
        if (In.Bool()) Font.SetName(In.Text(20));
        AnalogMeter::TAnalogMeterPrivate::Of(Meter).SetFont(Font);
        break;
      }
      case 15:
        // Number(300) can be negative; the size check below requires the meter never to keep one.
        if (In.Bool())
          Meter.resize(In.Number(300), Meter.height());
        else
          Meter.resize(Meter.width(), In.Number(300));
        break;
      case 16: Meter.repaint(); break;  // a paint message: layout and picture at the new size
    }
    // Checked after every step, so the step that breaks an invariant is the last one run.
    fuzz::Check(Meter.Min() <= Meter.Value() && Meter.Value() <= Meter.Max(),
                "Min <= Value <= Max");
    fuzz::Check(Meter.AngularRange() >= 10 && Meter.AngularRange() <= 360,
                "AngularRange in 10..360");
    fuzz::Check(Meter.TickCount() >= 0, "TickCount >= 0");
    fuzz::Check(Meter.width() >= 0 && Meter.height() >= 0, "the meter's size is never negative");
  }
  // Paints the final state even when no step chose case 16.
  Meter.repaint();
  return 0;
}
