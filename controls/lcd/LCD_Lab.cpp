#include "controls/lcd/Display.h"

#include <QMetaEnum>
#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "controls/lcd/Matrix.h"
#include "platform/vcl/SysUtils.h"

namespace LCD_Lab {

namespace {

// Sizes and positions are 32-bit integers. They are computed in 64 bits and wrapped back to 32, as
// 32-bit integer arithmetic would, so that no value of the properties overflows in C++.
constexpr int32_t Wrap32(int64_t Value) { return static_cast<int32_t>(Value); }

struct TMatrixShape {
  int32_t Cols;
  int32_t Rows;
};

// Dots across and down one cell, by TDotMatrix; each from the glyph table that the matrix draws.
constexpr std::array<TMatrixShape, 6> MatrixShapes = {{
    {Matrix::TMatrix5x7::ColumnCount, Matrix::TMatrix5x7::RowCount},                  // mat5x7
    {Matrix::TMatrix5x8::ColumnCount, Matrix::TMatrix5x8::RowCount},                  // mat5x8
    {Matrix::TMatrix7x9::ColumnCount, Matrix::TMatrix7x9::RowCount},                  // mat7x9
    {Matrix::TMatrix9x12::ColumnCount, Matrix::TMatrix9x12::RowCount},                // mat9x12
    {Matrix::TMatrixHitachi::ColumnCount, Matrix::TMatrixHitachi::RowCount},          // Hitachi
    {Matrix::TMatrixHitachi5x10::ColumnCount, Matrix::TMatrixHitachi5x10::RowCount},  // Hitachi2
}};
static_assert(MatrixShapes[mat5x7].Cols == 5 && MatrixShapes[mat5x7].Rows == 7);
static_assert(MatrixShapes[Hitachi2].Cols == 5 && MatrixShapes[Hitachi2].Rows == 10);

// Under Hitachi2, glyph indexes up to this one come from the seven-row table (rows 8 to 10 dark),
// the ones above it from the ten-row table.
constexpr int32_t LastSevenRowIndex = Matrix::FirstCodeHitachi5x10 - Matrix::FirstCode - 1;
static_assert(LastSevenRowIndex == 161);

// The bytes of glyph Glyph, or none where the table has no such glyph (codes below 32, codes past
// the table's last glyph).
template <int Columns, int Rows, int Glyphs>
TGlyphDots TableGlyph(const Matrix::TDotTable<Columns, Rows, Glyphs>& Table, int32_t Glyph) {
  if (Glyph < 0 || Glyph >= Glyphs) return {};
  return {Table.Dots.data() + static_cast<size_t>(Glyph) * Table.BytesPerGlyph, Columns, Rows};
}

}  // namespace

TCellSize CellSize(TDotMatrix DotMatrix, TPixelSize PixelSize, int32_t PixelSpacing) {
  TCellSize Cell;
  Cell.DotSize = static_cast<int32_t>(PixelSize) + 2;
  Cell.MatrixCols = MatrixShapes.at(DotMatrix).Cols;
  Cell.MatrixRows = MatrixShapes.at(DotMatrix).Rows;
  Cell.CharWidth = Wrap32(int64_t{Cell.MatrixCols} * Cell.DotSize +
                          int64_t{Cell.MatrixCols - 1} * PixelSpacing);
  Cell.CharHeight = Wrap32(int64_t{Cell.MatrixRows} * Cell.DotSize +
                           int64_t{Cell.MatrixRows - 1} * PixelSpacing);
  return Cell;
}

int32_t DisplayLength(int32_t Count, int32_t CellLength, int32_t Spacing, int32_t BorderSpace) {
  return Wrap32(2 * int64_t{BorderSpace} + (int64_t{Count} - 1) * Spacing +
                int64_t{Count} * CellLength + 2);
}

int32_t CellsInLength(int32_t Length, int32_t CellLength, int32_t Spacing, int32_t BorderSpace) {
  const int64_t Pitch = int64_t{CellLength} + Spacing;
  // Only a cell size wrapped around by absurd spacings leaves no positive pitch.
  if (Pitch <= 0) return 1;
  const int64_t Count = (int64_t{Length} - 2 * int64_t{BorderSpace} + Spacing) / Pitch;
  return static_cast<int32_t>(std::clamp<int64_t>(Count, 1, std::numeric_limits<int32_t>::max()));
}

namespace {

// Floor and ceiling of N / D for any signs (D != 0).
int64_t FloorDiv(int64_t N, int64_t D) {
  return N / D - ((N % D != 0 && (N < 0) != (D < 0)) ? 1 : 0);
}
int64_t CeilDiv(int64_t N, int64_t D) {
  return N / D + ((N % D != 0 && (N < 0) == (D < 0)) ? 1 : 0);
}

}  // namespace

TStepRange StepsBetween(int64_t Start, int64_t Pitch, int64_t Count, int64_t Low, int64_t High) {
  if (Pitch == 0) return Low < Start && Start < High ? TStepRange{0, Count - 1} : TStepRange{};
  // Low < Start + k Pitch < High; dividing by a negative pitch swaps the two ends.
  const int64_t Below = Pitch > 0 ? Low : High, Above = Pitch > 0 ? High : Low;
  return {std::max<int64_t>(FloorDiv(Below - Start, Pitch) + 1, 0),
          std::min<int64_t>(CeilDiv(Above - Start, Pitch) - 1, Count - 1)};
}

TGlyphDots GlyphDots(TDotMatrix DotMatrix, int32_t Index) {
  switch (DotMatrix) {
    case mat5x7: return TableGlyph(Matrix::Matrix5x7, Index);
    case mat5x8: return TableGlyph(Matrix::Matrix5x8, Index);
    case mat7x9: return TableGlyph(Matrix::Matrix7x9, Index);
    case mat9x12: return TableGlyph(Matrix::Matrix9x12, Index);
    case Hitachi: return TableGlyph(Matrix::MatrixHitachi, Index);
    case Hitachi2:
      // Compared signed: a negative index takes the seven-row table, which has no glyph for it. A
      // seven-row glyph has no bytes for rows 8 to 10, so they are dark.
      if (Index > LastSevenRowIndex)
        return TableGlyph(Matrix::MatrixHitachi5x10, Index - (LastSevenRowIndex + 1));
      return TableGlyph(Matrix::MatrixHitachi, Index);
  }
  return {};
}

// ---- Caption ----

int32_t TDisplay::GetTextBuf(char* Buffer, int32_t BufSize) const {
  if (BufSize <= 0) return 0;
  const auto Count = std::min(FText.size(), static_cast<size_t>(BufSize - 1));
  std::copy_n(FText.begin(), Count, Buffer);
  Buffer[Count] = '\0';
  return static_cast<int32_t>(Count);
}

void TDisplay::SetTextBuf(const char* Buffer) { FText = Buffer; }

std::string TDisplay::Caption() {
  std::array<char, MaxCaptionLength + 1> Buffer{};
  GetTextBuf(Buffer.data(), Buffer.size());
  std::copy(Buffer.begin(), Buffer.end(), FTextBuffer.begin());
  return Buffer.data();
}

void TDisplay::SetCaption(const std::string& Value) {
  if (Caption() == Value) return;
  std::array<char, MaxCaptionLength + 1> Buffer{};  // the zeros after the text terminate it
  std::copy_n(Value.begin(), std::min<size_t>(Value.size(), MaxCaptionLength), Buffer.begin());
  SetTextBuf(Buffer.data());
  std::copy(Buffer.begin(), Buffer.end(), FTextBuffer.begin());
  // Redrawn within the write, not at the next paint request: only the cells whose character
  // changed when nothing else did.
  if (!RedrawChangedCells()) PaintControl();
  CaptionChanged();
}

// ---- Other properties ----

template <typename T>
void TDisplay::StoreAndRepaint(T& Field, T Value) {
  if constexpr (std::is_enum_v<T>) {
    // A number outside the enumeration, which a form can hold, is no value of the type and would
    // index past the tables that the enumerations select from: it is not stored.
    if (QMetaEnum::fromType<T>().valueToKey(Value) == nullptr) return;
  }
  if (Field == Value) return;
  Field = Value;
  Host().Invalidate();
}

// A value below Minimum is refused with a message; the stored value stays and nothing is repainted.
void TDisplay::StoreChecked(int32_t& Field, int32_t Value, int32_t Minimum, const char* Message) {
  if (Field == Value) return;
  if (Value < Minimum) {
    Refuse(Message);
    return;
  }
  Field = Value;
  Host().Invalidate();
}

void TDisplay::SetDotMatrix(TDotMatrix Value) { StoreAndRepaint(FDotMatrix, Value); }
void TDisplay::SetPixelSize(TPixelSize Value) { StoreAndRepaint(FPixelSize, Value); }
void TDisplay::SetPixelShape(TPixelShape Value) { StoreAndRepaint(FPixelShape, Value); }
void TDisplay::SetBackGround(gdi::TColor Value) { StoreAndRepaint(FBackGround, Value); }
void TDisplay::SetBorderStyle(TMyBorder Value) { StoreAndRepaint(FBorderStyle, Value); }
void TDisplay::SetBorderColor(gdi::TColor Value) { StoreAndRepaint(FBorderColor, Value); }
void TDisplay::SetPixelOff(gdi::TColor Value) { StoreAndRepaint(FPixelOff, Value); }

void TDisplay::SetPixelOn(gdi::TColor Value) {
  if (FPixelOn == Value) return;
  FPixelOn = Value;
  UpdatePixelShade();
  Host().Invalidate();
}

void TDisplay::SetPixelSpacing(int32_t Value) {
  StoreChecked(FPixelSpacing, Value, 0, "Pixel spacing can't be less than zero!");
}
void TDisplay::SetCharSpacing(int32_t Value) {
  StoreChecked(FCharSpacing, Value, 0, "Character spacing can't be less than zero!");
}
void TDisplay::SetLineSpacing(int32_t Value) {
  StoreChecked(FLineSpacing, Value, 0, "Line spacing can't be less than zero!");
}
void TDisplay::SetBorderSpace(int32_t Value) {
  StoreChecked(FBorderSpace, Value, 0, "Border spacing can't be less than zero!");
}
void TDisplay::SetTextLines(int32_t Value) {
  StoreChecked(FTextLines, Value, 1, "Display needs at least on line!");
}
void TDisplay::SetNoOfChars(int32_t Value) {
  StoreChecked(FNoOfChars, Value, 1, "Display needs at least one character!");
}

// What SizeToCounts will make of the counts as they are now.
int32_t TDisplay::NaturalWidth() const {
  const TCellSize Cell = CellSize(FDotMatrix, FPixelSize, FPixelSpacing);
  return std::max(DisplayLength(FNoOfChars, Cell.CharWidth, FCharSpacing, FBorderSpace), 0);
}
int32_t TDisplay::NaturalHeight() const {
  const TCellSize Cell = CellSize(FDotMatrix, FPixelSize, FPixelSpacing);
  return std::max(DisplayLength(FTextLines, Cell.CharHeight, FLineSpacing, FBorderSpace), 0);
}

void TDisplay::UpdatePixelShade() { FPixelShade = PixelShade(FPixelOn); }

// ---- Size ----

void TDisplay::ComputeCellSize() {
  const TCellSize Cell = CellSize(FDotMatrix, FPixelSize, FPixelSpacing);
  FDotSize = Cell.DotSize;
  FMatrixCols = Cell.MatrixCols;
  FMatrixRows = Cell.MatrixRows;
  FCharWidth = Cell.CharWidth;
  FCharHeight = Cell.CharHeight;
}

// The size follows the counts.
void TDisplay::SizeToCounts() {
  ComputeCellSize();
  vcl::TPictureHost& H = Host();
  const int32_t OldWidth = H.Width();
  const int32_t OldHeight = H.Height();
  H.SetWidth(NaturalWidth());
  H.SetHeight(NaturalHeight());
  FLastWidth = H.Width();
  FLastHeight = H.Height();
  // A layout holding the label takes the new size.
  if (H.Width() != OldWidth || H.Height() != OldHeight) NaturalSizeChanged();
}

// The counts follow the size, which then snaps to whole cells. The counts are set directly: no check,
// no message, no repaint request.
void TDisplay::FitToSize() {
  ComputeCellSize();
  FNoOfChars = CellsInLength(Host().Width(), FCharWidth, FCharSpacing, FBorderSpace);
  FTextLines = CellsInLength(Host().Height(), FCharHeight, FLineSpacing, FBorderSpace);
  SizeToCounts();
}

// ---- Drawing ----

void TDisplay::Paint() {
  bool SizeChanged = false;
  if (Host().Width() != FLastWidth) SizeChanged = true;
  FLastWidth = Host().Width();
  if (Host().Height() != FLastHeight) SizeChanged = true;
  FLastHeight = Host().Height();
  if (SizeChanged)
    FitToSize();
  else
    SizeToCounts();

  DrawPicture();
  Host().SurfaceDrawn();
}

// Composed on the surface and shown as a whole once it is done. The ring and the fill cover every
// pixel, so nothing of an earlier picture remains.
void TDisplay::DrawPicture() {
  gdi::TBitmap& Bitmap = Host().SurfaceForPart();
  gdi::TCanvas& Offscreen = Bitmap.Canvas();
  Offscreen.SetCache(&FDotShapes);
  Offscreen.Pen().SetStyle(gdi::psSolid);
  Offscreen.Pen().SetWidth(1);
  Offscreen.Brush().SetStyle(gdi::bsSolid);
  Offscreen.Brush().SetColor(FBackGround);

  // The outermost ring of pixels in the outline colour, everything inside it in BackGround.
  switch (FBorderStyle) {
    case Raised:
    case Lowered: Offscreen.Pen().SetColor(gdi::clBtnHighlight); break;
    case Single: Offscreen.Pen().SetColor(FBorderColor); break;
    case None: Offscreen.Pen().SetColor(gdi::clBtnFace); break;
  }
  const int32_t W = Host().Width();
  const int32_t H = Host().Height();
  Offscreen.Rectangle(0, 0, W, H);

  // Two shadowed edges over the outline; a polyline leaves its last point, so one corner of each
  // style keeps the highlight.
  Offscreen.Pen().SetColor(gdi::clBtnShadow);
  if (FBorderStyle == Raised) {
    const gdi::TPoint Edges[] = {{0, H - 1}, {W - 1, H - 1}, {W - 1, 0}};  // bottom, then right upward
    Offscreen.Polyline(Edges);
  } else if (FBorderStyle == Lowered) {
    const gdi::TPoint Edges[] = {{W - 1, 0}, {0, 0}, {0, H - 1}};  // top leftward, then left downward
    Offscreen.Polyline(Edges);
  }

  DrawTextLines(Bitmap);
  FDrawnKey = PictureKey();
  FDrawnText = FTextBuffer;
}

TDisplay::TPictureKey TDisplay::PictureKey() {
  return {Host().Width(),     Host().Height(),    FPixelSize,  FPixelShape,  FDotMatrix,
          FPixelSpacing, FCharSpacing,  FLineSpacing, FBorderSpace, FTextLines,
          FNoOfChars,    FBackGround,   FPixelOn,    FPixelOff,    FBorderColor,
          FBorderStyle,  Host().DrawingColors()};
}

namespace {

// The glyph index of the cell at Position for a text buffer: its character's code - 32, a space
// from the terminator on.
int32_t CellGlyph(const std::array<char, 260>& Text, int64_t Position) {
  const auto Length = static_cast<int64_t>(strnlen(Text.data(), Text.size()));
  return Position < Length ? static_cast<uint8_t>(Text[static_cast<size_t>(Position)]) - 32 : 0;
}

}  // namespace

bool TDisplay::RedrawChangedCells() {
  if (Host().Width() != FLastWidth || Host().Height() != FLastHeight || !(PictureKey() == FDrawnKey))
    return false;
  ComputeCellSize();
  // Only cells apart from one another are redrawn alone: a cell size wrapped around by absurd
  // spacings can make them overlap, and then the order of drawing counts.
  const int64_t TrueWidth =
      int64_t{FMatrixCols} * FDotSize + int64_t{FMatrixCols - 1} * FPixelSpacing;
  const int64_t TrueHeight =
      int64_t{FMatrixRows} * FDotSize + int64_t{FMatrixRows - 1} * FPixelSpacing;
  if (TrueWidth != FCharWidth || TrueHeight != FCharHeight) return false;
  gdi::TBitmap& Bitmap = Host().SurfaceForPart();
  const int64_t CellPitchX = int64_t{FCharWidth} + FCharSpacing;
  const int64_t CellPitchY = int64_t{FCharHeight} + FLineSpacing;
  const int64_t Start = int64_t{FBorderSpace} + 1;
  // Past the first 256 positions both texts show spaces.
  const int64_t Cells =
      std::min<int64_t>(int64_t{FNoOfChars} * FTextLines, static_cast<int64_t>(FDrawnText.size()));
  for (int64_t Position = 0; Position < Cells; ++Position) {
    const int32_t Glyph = CellGlyph(FTextBuffer, Position);
    if (Glyph == CellGlyph(FDrawnText, Position)) continue;
    const int64_t X = Start + (Position % FNoOfChars) * CellPitchX;
    const int64_t Y = Start + (Position / FNoOfChars) * CellPitchY;
    if (X >= Bitmap.Width() || Y >= Bitmap.Height()) continue;  // not within the picture
    DrawCharacter(Bitmap, X, Y, Glyph);
    Host().ShowPart(QRect(static_cast<int>(X), static_cast<int>(Y), FCharWidth, FCharHeight) &
                   QRect(0, 0, Host().Width(), Host().Height()));
  }
  FDrawnText = FTextBuffer;
  return true;
}

namespace {

// The cells along one axis with a dot inside the bitmap, in order: for each dot of a cell (Dots of
// them at DotPitch) the run of cells that brings it within 0 .. Limit, joined. Only these cells are
// drawn: past the edges a cell would be clipped whole, and counts and spacings can be far larger
// than any picture (a spacing that wraps the cell size can even make cells overlap).
std::vector<TStepRange> VisibleCells(int64_t Start, int64_t CellPitch, int64_t Count,
                                     int64_t DotPitch, int32_t Dots, int32_t DotSize,
                                     int64_t Limit) {
  std::vector<TStepRange> Runs;
  for (int32_t Dot = 0; Dot < Dots; ++Dot) {
    const TStepRange Run = StepsBetween(Start + Dot * DotPitch, CellPitch, Count, -DotSize, Limit);
    if (Run.First <= Run.Last) Runs.push_back(Run);
  }
  std::sort(Runs.begin(), Runs.end(),
            [](const TStepRange& A, const TStepRange& B) { return A.First < B.First; });
  std::vector<TStepRange> Joined;
  for (const TStepRange& Run : Runs) {
    if (!Joined.empty() && Run.First <= Joined.back().Last + 1)
      Joined.back().Last = std::max(Joined.back().Last, Run.Last);
    else
      Joined.push_back(Run);
  }
  return Joined;
}

}  // namespace

// Lays the text over the cells in reading order, line by line and left to right, with no wrapping and
// no meaning for control characters; cells after the end of the text show a space. The text is not
// read past its terminator.
void TDisplay::DrawTextLines(gdi::TBitmap& Bitmap) {
  const int64_t CellPitchX = int64_t{FCharWidth} + FCharSpacing;
  const int64_t CellPitchY = int64_t{FCharHeight} + FLineSpacing;
  const int64_t DotPitch = int64_t{FDotSize} + FPixelSpacing;
  const int64_t Start = int64_t{FBorderSpace} + 1;
  const int64_t TextLength = static_cast<int64_t>(strnlen(FTextBuffer.data(), FTextBuffer.size()));
  const std::vector<TStepRange> Lines = VisibleCells(Start, CellPitchY, FTextLines, DotPitch,
                                                     FMatrixRows, FDotSize, Bitmap.Height());
  const std::vector<TStepRange> Columns = VisibleCells(Start, CellPitchX, FNoOfChars, DotPitch,
                                                       FMatrixCols, FDotSize, Bitmap.Width());
  for (const TStepRange& LineRun : Lines)
    for (int64_t Line = LineRun.First; Line <= LineRun.Last; ++Line)
      for (const TStepRange& ColumnRun : Columns)
        for (int64_t Column = ColumnRun.First; Column <= ColumnRun.Last; ++Column) {
          const int64_t Position = Line * FNoOfChars + Column;
          const int32_t Index =
              Position < TextLength
                  ? static_cast<uint8_t>(FTextBuffer[static_cast<size_t>(Position)]) - 32
                  : 0;
          DrawCharacter(Bitmap, Start + Column * CellPitchX, Start + Line * CellPitchY, Index);
        }
}

// Paints every dot of one cell, lit or dark, each in its d x d box at a pitch of d + PixelSpacing; the
// gaps between the dots keep the background. Dots outside the bitmap are left out.
void TDisplay::DrawCharacter(gdi::TBitmap& Bitmap, int64_t X, int64_t Y, int32_t Index) {
  gdi::TCanvas& Canvas = Bitmap.Canvas();
  // Outline and filling in one colour.
  auto UseColor = [&Canvas](gdi::TColor Color) {
    Canvas.Pen().SetColor(Color);
    Canvas.Brush().SetColor(Color);
  };
  const TGlyphDots Glyph = GlyphDots(FDotMatrix, Index);
  const int64_t Pitch = int64_t{FDotSize} + FPixelSpacing;
  const TStepRange Rows = StepsBetween(Y, Pitch, FMatrixRows, -FDotSize, Bitmap.Height());
  const TStepRange Columns = StepsBetween(X, Pitch, FMatrixCols, -FDotSize, Bitmap.Width());
  for (int64_t Row = Rows.First; Row <= Rows.Last; ++Row) {
    for (int64_t Column = Columns.First; Column <= Columns.Last; ++Column) {
      const gdi::TColor DotColor =
          Glyph.Lit(static_cast<int32_t>(Row), static_cast<int32_t>(Column)) ? FPixelOn : FPixelOff;
      // Within the bitmap or a dot's size before it: 32 bits hold every corner.
      const auto Left = static_cast<int32_t>(X + Column * Pitch);
      const auto Top = static_cast<int32_t>(Y + Row * Pitch);
      const int32_t Right = Left + FDotSize;
      const int32_t Bottom = Top + FDotSize;
      switch (FPixelShape) {
        case Square:
          UseColor(DotColor);
          Canvas.Rectangle(Left, Top, Right, Bottom);
          break;
        case Shaped:
          // A lit-coloured dot is a disc on a square of the darker shade; any other dot a square.
          if (DotColor == FPixelOn) {
            UseColor(FPixelShade);
            Canvas.Rectangle(Left, Top, Right, Bottom);
            UseColor(FPixelOn);
            Canvas.Ellipse(Left, Top, Right, Bottom);
          } else {
            UseColor(DotColor);
            Canvas.Rectangle(Left, Top, Right, Bottom);
          }
          break;
        case Round:
          UseColor(DotColor);
          Canvas.Ellipse(Left, Top, Right, Bottom);
          break;
      }
    }
  }
}

}  // namespace LCD_Lab
