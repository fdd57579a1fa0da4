// The five-column fonts: Matrix5x7, Matrix5x8, MatrixHitachi and MatrixHitachi5x10. Each rule on what
// the tables hold is checked over the whole of them, and the glyphs written out in the font's reference
// rows are compared dot for dot.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/lcd/Matrix.h"

namespace {

using namespace Matrix;

// One row of a glyph as the reference writes it: '#' lit, '.' dark.
template <typename Table>
std::string RowOf(const Table& Font, int Glyph, int Row) {
  // Row is counted from 0 here; any dot value other than 1 is written as '.', so a stray value
  // shows up as a dark dot rather than as a third symbol.
  std::string Text;
  for (int Column = 0; Column < Table::ColumnCount; ++Column)
    Text += Font.Dot(Glyph, Row, Column) == 1 ? '#' : '.';
  return Text;
}

// Rows First to Last (counted from 1, both included) of a glyph, one string per row.
template <typename Table>
std::vector<std::string> RowsOf(const Table& Font, int Glyph, int First = 1, int Last = Table::RowCount) {
  std::vector<std::string> Rows;
  // Converts the 1-based range to the 0-based row RowOf takes. With the defaults a seven-row glyph
  // gives rows 1 to 7, and First 8, Last 8 on Matrix5x8 gives only its bottom row.
  for (int Row = First; Row <= Last; ++Row) Rows.push_back(RowOf(Font, Glyph, Row - 1));
  return Rows;
}

// Counts '#' over rows First to Last, counted from 1. LitDots(Font, Glyph, 8, 10) on a ten-row
// font sums only the three rows under the seven-row area.
template <typename Table>
int LitDots(const Table& Font, int Glyph, int First = 1, int Last = Table::RowCount) {
  int Lit = 0;
  for (const std::string& Row : RowsOf(Font, Glyph, First, Last))
    for (char Dot : Row) Lit += Dot == '#';
  return Lit;
}

std::string Trimmed(const std::string& Text) {
  // Backticks are stripped with the spaces, so "`Matrix5x8`" becomes "Matrix5x8", the name
  // TableGlyph compares against. A field of only spaces becomes empty.
  const auto First = Text.find_first_not_of(" `");
  const auto Last = Text.find_last_not_of(" `");
  return First == std::string::npos ? std::string() : Text.substr(First, Last - First + 1);
}

std::vector<std::string> Split(const std::string& Text, char Separator) {
  std::vector<std::string> Parts;
  std::istringstream Stream(Text);
  // A trailing separator adds no empty part, because getline fails once nothing is left. The
  // leading bar does add an empty first part.
  for (std::string Part; std::getline(Stream, Part, Separator);) Parts.push_back(Trimmed(Part));
  return Parts;
}

// A reference glyph: the table it belongs to, its character code and its rows from top to bottom.
struct TReferenceGlyph {
  std::string Table;
  int Code;
  std::vector<std::string> Rows;
};

// "| character | code | index | row 1 | ... | row 7 |", the glyphs every five-column font starts from.
constexpr const char* Reference5x7[] = {
    "| space | 32 | 0 | ..... | ..... | ..... | ..... | ..... | ..... | ..... |",
    "| minus | 45 | 13 | ..... | ..... | ..... | ##### | ..... | ..... | ..... |",
    "| full stop | 46 | 14 | ..... | ..... | ..... | ..... | ..... | .##.. | .##.. |",
    "| 0 | 48 | 16 | .###. | #...# | #..## | #.#.# | ##..# | #...# | .###. |",
    "| 1 | 49 | 17 | ..#.. | .##.. | ..#.. | ..#.. | ..#.. | ..#.. | .###. |",
    "| 2 | 50 | 18 | .###. | #...# | ....# | ...#. | ..#.. | .#... | ##### |",
    "| 3 | 51 | 19 | ##### | ...#. | ..#.. | ...#. | ....# | #...# | .###. |",
    "| 4 | 52 | 20 | ...#. | ..##. | .#.#. | #..#. | ##### | ...#. | ...#. |",
    "| 5 | 53 | 21 | ##### | #.... | ####. | ....# | ....# | #...# | .###. |",
    "| 6 | 54 | 22 | ..##. | .#... | #.... | ####. | #...# | #...# | .###. |",
    "| 7 | 55 | 23 | ##### | ....# | ...#. | ..#.. | .#... | .#... | .#... |",
    "| 8 | 56 | 24 | .###. | #...# | #...# | .###. | #...# | #...# | .###. |",
    "| 9 | 57 | 25 | .###. | #...# | #...# | .#### | ....# | ...#. | .##.. |",
};

// "| table | character | code | index | rows from top to bottom |", the glyphs that show how the other
// five-column tables differ.
constexpr const char* ReferenceOthers[] = {
    "| `Matrix5x8` | g | 103 | 71 | "
    "..... / ..... / .#### / #...# / #...# / .#### / ....# / .###. |",
    "| `MatrixHitachi` | yen sign | 92 | 60 | "
    "#...# / .#.#. / ##### / ..#.. / ##### / ..#.. / ..#.. |",
    "| `MatrixHitachi` | arrow pointing right | 126 | 94 | "
    "..... / ..#.. / ...#. / ##### / ...#. / ..#.. / ..... |",
    "| `MatrixHitachi` | arrow pointing left | 127 | 95 | "
    "..... / ..#.. / .#... / ##### / .#... / ..#.. / ..... |",
    "| `MatrixHitachi` | g squeezed into seven rows | 199 | 167 | "
    ".#### / #...# / #...# / #...# / .#### / ....# / .###. |",
    "| `MatrixHitachi5x10` | g with descender | 199 | 167 | "
    "..... / ..... / .#### / #...# / #...# / #...# / .#### / ....# / ....# / .###. |",
};

std::vector<TReferenceGlyph> ReferenceGlyphs() {
  std::vector<TReferenceGlyph> Glyphs;
  for (const char* Line : Reference5x7) {
    const auto Fields = Split(Line, '|');  // Fields[0] is the empty text before the first bar
    // Fields are: empty, character, code, index, then seven rows. The index column is not read;
    // the table position is always derived from the code.
    Glyphs.push_back({"Matrix5x7", std::stoi(Fields[2]), {Fields.begin() + 4, Fields.end()}});
  }
  for (const char* Line : ReferenceOthers) {
    const auto Fields = Split(Line, '|');
    // These lines have one more leading field, the table name, and all rows sit in Fields[5]
    // separated by '/'. Splitting on '/' also trims each row.
    Glyphs.push_back({Fields[1], std::stoi(Fields[3]), Split(Fields[5], '/')});
  }
  // 13 reference lines plus 6 others make the 19 that the first test asserts.
  return Glyphs;
}

// Maps a name to its table and turns the code into a glyph position. MatrixHitachi5x10 has its own
// first code; the other three all use FirstCode.
std::vector<std::string> TableGlyph(const std::string& Table, int Code) {
  if (Table == "Matrix5x7") return RowsOf(Matrix5x7, Code - FirstCode);
  if (Table == "Matrix5x8") return RowsOf(Matrix5x8, Code - FirstCode);
  if (Table == "MatrixHitachi") return RowsOf(MatrixHitachi, Code - FirstCode);
  if (Table == "MatrixHitachi5x10") return RowsOf(MatrixHitachi5x10, Code - FirstCodeHitachi5x10);
  // An unknown name records a non-fatal failure and returns no rows, so the caller's comparison
  // fails as well.
  ADD_FAILURE() << "no table " << Table;
  return {};
}

// The codes that the rules name as exceptions.
const std::set<int> Redrawn5x8 = {44, 92, 95, 103, 106, 113, 121, 124};  // , \ _ g j q y |
const std::set<int> HitachiOwnAscii = {92, 126};                         // yen sign, arrow pointing right
const std::set<int> Redrawn5x10 = {198, 199, 202, 208, 209, 211, 217, 221};
const std::set<int> Below7Rows5x10 = {194, 196, 198, 199, 202, 208, 209, 217, 223};
const std::set<int> LoweredSigns5x10 = {211, 221};  // infinity, division sign
// 128 and 222 lie above 126, so they only matter in loops over the Hitachi tables; in the
// printable range only the space is blank.
const std::set<int> BlankCodes = {32, 128, 222};

TEST(MatrixSmall, ReferenceGlyphsAreHeldDotForDot) {
  const auto Glyphs = ReferenceGlyphs();
  // ASSERT stops here if a reference line was lost or added, before any glyph is compared.
  ASSERT_EQ(Glyphs.size(), 19u);
  for (const TReferenceGlyph& Glyph : Glyphs)
    EXPECT_EQ(TableGlyph(Glyph.Table, Glyph.Code), Glyph.Rows) << Glyph.Table << " code " << Glyph.Code;
}

TEST(MatrixSmall, Matrix5x8IsMatrix5x7OverADarkRowButForTheRedrawnGlyphs) {
  for (int Code = 32; Code <= 126; ++Code) {
    const int Glyph = Code - FirstCode;
    if (Redrawn5x8.count(Code)) {
      // A redrawn glyph is only required to light some dot in row 8; its upper rows are not
      // compared with Matrix5x7.
      EXPECT_GT(LitDots(Matrix5x8, Glyph, 8, 8), 0) << "code " << Code << " does not reach into row 8";
    } else {
      EXPECT_EQ(RowsOf(Matrix5x8, Glyph, 1, 7), RowsOf(Matrix5x7, Glyph)) << "code " << Code;
      // RowOf counts from 0, so 7 here is the eighth row, which must stay dark under an unchanged
      // glyph.
      EXPECT_EQ(RowOf(Matrix5x8, Glyph, 7), ".....") << "code " << Code;
    }
  }
}

TEST(MatrixSmall, Matrix5x8UnderscoreLiesInTheEighthRow) {
  // The underscore is one of the redrawn codes; this pins it to a full eighth row with nothing
  // above.
  EXPECT_EQ(RowsOf(Matrix5x8, '_' - FirstCode),
            (std::vector<std::string>{".....", ".....", ".....", ".....", ".....", ".....", ".....",
                                      "#####"}));
}

TEST(MatrixSmall, HitachiIsMatrix5x7ForAsciiButForYenAndArrow) {
  for (int Code = 32; Code <= 126; ++Code) {
    const int Glyph = Code - FirstCode;
    // Only 92 and 126 may differ from Matrix5x7; every other code from 32 to 126 must match it dot
    // for dot.
    if (HitachiOwnAscii.count(Code))
      EXPECT_NE(RowsOf(MatrixHitachi, Glyph), RowsOf(Matrix5x7, Glyph)) << "code " << Code;
    else
      EXPECT_EQ(RowsOf(MatrixHitachi, Glyph), RowsOf(Matrix5x7, Glyph)) << "code " << Code;
  }
}

TEST(MatrixSmall, HitachiBlankCodesAndFullBlock) {
  EXPECT_EQ(LitDots(MatrixHitachi, 128 - FirstCode), 0);
  EXPECT_EQ(LitDots(MatrixHitachi, 222 - FirstCode), 0);
  // 35 is every dot of a 5 x 7 cell, and 50 below is every dot of a 5 x 10 cell, so code 223 is a
  // full block in both tables.
  EXPECT_EQ(LitDots(MatrixHitachi, 223 - FirstCode), 35);
  EXPECT_EQ(LitDots(MatrixHitachi5x10, 222 - FirstCodeHitachi5x10), 0);
  EXPECT_EQ(LitDots(MatrixHitachi5x10, 223 - FirstCodeHitachi5x10), 50);
}

TEST(MatrixSmall, Hitachi5x10KeepsTheSevenRowGlyphsButForTheRedrawnCodes) {
  for (int Code = 194; Code <= 223; ++Code) {
    // Rows 1 to 7 of the ten-row glyph are compared with the whole seven-row MatrixHitachi glyph
    // for the same code.
    const auto Top = RowsOf(MatrixHitachi5x10, Code - FirstCodeHitachi5x10, 1, 7);
    const auto SevenRows = RowsOf(MatrixHitachi, Code - FirstCode);
    if (Redrawn5x10.count(Code))
      EXPECT_NE(Top, SevenRows) << "code " << Code << " is not drawn anew";
    else
      EXPECT_EQ(Top, SevenRows) << "code " << Code;
  }
}

TEST(MatrixSmall, Hitachi5x10LightsRowsEightToTenOnlyForTheListedCodes) {
  for (int Code = 194; Code <= 223; ++Code) {
    // Sums rows 8 to 10, the part a seven-row glyph does not have.
    const int Below = LitDots(MatrixHitachi5x10, Code - FirstCodeHitachi5x10, 8, 10);
    if (Below7Rows5x10.count(Code))
      EXPECT_GT(Below, 0) << "code " << Code;
    else
      EXPECT_EQ(Below, 0) << "code " << Code;
  }
}

TEST(MatrixSmall, Hitachi5x10SignsSitOneRowLower) {
  for (int Code : LoweredSigns5x10) {
    // Index 0 is the top row, which must be dark. Rows 2 to 8 must then equal the seven-row glyph,
    // so the whole sign is shifted down by one row.
    EXPECT_EQ(RowOf(MatrixHitachi5x10, Code - FirstCodeHitachi5x10, 0), ".....") << "code " << Code;
    EXPECT_EQ(RowsOf(MatrixHitachi5x10, Code - FirstCodeHitachi5x10, 2, 8),
              RowsOf(MatrixHitachi, Code - FirstCode))
        << "code " << Code;
  }
}

TEST(MatrixSmall, NoGlyphIsBlankButSpaceAnd128And222) {
  for (int Code = 32; Code <= 126; ++Code) {
    const bool Blank = BlankCodes.count(Code) > 0;
    // In 32 to 126 only the space is in BlankCodes, so every other printable glyph in both tables
    // must light at least one dot.
    EXPECT_EQ(LitDots(Matrix5x7, Code - FirstCode) == 0, Blank) << "Matrix5x7 code " << Code;
    EXPECT_EQ(LitDots(Matrix5x8, Code - FirstCode) == 0, Blank) << "Matrix5x8 code " << Code;
  }
  // This loop covers the whole Hitachi range, where 128 and 222 must also be blank but 223, the
  // full block, must not be.
  for (int Code = 32; Code <= 223; ++Code)
    EXPECT_EQ(LitDots(MatrixHitachi, Code - FirstCode) == 0, BlankCodes.count(Code) > 0)
        << "MatrixHitachi code " << Code;
  for (int Code = 194; Code <= 223; ++Code)
    EXPECT_EQ(LitDots(MatrixHitachi5x10, Code - FirstCodeHitachi5x10) == 0, BlankCodes.count(Code) > 0)
        << "MatrixHitachi5x10 code " << Code;
}

}  // namespace
