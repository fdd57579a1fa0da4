// The LCD label's picture: border styles, cell positions, glyphs dot by dot, dot shapes, the flow of
// the text over the cells, and codes without a glyph.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "controls/lcd/Matrix.h"
#include "tests/lcd/lcd_glyphs.h"
#include "tests/lcd/lcd_testing.h"

namespace {

using namespace LCD_Lab;
using lcd_testing::CellShows;
using lcd_testing::TCellLook;
using lcd_testing::TGlyphPattern;

gdi::TColor Rgb(gdi::TColor Color) { return gdi::ColorToRGB(Color); }

// Pattern rows by character code.
std::map<int, std::vector<std::string>> PatternsByCode(const char* Table) {
  std::map<int, std::vector<std::string>> Patterns;
  for (const TGlyphPattern& Glyph : lcd_testing::ParseGlyphTable(Table)) Patterns[Glyph.Code] = Glyph.Rows;
  return Patterns;
}

// ---- The demonstration display, pixel by pixel ----

// The colour of a border-ring pixel of a W x H display.
gdi::TColor RingColor(TMyBorder Style, gdi::TColor BorderColor, int32_t X, int32_t Y, int32_t W,
                      int32_t H) {
  const gdi::TColor Shadow = Rgb(gdi::clBtnShadow);
  const gdi::TColor Highlight = Rgb(gdi::clBtnHighlight);
  switch (Style) {
    case Lowered:  // row 0 and column 0 down to H - 2 in shadow, the rest in highlight
      return Y == 0 || (X == 0 && Y <= H - 2) ? Shadow : Highlight;
    case Raised:  // row H - 1 and column W - 1 from row 1 in shadow, the rest in highlight
      return Y == H - 1 || (X == W - 1 && Y >= 1) ? Shadow : Highlight;
    case Single: return BorderColor;
    case None: return Rgb(gdi::clBtnFace);
  }
  return 0;
}

// The whole 90 x 32 picture: ring, silver inside; cells at x = 6, 22, 38, 54, 70 and y = 6; in each
// cell 5 x 7 dots of 2 x 2 pixels at steps of 3, yellow where the glyph is lit, $AAAAAA elsewhere.
std::vector<gdi::TColor> DemoPicture(TMyBorder Style, const std::string& Text) {
  const auto Patterns = PatternsByCode(lcd_testing::Glyphs5x7);
  const int32_t W = 90, H = 32;
  std::vector<gdi::TColor> Picture(W * H, gdi::clSilver);
  for (int32_t Y = 0; Y < H; ++Y)
    for (int32_t X = 0; X < W; ++X)
      if (X == 0 || Y == 0 || X == W - 1 || Y == H - 1)
        Picture[Y * W + X] = RingColor(Style, gdi::clBlack, X, Y, W, H);
  const int32_t CellX[] = {6, 22, 38, 54, 70};
  for (int Cell = 0; Cell < 5; ++Cell) {
    const int Code = Cell < static_cast<int>(Text.size()) ? static_cast<uint8_t>(Text[Cell]) : ' ';
    const auto& Rows = Patterns.at(Code);
    for (int Row = 0; Row < 7; ++Row)
      for (int Column = 0; Column < 5; ++Column)
        for (int DY = 0; DY < 2; ++DY)
          for (int DX = 0; DX < 2; ++DX)
            Picture[(6 + 3 * Row + DY) * W + CellX[Cell] + 3 * Column + DX] =
                Rows[Row][Column] == '#' ? gdi::clYellow : 0xAAAAAA;
  }
  return Picture;
}

testing::AssertionResult PictureIs(const LCD_Lab::TLCDLabel& Display,
                                   const std::vector<gdi::TColor>& Picture) {
  const gdi::TBitmap& Surface = LCD_Lab::Surface(Display);
  if (Surface.Width() != 90 || Surface.Height() != 32)
    return testing::AssertionFailure() << "surface is " << Surface.Width() << " x " << Surface.Height();
  std::ostringstream Faults;
  int Count = 0;
  for (int32_t Y = 0; Y < 32; ++Y)
    for (int32_t X = 0; X < 90; ++X) {
      const gdi::TColor Got = Surface.Canvas().Pixels(X, Y);
      if (Got != Picture[Y * 90 + X] && Count++ < 6)
        Faults << " (" << X << ", " << Y << ") 0x" << std::hex << Got << " not 0x" << Picture[Y * 90 + X]
               << std::dec << ";";
    }
  if (Count == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Count << " wrong pixels:" << Faults.str();
}

TEST(LcdDrawing, DemonstrationDisplayInEveryBorderStyle) {
  for (const TMyBorder Style : {Lowered, Raised, Single, None}) {
    for (const std::string Text : {"", "172.5", "  0.0", "-12.3", "98.64"}) {
      SCOPED_TRACE("style " + std::to_string(Style) + ", caption \"" + Text + "\"");
      auto Display = lcd_testing::DemoDisplay();
      Display->SetBorderStyle(Style);
      Display->Paint();
      Display->SetCaption(Text);
      EXPECT_TRUE(PictureIs(*Display, DemoPicture(Style, Text)));
    }
  }
}

TEST(LcdDrawing, SingleBorderTakesBorderColorAndTheInsideBackGround) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetBorderStyle(Single);
  Display->SetBorderColor(gdi::clRed);
  Display->SetBackGround(gdi::clNavy);
  Display->Paint();
  for (int32_t X = 0; X < 90; ++X) {
    EXPECT_EQ(lcd_testing::PixelAt(*Display, X, 0), gdi::clRed);
    EXPECT_EQ(lcd_testing::PixelAt(*Display, X, 31), gdi::clRed);
  }
  for (int32_t Y = 0; Y < 32; ++Y) {
    EXPECT_EQ(lcd_testing::PixelAt(*Display, 0, Y), gdi::clRed);
    EXPECT_EQ(lcd_testing::PixelAt(*Display, 89, Y), gdi::clRed);
  }
  // Margins and the gaps between dots and cells.
  for (const auto& [X, Y] : {std::pair{1, 1}, {5, 5}, {8, 6}, {6, 8}, {20, 10}, {84, 26}, {88, 30}})
    EXPECT_EQ(lcd_testing::PixelAt(*Display, X, Y), gdi::clNavy) << X << ", " << Y;
}

TEST(LcdDrawing, APaintWithNothingChangedDrawsTheSamePicture) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetCaption("172.5");
  const std::vector<gdi::TDibPixel> First = Surface(*Display).Bits();
  Display->Paint();
  EXPECT_EQ(Surface(*Display).Bits(), First);
}

// ---- Glyphs ----

struct TMatrixUnderTest {
  TDotMatrix DotMatrix;
  const char* Table;
  int Rows;  // the cell's rows; rows past the table's are dark
};

// A display of one line holding every glyph of a pattern table in turn; each cell shows its pattern.
void ExpectGlyphsDrawn(const TMatrixUnderTest& Matrix) {
  const auto Glyphs = lcd_testing::ParseGlyphTable(Matrix.Table);
  auto Display = lcd_testing::DemoDisplay();
  Display->SetDotMatrix(Matrix.DotMatrix);
  Display->SetNoOfChars(static_cast<int32_t>(Glyphs.size()));
  Display->Paint();
  std::string Text;
  for (const TGlyphPattern& Glyph : Glyphs) {
    ASSERT_EQ(Glyph.Index, Glyph.Code - 32) << Glyph.Character;
    Text += static_cast<char>(Glyph.Code);
  }
  Display->SetCaption(Text);
  const TCellSize Cell = CellSize(Matrix.DotMatrix, pix2x2, 1);
  for (size_t I = 0; I < Glyphs.size(); ++I) {
    SCOPED_TRACE(Glyphs[I].Character);
    EXPECT_TRUE(CellShows(Surface(*Display), 6 + static_cast<int32_t>(I) * (Cell.CharWidth + 2), 6,
                          lcd_testing::WithDarkRows(Glyphs[I].Rows, Matrix.Rows), TCellLook{}));
  }
}

TEST(LcdDrawing, NumberGlyphsDotByDotInEveryMatrix) {
  ASSERT_EQ(lcd_testing::ParseGlyphTable(lcd_testing::Glyphs5x7).size(), 13u);
  ASSERT_EQ(lcd_testing::ParseGlyphTable(lcd_testing::Glyphs7x9).size(), 13u);
  ASSERT_EQ(lcd_testing::ParseGlyphTable(lcd_testing::Glyphs9x12).size(), 13u);
  const TMatrixUnderTest Matrices[] = {
      {mat5x7, lcd_testing::Glyphs5x7, 7},
      {mat7x9, lcd_testing::Glyphs7x9, 9},
      {mat9x12, lcd_testing::Glyphs9x12, 12},
      // The other three show the five-column glyphs, with dark rows below the seventh.
      {mat5x8, lcd_testing::Glyphs5x7, 8},
      {Hitachi, lcd_testing::Glyphs5x7, 7},
      {Hitachi2, lcd_testing::Glyphs5x7, 10},
  };
  for (const TMatrixUnderTest& Matrix : Matrices) {
    SCOPED_TRACE("matrix " + std::to_string(Matrix.DotMatrix));
    ExpectGlyphsDrawn(Matrix);
  }
}

TEST(LcdDrawing, GlyphsThatShowHowTheTablesDiffer) {
  const auto Glyphs = lcd_testing::ParseSlashGlyphTable(lcd_testing::DifferingGlyphs);
  ASSERT_EQ(Glyphs.size(), 6u);
  for (const lcd_testing::TNamedGlyph& Named : Glyphs) {
    // Each glyph under the matrices that draw it from its table.
    std::vector<TMatrixUnderTest> Uses;
    if (Named.Table == "`Matrix5x8`") Uses = {{mat5x8, nullptr, 8}};
    if (Named.Table == "`MatrixHitachi`") {
      Uses = {{Hitachi, nullptr, 7}};
      if (Named.Glyph.Code <= 193) Uses.push_back({Hitachi2, nullptr, 10});
    }
    if (Named.Table == "`MatrixHitachi5x10`") Uses = {{Hitachi2, nullptr, 10}};
    ASSERT_FALSE(Uses.empty()) << Named.Table;
    for (const TMatrixUnderTest& Use : Uses) {
      SCOPED_TRACE(Named.Glyph.Character + " under matrix " + std::to_string(Use.DotMatrix));
      auto Display = lcd_testing::DemoDisplay();
      Display->SetDotMatrix(Use.DotMatrix);
      Display->SetNoOfChars(1);
      Display->Paint();
      Display->SetCaption(std::string(1, static_cast<char>(Named.Glyph.Code)));
      EXPECT_TRUE(CellShows(Surface(*Display), 6, 6, lcd_testing::WithDarkRows(Named.Glyph.Rows, Use.Rows),
                            TCellLook{}));
    }
  }
  // The same codes under mat5x7: a backslash and a tilde are not the yen sign and the arrow.
  const auto Yen = Glyphs[1].Glyph.Rows;
  auto Display = lcd_testing::DemoDisplay();
  Display->SetNoOfChars(1);
  Display->Paint();
  Display->SetCaption("\\");
  EXPECT_FALSE(CellShows(Surface(*Display), 6, 6, Yen, TCellLook{}));
}

// The rows of a table glyph as patterns.
template <int Columns, int Rows, int Glyphs>
std::vector<std::string> TableGlyph(const Matrix::TDotTable<Columns, Rows, Glyphs>& Table, int Glyph,
                                    int RowCount) {
  std::vector<std::string> Pattern;
  for (int Row = 0; Row < Rows; ++Row) {
    std::string Line;
    for (int Column = 0; Column < Columns; ++Column) Line += Table.Dot(Glyph, Row, Column) == 1 ? '#' : '.';
    Pattern.push_back(Line);
  }
  return lcd_testing::WithDarkRows(Pattern, RowCount);
}

// Every code from 1 to 255 on one display of 256 cells (the last one after the text): a code with a
// glyph shows its table's glyph, any other code a cell of dark dots, and nothing is read outside the
// tables (checked under the sanitizers too).
template <int Columns, int Rows, int Glyphs>
void ExpectEveryCode(TDotMatrix DotMatrix, const Matrix::TDotTable<Columns, Rows, Glyphs>& Table,
                     int FirstCode) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetDotMatrix(DotMatrix);
  Display->SetNoOfChars(32);
  Display->SetTextLines(8);
  Display->Paint();
  std::string Text;
  for (int Code = 1; Code <= 255; ++Code) Text += static_cast<char>(Code);
  Display->SetCaption(Text);
  const TCellSize Cell = CellSize(DotMatrix, pix2x2, 1);
  for (int Code = 1; Code <= 256; ++Code) {
    SCOPED_TRACE("code " + std::to_string(Code));
    const int Position = Code - 1;
    const int32_t X = 6 + (Position % 32) * (Cell.CharWidth + 2);
    const int32_t Y = 6 + (Position / 32) * (Cell.CharHeight + 2);
    const int Glyph = Code - FirstCode;
    const bool HasGlyph = Code <= 255 && Glyph >= 0 && Glyph < Glyphs;
    const auto Expected = HasGlyph ? TableGlyph(Table, Glyph, Cell.MatrixRows)
                                   : lcd_testing::DarkCell(Cell.MatrixCols, Cell.MatrixRows);
    ASSERT_TRUE(CellShows(Surface(*Display), X, Y, Expected, TCellLook{}));
  }
}

TEST(LcdDrawing, EveryCodeShowsItsTableGlyphOrADarkCell) {
  ExpectEveryCode(mat5x7, Matrix::Matrix5x7, 32);
  ExpectEveryCode(mat5x8, Matrix::Matrix5x8, 32);
  ExpectEveryCode(mat7x9, Matrix::Matrix7x9, 32);
  ExpectEveryCode(mat9x12, Matrix::Matrix9x12, 32);
  ExpectEveryCode(Hitachi, Matrix::MatrixHitachi, 32);
}

// Hitachi2 draws codes up to 193 from the seven-row table with three dark rows below, and codes 194
// to 223 from the ten-row table.
TEST(LcdDrawing, Hitachi2SplitsBetweenCodes193And194) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetDotMatrix(Hitachi2);
  Display->SetNoOfChars(32);
  Display->SetTextLines(8);
  Display->Paint();
  std::string Text;
  for (int Code = 1; Code <= 255; ++Code) Text += static_cast<char>(Code);
  Display->SetCaption(Text);
  for (int Code = 1; Code <= 255; ++Code) {
    SCOPED_TRACE("code " + std::to_string(Code));
    const int32_t X = 6 + ((Code - 1) % 32) * 16;
    const int32_t Y = 6 + ((Code - 1) / 32) * 31;
    std::vector<std::string> Expected = lcd_testing::DarkCell(5, 10);
    if (Code >= 32 && Code <= 193) Expected = TableGlyph(Matrix::MatrixHitachi, Code - 32, 10);
    if (Code >= 194 && Code <= 223) Expected = TableGlyph(Matrix::MatrixHitachi5x10, Code - 194, 10);
    ASSERT_TRUE(CellShows(Surface(*Display), X, Y, Expected, TCellLook{}));
  }
  // Code 223 lights all fifty dots, code 222 none.
  EXPECT_TRUE(CellShows(Surface(*Display), 6 + (222 % 32) * 16, 6 + (222 / 32) * 31,
                        std::vector<std::string>(10, "#####"), TCellLook{}));
  EXPECT_TRUE(CellShows(Surface(*Display), 6 + (221 % 32) * 16, 6 + (221 / 32) * 31,
                        lcd_testing::DarkCell(5, 10), TCellLook{}));
}

TEST(LcdDrawing, Code223LightsTheWholeCellUnderHitachi) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetDotMatrix(Hitachi);
  Display->SetNoOfChars(2);
  Display->Paint();
  Display->SetCaption("\xDF\xDE");
  EXPECT_TRUE(CellShows(Surface(*Display), 6, 6, std::vector<std::string>(7, "#####"), TCellLook{}));
  EXPECT_TRUE(CellShows(Surface(*Display), 22, 6, lcd_testing::DarkCell(5, 7), TCellLook{}));
}

// ---- Dot shapes ----

// One mat5x7 cell of 8 x 8 dots showing "1": the dot in row 1, column 3 is lit, the one in row 1,
// column 1 dark. The cell starts at (6, 6) with a pitch of 9.
std::unique_ptr<TLCDLabel> BigDotDisplay(TPixelShape Shape, gdi::TColor On, gdi::TColor Off) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetNoOfChars(1);
  Display->SetPixelSize(pix8x8);
  Display->SetPixelShape(Shape);
  Display->SetPixelOn(On);
  Display->SetPixelOff(Off);
  Display->Paint();
  Display->SetCaption("1");
  return Display;
}

struct TDotLook {
  gdi::TColor Corner;  // pixel (0, 0) of the dot's box
  gdi::TColor Centre;  // pixel (4, 4)
};

TEST(LcdDrawing, DotShapes) {
  const gdi::TColor On = gdi::clLime;
  const gdi::TColor Off = gdi::clGreen;
  const gdi::TColor Shade = 0x007F00;
  const gdi::TColor Back = gdi::clSilver;
  struct TCase {
    TPixelShape Shape;
    gdi::TColor On, Off;
    TDotLook Lit, Dark;
  };
  const TCase Cases[] = {
      {Square, On, Off, {On, On}, {Off, Off}},
      {Shaped, On, Off, {Shade, On}, {Off, Off}},
      {Round, On, Off, {Back, On}, {Back, Off}},
      // With PixelOn equal to PixelOff every dot takes the lit look.
      {Shaped, On, On, {Shade, On}, {Shade, On}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE("shape " + std::to_string(Case.Shape) + (Case.On == Case.Off ? ", one colour" : ""));
    auto Display = BigDotDisplay(Case.Shape, Case.On, Case.Off);
    const int32_t LitX = 6 + 2 * 9, DarkX = 6, Y = 6;
    EXPECT_EQ(lcd_testing::PixelAt(*Display, LitX, Y), Case.Lit.Corner);
    EXPECT_EQ(lcd_testing::PixelAt(*Display, LitX + 7, Y + 7), Case.Lit.Corner);
    EXPECT_EQ(lcd_testing::PixelAt(*Display, LitX + 4, Y + 4), Case.Lit.Centre);
    EXPECT_EQ(lcd_testing::PixelAt(*Display, DarkX, Y), Case.Dark.Corner);
    EXPECT_EQ(lcd_testing::PixelAt(*Display, DarkX + 4, Y + 4), Case.Dark.Centre);
    // Each box is 8 pixels wide; the gap after it keeps the background.
    EXPECT_EQ(lcd_testing::PixelAt(*Display, LitX + 8, Y + 4), Back);
    EXPECT_EQ(lcd_testing::PixelAt(*Display, LitX + 4, Y + 8), Back);
  }
}

TEST(LcdDrawing, WithoutPixelSpacingLitSquareDotsTouch) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetNoOfChars(1);
  Display->SetPixelSpacing(0);
  Display->Paint();
  Display->SetCaption("-");
  // Row 4 of the minus is lit from end to end: one solid bar of 5 x 2 dots of 2 x 2 pixels.
  const TCellLook Look{2, 2, gdi::clYellow, 0xAAAAAA};
  EXPECT_TRUE(CellShows(Surface(*Display), 6, 6,
                        {".....", ".....", ".....", "#####", ".....", ".....", "....."}, Look));
  for (int32_t X = 6; X < 16; ++X) {
    EXPECT_EQ(lcd_testing::PixelAt(*Display, X, 12), gdi::clYellow);
    EXPECT_EQ(lcd_testing::PixelAt(*Display, X, 13), gdi::clYellow);
  }
}

// ---- Text flow ----

// Top-left pixel of the cell in line Line and column Column of a display with the demonstration's
// spacings and cells of Width x Height.
gdi::TPoint CellOrigin(int Line, int Column, int32_t Width = 14, int32_t Height = 20) {
  return {5 + 1 + Column * (Width + 2), 5 + 1 + Line * (Height + 2)};
}

testing::AssertionResult CellsShow(const TLCDLabel& Display, int Lines, int Columns,
                                   const std::string& Shown) {
  const auto Patterns = PatternsByCode(lcd_testing::Glyphs5x7);
  for (int Line = 0; Line < Lines; ++Line)
    for (int Column = 0; Column < Columns; ++Column) {
      const char Character = Shown[static_cast<size_t>(Line * Columns + Column)];
      const gdi::TPoint Origin = CellOrigin(Line, Column);
      auto Result = CellShows(Surface(Display), Origin.X, Origin.Y,
                              Patterns.at(static_cast<uint8_t>(Character)), TCellLook{});
      if (!Result) return Result << " (line " << Line + 1 << ", column " << Column + 1 << ")";
    }
  return testing::AssertionSuccess();
}

TEST(LcdDrawing, TextFillsTheCellsInReadingOrder) {
  struct TCase {
    int Lines, Columns;
    std::string Caption;
    std::string Shown;  // cell by cell, line after line
  };
  const TCase Cases[] = {
      {1, 5, "12", "12   "},
      {1, 5, "1000.0", "1000."},  // six characters on five cells
      {2, 3, "1234567", "123456"},
      {2, 3, "1234", "1234  "},
      {3, 2, "-.", "-.    "},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE("\"" + Case.Caption + "\" on " + std::to_string(Case.Lines) + " x " +
                 std::to_string(Case.Columns));
    auto Display = lcd_testing::DemoDisplay();
    Display->SetNoOfChars(Case.Columns);
    Display->SetTextLines(Case.Lines);
    Display->Paint();
    Display->SetCaption(Case.Caption);
    EXPECT_TRUE(CellsShow(*Display, Case.Lines, Case.Columns, Case.Shown));
  }
}

// Control characters have no meaning: a line break is a code without a glyph, shown as a dark cell,
// and the text runs on.
TEST(LcdDrawing, ALineBreakIsJustACellWithoutAGlyph) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetNoOfChars(3);
  Display->SetTextLines(2);
  Display->Paint();
  Display->SetCaption("1\n23");
  EXPECT_TRUE(CellsShow(*Display, 2, 3, "1 23  "));
}

// 300 cells: more than the text buffer holds, which is not read past its terminator.
TEST(LcdDrawing, ACaptionOf300CharactersShowsItsFirst255) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetNoOfChars(20);
  Display->SetTextLines(15);
  Display->Paint();
  std::string Long;
  for (int I = 0; I < 300; ++I) Long += static_cast<char>('0' + I % 10);
  Display->SetCaption(Long);
  EXPECT_TRUE(CellsShow(*Display, 15, 20, Long.substr(0, 255) + std::string(45, ' ')));
  Display->SetCaption("12");
  EXPECT_TRUE(CellsShow(*Display, 15, 20, "12" + std::string(298, ' ')));
}

}  // namespace
