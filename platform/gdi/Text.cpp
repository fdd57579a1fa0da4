// Text on a canvas: glyphs of the canvas font, placed on a baseline one ascent below the top of the
// text box and advancing by whole pixels.
#include <algorithm>
#include <limits>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Graphics.h"

namespace gdi {

namespace {

int32_t Saturated(int64_t Value) {
  return static_cast<int32_t>(std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  font::TFace& Face = font::FaceOf(FFont);
  // The text box is TextWidth x cell height; a solid brush paints it before the glyphs.
  if (FBrush.Style() == bsSolid)
    clip::Fill(FTarget, X, Y, X + Face.TextWidth(Text), int64_t{Y} + Face.CellHeight(),
               ColorToDib(FBrush.Color(), *FColors));
  const TDibPixel Ink = ColorToDib(FFont.Color(), *FColors);
  const int64_t Baseline = int64_t{Y} + Face.Ascent();
  int64_t Origin = X;
  for (char C : Text) {
    const font::TGlyph& Glyph = Face.Glyph(static_cast<uint8_t>(C));
    for (const font::TRun& Run : Glyph.Runs)
      clip::Span(FTarget, Origin + Run.X1, Origin + Run.X2, Baseline + Run.Y, Ink);
    Origin += Glyph.Advance;
  }
  Changed();
}

int32_t TCanvas::TextWidth(const std::string& Text) {
  return Saturated(font::FaceOf(FFont).TextWidth(Text));
}

// The cell height of the font, whatever the text: every line of text is this tall.
int32_t TCanvas::TextHeight(const std::string& /*Text*/) { return font::FaceOf(FFont).CellHeight(); }

}  // namespace gdi
