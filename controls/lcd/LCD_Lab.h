#pragma once
// TLCDLabel: a label that shows its caption as a dot-matrix liquid-crystal display. Every character
// takes a cell of dots, lit or dark, and the cells stand in TextLines lines of NoOfChars characters
// inside a one-pixel border. The size follows the counts, or the counts follow the size, at each paint.
#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "platform/gdi/Graphics.h"
#include "platform/vcl/Controls.h"
#include "tavrin/ControlsExport.h"

namespace LCD_Lab {
Q_NAMESPACE_EXPORT(TAVRIN_CONTROLS_EXPORT)

// The character matrix: dots per cell and glyph table.
enum TDotMatrix : uint8_t { mat5x7, mat5x8, mat7x9, mat9x12, Hitachi, Hitachi2 };
Q_ENUM_NS(TDotMatrix)

// Edge of one dot in pixels: ordinal + 2.
enum TPixelSize : uint8_t {
  pix2x2, pix3x3, pix4x4, pix5x5, pix6x6, pix7x7, pix8x8, pix9x9, pix10x10, pix11x11, pix12x12
};
Q_ENUM_NS(TPixelSize)

enum TPixelShape : uint8_t { Square, Shaped, Round };
Q_ENUM_NS(TPixelShape)

enum TMyBorder : uint8_t { Raised, Lowered, Single, None };
Q_ENUM_NS(TMyBorder)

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

// ---- The control ----

class TAVRIN_CONTROLS_EXPORT TLCDLabel : public vcl::TGraphicControl {
  Q_OBJECT
  // Published properties in declaration order. Colours are TColor values.
  Q_PROPERTY(QString Caption READ caption WRITE setCaption)
  Q_PROPERTY(LCD_Lab::TDotMatrix DotMatrix READ DotMatrix WRITE SetDotMatrix)
  Q_PROPERTY(LCD_Lab::TPixelSize PixelSize READ PixelSize WRITE SetPixelSize)
  Q_PROPERTY(int PixelSpacing READ PixelSpacing WRITE SetPixelSpacing)
  Q_PROPERTY(LCD_Lab::TPixelShape PixelShape READ PixelShape WRITE SetPixelShape)
  Q_PROPERTY(int CharSpacing READ CharSpacing WRITE SetCharSpacing)
  Q_PROPERTY(int LineSpacing READ LineSpacing WRITE SetLineSpacing)
  Q_PROPERTY(int BorderSpace READ BorderSpace WRITE SetBorderSpace)
  Q_PROPERTY(int TextLines READ TextLines WRITE SetTextLines)
  Q_PROPERTY(int NoOfChars READ NoOfChars WRITE SetNoOfChars)
  Q_PROPERTY(uint BackGround READ BackGround WRITE SetBackGround)
  Q_PROPERTY(LCD_Lab::TMyBorder BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(uint PixelOn READ PixelOn WRITE SetPixelOn)
  Q_PROPERTY(uint PixelOff READ PixelOff WRITE SetPixelOff)
  // Declared defaults: a stored form omits a property that holds its default. Colours in decimal.
  Q_CLASSINFO("default:DotMatrix", "mat5x7")
  Q_CLASSINFO("default:PixelSize", "pix2x2")
  Q_CLASSINFO("default:PixelShape", "Square")
  Q_CLASSINFO("default:BackGround", "12632256")  // $C0C0C0, clSilver
  Q_CLASSINFO("default:BorderStyle", "Lowered")
  Q_CLASSINFO("default:BorderColor", "0")        // $000000, clBlack
  Q_CLASSINFO("default:PixelOn", "0")            // $000000, clBlack
  // A new control's own $AAAAAA, so that every value, this one included, survives storing and
  // loading a form.
  Q_CLASSINFO("default:PixelOff", "11184810")

 public:
  explicit TLCDLabel(QWidget* Owner = nullptr);
  ~TLCDLabel() override;

  // The caption, Windows-1252, at most 255 characters. Reading it also refreshes the text the
  // drawing uses; writing a different text repaints at once.
  std::string Caption();
  void SetCaption(const std::string& Value);

  TDotMatrix DotMatrix() const { return FDotMatrix; }
  void SetDotMatrix(TDotMatrix Value);
  TPixelSize PixelSize() const { return FPixelSize; }
  void SetPixelSize(TPixelSize Value);
  int32_t PixelSpacing() const { return FPixelSpacing; }
  void SetPixelSpacing(int32_t Value);
  TPixelShape PixelShape() const { return FPixelShape; }
  void SetPixelShape(TPixelShape Value);
  int32_t CharSpacing() const { return FCharSpacing; }
  void SetCharSpacing(int32_t Value);
  int32_t LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(int32_t Value);
  int32_t BorderSpace() const { return FBorderSpace; }
  void SetBorderSpace(int32_t Value);
  int32_t TextLines() const { return FTextLines; }
  void SetTextLines(int32_t Value);
  int32_t NoOfChars() const { return FNoOfChars; }
  void SetNoOfChars(int32_t Value);
  gdi::TColor BackGround() const { return FBackGround; }
  void SetBackGround(gdi::TColor Value);
  TMyBorder BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TMyBorder Value);
  gdi::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(gdi::TColor Value);
  gdi::TColor PixelOn() const { return FPixelOn; }
  void SetPixelOn(gdi::TColor Value);
  gdi::TColor PixelOff() const { return FPixelOff; }
  void SetPixelOff(gdi::TColor Value);

  // Settles the size, then composes border and cells off-screen and copies them onto Canvas().
  void Paint() override;

  // ---- The properties in Qt's types ----
  // The published setter after one conversion. Qt Designer saves the caption as text and the colours
  // as <color>s, which uic's code restores with these setters; it saves the other properties by
  // name, for setProperty.

  // The caption in Windows-1252, as Caption holds it: a character outside it becomes '?' (with a
  // warning). Which codes each matrix draws is the matrix's: ASCII 32 to 126 in all of them, and
  // 127 to 223 the Hitachi tables' own characters.
  QString caption();
  void setCaption(const QString& Text);
  // A system colour reads as the desktop colour it stands for; a QColor is stored as a plain
  // colour, its alpha ignored.
  QColor backGround() const;
  void setBackGround(const QColor& Value);
  QColor borderColor() const;
  void setBorderColor(const QColor& Value);
  QColor pixelOn() const;
  void setPixelOn(const QColor& Value);
  QColor pixelOff() const;
  void setPixelOff(const QColor& Value);

  // The size the counts and spacings give; the label keeps it in a layout (a fixed size policy),
  // and asks the layout again whenever it changes.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  // The control's text, as the platform's text buffer calls read and write it.
  int32_t GetTextBuf(char* Buffer, int32_t BufSize) const;
  void SetTextBuf(const char* Buffer);

  template <typename T>
  void StoreAndRepaint(T& Field, T Value);
  void StoreChecked(int32_t& Field, int32_t Value, int32_t Minimum, const char* Message);

  void UpdatePixelShade();
  void ComputeCellSize();
  void FitToSize();
  void SizeToCounts();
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
  // The round dots' shapes, recorded once for every picture (each is composed on a fresh bitmap).
  gdi::TRasterCache FDotShapes;
};

}  // namespace LCD_Lab
