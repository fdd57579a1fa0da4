#pragma once
// The dot-matrix display apart from what shows it: the geometry and colour rules as pure
// functions, and TDisplay with the display's state, its property setters and its picture on the
// picture machinery of a host (the widget TLCDLabel, the QML item), which states the refusals of
// invalid values in its own way; every host thus shows the same cells.
#include <array>
#include <cstdint>
#include <string>

#include "controls/lcd/LCD_Lab.h"
#include "platform/gdi/Graphics.h"
#include "platform/vcl/PictureHost.h"

namespace LCD_Lab {

// The longest caption the display holds; a longer one is cut there.
inline constexpr int32_t MaxCaptionLength = 255;

// ---- Geometry and colour rules, as pure functions ----

// One character cell: dots across and down, dot edge, and the cell's size in pixels.
struct TCellSize {
  int32_t MatrixCols = 0;
  int32_t MatrixRows = 0;
  int32_t DotSize = 0;
  int32_t CharWidth = 0;
  int32_t CharHeight = 0;
};
TCellSize CellSize(TDotMatrix DotMatrix, TPixelSize PixelSize, int32_t PixelSpacing);

// Length in pixels of Count cells of CellLength with Spacing between them, a margin of BorderSpace
// on both sides and the border line of one pixel on both sides.
int32_t DisplayLength(int32_t Count, int32_t CellLength, int32_t Spacing, int32_t BorderSpace);
// How many cells a length holds (at least 1). The border pixels are not subtracted, so a length up
// to two pixels short of a whole cell still counts it.
int32_t CellsInLength(int32_t Length, int32_t CellLength, int32_t Spacing, int32_t BorderSpace);

// Steps First .. Last of Start + k * Pitch (k from 0 to Count - 1) that lie strictly between Low
// and High: whichever way the pitch runs they are one run of k. First > Last when there are none.
struct TStepRange {
  int64_t First = 0;
  int64_t Last = -1;
};
TStepRange StepsBetween(int64_t Start, int64_t Pitch, int64_t Count, int64_t Low, int64_t High);

// The darker companion of a lit dot's colour: red, green and blue each halved, the high byte kept.
// The stored value is used; a system colour is not resolved first.
constexpr gdi::TColor PixelShade(gdi::TColor PixelOn) {
  return (PixelOn & 0xFF000000u) | ((PixelOn >> 1) & 0x007F7F7Fu);
}

// The bytes of one glyph in its table: Rows rows of Columns dots. A glyph the table does not hold
// has no bytes; every dot without a byte is dark.
struct TGlyphDots {
  const uint8_t* Dots = nullptr;
  int32_t Columns = 0;
  int32_t Rows = 0;

  bool Lit(int32_t Row, int32_t Column) const {
    return Dots != nullptr && Row >= 0 && Row < Rows && Column >= 0 && Column < Columns &&
           Dots[Row * Columns + Column] == 1;
  }
};

// The glyph Index (character code - 32) of the glyph table of DotMatrix.
TGlyphDots GlyphDots(TDotMatrix DotMatrix, int32_t Index);

// Whether the dot at Row, Column (from 0, top-left) of glyph Index (character code - 32) is lit in
// the glyph table of DotMatrix. An index, row or column for which the table holds no byte is dark.
inline bool DotLit(TDotMatrix DotMatrix, int32_t Index, int32_t Row, int32_t Column) {
  return GlyphDots(DotMatrix, Index).Lit(Row, Column);
}

class TDisplay : public vcl::TPaintHandler {
 public:
  TDisplay() = default;
  TDisplay(const TDisplay&) = delete;
  TDisplay& operator=(const TDisplay&) = delete;

  // The host's picture machinery: the control's size, colours and surface.
  virtual vcl::TPictureHost& Host() = 0;
  virtual const vcl::TPictureHost& Host() const = 0;

  // The published properties, as TLCDLabel states them.
  std::string Caption();
  void SetCaption(const std::string& Value);
  void SetDotMatrix(TDotMatrix Value);
  void SetPixelSize(TPixelSize Value);
  void SetPixelSpacing(int32_t Value);
  void SetPixelShape(TPixelShape Value);
  void SetCharSpacing(int32_t Value);
  void SetLineSpacing(int32_t Value);
  void SetBorderSpace(int32_t Value);
  void SetTextLines(int32_t Value);
  void SetNoOfChars(int32_t Value);
  void SetBackGround(gdi::TColor Value);
  void SetBorderStyle(TMyBorder Value);
  void SetBorderColor(gdi::TColor Value);
  void SetPixelOn(gdi::TColor Value);
  void SetPixelOff(gdi::TColor Value);
  // The size the counts and spacings give, whether or not a paint has yet.
  int32_t NaturalWidth() const;
  int32_t NaturalHeight() const;

  // Settles the size, then composes border and cells off-screen and shows them at once.
  void Paint();
  void HandlePaintMessage() override { PaintControl(); }

  void UpdatePixelShade();
  void ComputeCellSize();
  void FitToSize();
  void SizeToCounts();
  // Composes border and cells on the surface.
  void DrawPicture();
  // After a change of the caption alone: redraws the cells whose character changed and asks Qt to
  // show them. False, with nothing drawn, when anything else changed since the picture was drawn.
  bool RedrawChangedCells();
  void DrawTextLines(gdi::TBitmap& Bitmap);
  void DrawCharacter(gdi::TBitmap& Bitmap, int64_t X, int64_t Y, int32_t Index);

  // Fields in declaration order; the published ones start with a new control's values.
  TPixelSize FPixelSize = pix2x2;
  TPixelShape FPixelShape = Square;
  TDotMatrix FDotMatrix = mat5x7;
  int32_t FPixelSpacing = 1;
  int32_t FCharSpacing = 2;
  int32_t FLineSpacing = 2;
  int32_t FBorderSpace = 5;
  int32_t FTextLines = 1;
  int32_t FNoOfChars = 8;
  gdi::TColor FBackGround = gdi::clSilver;
  gdi::TColor FPixelOn = gdi::clBlack;
  gdi::TColor FPixelOff = 0xAAAAAA;
  gdi::TColor FPixelShade = 0;  // set by UpdatePixelShade
  TMyBorder FBorderStyle = Lowered;
  gdi::TColor FBorderColor = gdi::clBlack;
  int32_t FLastWidth = 0;
  int32_t FLastHeight = 0;
  int32_t FCharWidth = 0;
  int32_t FCharHeight = 0;
  int32_t FDotSize = 0;
  int32_t FMatrixCols = 0;
  int32_t FMatrixRows = 0;
  // NUL-terminated copy of the caption, the only text the drawing reads; the terminator always lies
  // within the first 256 bytes.
  std::array<char, 260> FTextBuffer{};

  std::string FText;  // the control's text
  // The round dots' shapes, recorded once for every picture.
  gdi::TRasterCache FDotShapes;

  // What the picture on the surface was drawn from: the caption, and everything else.
  struct TPictureKey {
    int32_t Width = -1, Height = -1;
    TPixelSize PixelSize = pix2x2;
    TPixelShape PixelShape = Square;
    TDotMatrix DotMatrix = mat5x7;
    int32_t PixelSpacing = 0, CharSpacing = 0, LineSpacing = 0, BorderSpace = 0;
    int32_t TextLines = 0, NoOfChars = 0;
    gdi::TColor BackGround = 0, PixelOn = 0, PixelOff = 0, BorderColor = 0;
    TMyBorder BorderStyle = Lowered;
    gdi::TSystemColors Colors;

    bool operator==(const TPictureKey&) const = default;
  };
  TPictureKey PictureKey();
  TPictureKey FDrawnKey;
  std::array<char, 260> FDrawnText{};

 protected:
  ~TDisplay() = default;

  // What the host adds: the whole paint (a widget's own Paint, which a subclass may extend); a
  // value refused with Message; the natural size changed; the caption changed.
  virtual void PaintControl() { Paint(); }
  virtual void Refuse(const char* Message) = 0;
  virtual void NaturalSizeChanged() = 0;
  virtual void CaptionChanged() = 0;

 private:
  // The control's text, as the platform's text buffer calls read and write it.
  int32_t GetTextBuf(char* Buffer, int32_t BufSize) const;
  void SetTextBuf(const char* Buffer);

  template <typename T>
  void StoreAndRepaint(T& Field, T Value);
  void StoreChecked(int32_t& Field, int32_t Value, int32_t Minimum, const char* Message);
};


}  // namespace LCD_Lab
