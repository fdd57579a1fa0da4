#pragma once
// The font engine behind TCanvas's text: a TFont (family, height, style) resolved once through
// fontconfig to a FreeType face at one pixel size, and its glyphs rendered once, without
// antialiasing, as runs of lit pixels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/Graphics.h"

namespace gdi::font {

// The Unicode character of a Windows-1252 byte (the five bytes without a character map to the
// control code of the same value, as Windows does).
char32_t UnicodeOf(uint8_t Code);
// The Windows-1252 byte of a Unicode character; false when it has none.
bool Cp1252Of(char32_t Unicode, uint8_t& Code);

// Lit pixels X1 .. X2 - 1 of row Y, relative to the glyph's origin on the baseline (Y < 0 above it).
struct TRun {
  int16_t Y;
  int16_t X1;
  int16_t X2;
  friend bool operator==(const TRun&, const TRun&) = default;
};

struct TGlyph {
  int32_t Advance = 0;
  std::vector<TRun> Runs;
  friend bool operator==(const TGlyph&, const TGlyph&) = default;
};

// One family at one pixel size. Ascent + Descent is the cell height, the height of every line of text.
class TFace {
 public:
  virtual ~TFace() = default;

  int32_t Ascent() const { return FAscent; }
  int32_t Descent() const { return FDescent; }
  int32_t CellHeight() const { return FAscent + FDescent; }
  // The glyph of a Windows-1252 byte, rendered on first use.
  const TGlyph& Glyph(uint8_t Code);
  // The sum of the advances of the text's bytes.
  int64_t TextWidth(std::string_view Text);

 protected:
  virtual TGlyph Render(char32_t Unicode) = 0;

  int32_t FAscent = 0;
  int32_t FDescent = 0;

 private:
  std::array<std::unique_ptr<TGlyph>, 256> FGlyphs;
};

// The fonts that canvases draw with: fontconfig's families, with the "MS Sans Serif" stand-in and
// the project's own strikes added, and the faces of the fonts used last. At most Capacity faces
// (each with the glyphs it rendered) are kept; making one more lets the one unused longest go.
// A font file is opened once, the first time a face needs it: every face of the file, at whatever
// size, is a FreeType size made from the one open file, so that a face made again costs no
// reopening.
class TFontEngine {
 public:
  explicit TFontEngine(size_t Capacity = 32);
  ~TFontEngine();
  TFontEngine(const TFontEngine&) = delete;
  TFontEngine& operator=(const TFontEngine&) = delete;

  // The face for a font, opened on the font's first use; the reference holds until the next call.
  // A family that is not installed is replaced by DejaVu Sans, with one message on standard error.
  TFace& FaceOf(const TFont& Font);
  // The faces kept now, and whether the face of a font is among them.
  size_t KeptFaces() const;
  bool Keeps(const TFont& Font) const;
  // How many times a font file was opened (or tried): at most once for each file.
  size_t FileOpens() const;

 private:
  class TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// The face for a font from the engine that every canvas shares.
TFace& FaceOf(const TFont& Font);

// The tallest a scalable font is rendered, in pixels: a font asking for more is drawn at this size
// (a glyph beyond it would be larger than most pictures, and its bitmap larger than any).
constexpr int32_t MaxPixelSize = 2048;

// Character height of -Height (Height < 0) or cell height Height (Height > 0) when a font has only
// fixed sizes: the tallest strike that is not taller than asked, else the smallest strike, as GDI
// chooses among the sizes of a bitmap font (all the strikes of its files). Strikes are given by
// (character height, cell height); the result is an index into Strikes, or -1 when there are none.
struct TStrike {
  int32_t CharHeight;
  int32_t CellHeight;
};
int32_t ChooseStrike(const std::vector<TStrike>& Strikes, int32_t Height);

}  // namespace gdi::font
