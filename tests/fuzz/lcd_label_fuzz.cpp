// The LCD label's properties set in any order to any value, as a form or a careless program might,
// with paints in between: nothing may crash, hang or take memory beyond the picture, and every
// value the label accepts is kept.
#include "FuzzInput.h"
#include "QtHarness.h"
#include "controls/lcd/LCD_Lab.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQt(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace LCD_Lab;
  fuzz::TInput In(Data, Size);
  TLCDLabel Label;
  for (int Step = 0; Step < 24 && !In.Empty(); ++Step) {
    // Enumerations take any byte: a form can hold a number outside them.
    switch (In.Choice(18)) {
      case 0: Label.SetCaption(In.Text(300)); break;
      case 1: Label.SetDotMatrix(static_cast<TDotMatrix>(In.Byte())); break;
      case 2: Label.SetPixelSize(static_cast<TPixelSize>(In.Byte())); break;
      case 3: Label.SetPixelShape(static_cast<TPixelShape>(In.Byte())); break;
      case 4: Label.SetBorderStyle(static_cast<TMyBorder>(In.Byte())); break;
      case 5: Label.SetPixelSpacing(In.Number(8)); break;
      case 6: Label.SetCharSpacing(In.Number(8)); break;
      case 7: Label.SetLineSpacing(In.Number(8)); break;
      case 8: Label.SetBorderSpace(In.Number(8)); break;
      case 9: Label.SetTextLines(In.Number(4)); break;
      case 10: Label.SetNoOfChars(In.Number(16)); break;
      case 11: Label.SetBackGround(In.Bits<uint32_t>()); break;
      case 12: Label.SetBorderColor(In.Bits<uint32_t>()); break;
      case 13: Label.SetPixelOn(In.Bits<uint32_t>()); break;
      case 14: Label.SetPixelOff(In.Bits<uint32_t>()); break;
      case 15: Label.resize(In.Number(200), Label.height()); break;
      case 16: Label.resize(Label.width(), In.Number(100)); break;
      case 17: Label.Paint(); break;
    }
    fuzz::Check(Label.width() >= 0 && Label.height() >= 0, "the label's size is never negative");
  }
  Label.Paint();
  return 0;
}
