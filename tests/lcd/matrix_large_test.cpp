// The large fonts, Matrix7x9 and Matrix9x12. Each rule on what they hold is checked over every glyph:
// the glyphs written out in the fonts' reference rows, the dots only 0 or 1, no blank glyph but the
// space, the slashed zero, one baseline and x-height per font, and the twelfth row of Matrix9x12 lit
// only by the glyphs that reach below the baseline.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/lcd/Matrix.h"

namespace {

using namespace Matrix;

constexpr int GlyphCount = 95;  // codes 32 to 126
constexpr int SpaceCode = 32;

// A glyph's rows from top to bottom as the reference writes them: '#' lit, '.' dark.
template <typename Table>
std::vector<std::string> RowsOf(const Table& Font, int Code) {
  std::vector<std::string> Rows;
  for (int Row = 0; Row < Table::RowCount; ++Row) {
    std::string Text;
    for (int Column = 0; Column < Table::ColumnCount; ++Column)
      Text += Font.Dot(Code - FirstCode, Row, Column) == 1 ? '#' : '.';
    Rows.push_back(Text);
  }
  return Rows;
}

std::string Shown(int Code) { return std::to_string(Code) + " '" + static_cast<char>(Code) + "'"; }

std::vector<std::string> Fields(const std::string& Line) {
  std::vector<std::string> Parts;
  std::istringstream Stream(Line);
  for (std::string Part; std::getline(Stream, Part, '|');) {
    const auto First = Part.find_first_not_of(' ');
    const auto Last = Part.find_last_not_of(' ');
    Parts.push_back(First == std::string::npos ? std::string() : Part.substr(First, Last - First + 1));
  }
  return Parts;
}

// "| character | code | index | row 1 | ... | row 9 |"
constexpr const char* Reference7x9[] = {
    "| space | 32 | 0 | ....... | ....... | ....... | ....... | ....... | ....... | ....... | ....... | ....... |",
    "| minus | 45 | 13 | ....... | ....... | ....... | ....... | ####### | ....... | ....... | ....... | ....... |",
    "| full stop | 46 | 14 | ....... | ....... | ....... | ....... | ....... | ....... | ..###.. | ..###.. | ..###.. |",
    "| 0 | 48 | 16 | ..###.. | .#...#. | #....## | #...#.# | #..#..# | #.#...# | ##....# | .#...#. | ..###.. |",
    "| 1 | 49 | 17 | ...#... | ..##... | ...#... | ...#... | ...#... | ...#... | ...#... | ...#... | ..###.. |",
    "| 2 | 50 | 18 | ..###.. | .#...#. | #.....# | ......# | .....#. | ..###.. | .#..... | #...... | ####### |",
    "| 3 | 51 | 19 | ####### | .....#. | ....#.. | ..###.. | .....#. | ......# | #.....# | .#...#. | ..###.. |",
    "| 4 | 52 | 20 | .....#. | ....##. | ...#.#. | ..#..#. | .#...#. | ####### | .....#. | .....#. | .....#. |",
    "| 5 | 53 | 21 | ####### | #...... | #...... | #####.. | .....#. | ......# | ......# | #....#. | .####.. |",
    "| 6 | 54 | 22 | ..####. | .#..... | #...... | #...... | ######. | #.....# | #.....# | #.....# | .#####. |",
    "| 7 | 55 | 23 | ####### | ......# | .....#. | ....#.. | ...#... | ..#.... | ..#.... | ..#.... | ..#.... |",
    "| 8 | 56 | 24 | .#####. | #.....# | #.....# | #.....# | .#####. | #.....# | #.....# | #.....# | .#####. |",
    "| 9 | 57 | 25 | .#####. | #.....# | #.....# | #.....# | .###### | ......# | ......# | .....#. | .####.. |",
};

// "| character | code | index | row 1 | ... | row 12 |"
constexpr const char* Reference9x12[] = {
    "| space | 32 | 0 | ......... | ......... | ......... | ......... | ......... | ......... | ......... | ......... | ......... | ......... | ......... | ......... |",
    "| minus | 45 | 13 | ......... | ......... | ......... | ......... | ......... | .#######. | ......... | ......... | ......... | ......... | ......... | ......... |",
    "| full stop | 46 | 14 | ......... | ......... | ......... | ......... | ......... | ......... | ......... | ......... | ...###... | ...###... | ...###... | ......... |",
    "| 0 | 48 | 16 | ..#####.. | .#.....#. | #......## | #.....#.# | #....#..# | #...#...# | #..#....# | #.#.....# | ##......# | .#.....#. | ..#####.. | ......... |",
    "| 1 | 49 | 17 | ....#.... | ...##.... | ....#.... | ....#.... | ....#.... | ....#.... | ....#.... | ....#.... | ....#.... | ....#.... | ...###... | ......... |",
    "| 2 | 50 | 18 | ..#####.. | .#.....#. | .#.....#. | .#.....#. | ......#.. | .....#... | ....#.... | ...#..... | ..#...... | .#....... | ######### | ......... |",
    "| 3 | 51 | 19 | ..#####.. | .#.....#. | #.......# | ........# | .......#. | ..#####.. | .......#. | ........# | #.......# | .#.....#. | ..#####.. | ......... |",
    "| 4 | 52 | 20 | ......#.. | .....##.. | ....#.#.. | ...#..#.. | ..#...#.. | .#....#.. | #.....#.. | ########. | ......#.. | ......#.. | .....###. | ......... |",
    "| 5 | 53 | 21 | .######## | .#....... | .#....... | #........ | #.#####.. | ##.....#. | ........# | ........# | #.......# | .#.....#. | ..#####.. | ......... |",
    "| 6 | 54 | 22 | ...####.. | ..#....#. | .#....... | .#....... | #.#####.. | ##.....#. | #.......# | #.......# | #.......# | .#.....#. | ..#####.. | ......... |",
    "| 7 | 55 | 23 | ######### | #.......# | .......#. | ......#.. | .....#... | ....#.... | ...#..... | ...#..... | ...#..... | ...#..... | ..###.... | ......... |",
    "| 8 | 56 | 24 | ..#####.. | .#.....#. | #.......# | #.......# | .#.....#. | ..#####.. | .#.....#. | #.......# | #.......# | .#.....#. | ..#####.. | ......... |",
    "| 9 | 57 | 25 | ..#####.. | .#.....#. | #.......# | #.......# | #.......# | .#.....## | ..#####.# | .......#. | .......#. | ......#.. | .#####... | ......... |",
};

template <typename Table, size_t Lines>
void ExpectReferenceGlyphs(const Table& Font, const char* const (&Reference)[Lines]) {
  for (const char* Line : Reference) {
    const auto Parts = Fields(Line);  // Parts[0] is the empty text before the first bar
    ASSERT_EQ(Parts.size(), 4u + Table::RowCount) << Line;
    const int Code = std::stoi(Parts[2]);
    ASSERT_EQ(std::stoi(Parts[3]), Code - FirstCode) << Line;
    const std::vector<std::string> Expected(Parts.begin() + 4, Parts.end());
    EXPECT_EQ(RowsOf(Font, Code), Expected) << Parts[1];
  }
}

TEST(MatrixLarge, ReferenceGlyphsAreHeldDotForDot) {
  ExpectReferenceGlyphs(Matrix7x9, Reference7x9);
  ExpectReferenceGlyphs(Matrix9x12, Reference9x12);
}

template <typename Table>
void ExpectOnlyZeroesAndOnes(const Table& Font) {
  int Others = 0;
  for (uint8_t Dot : Font.Dots) Others += Dot > 1;
  EXPECT_EQ(Others, 0);
  EXPECT_EQ(Table::GlyphCount, GlyphCount);
}

TEST(MatrixLarge, TablesHoldOnlyZeroesAndOnes) {
  ExpectOnlyZeroesAndOnes(Matrix7x9);
  ExpectOnlyZeroesAndOnes(Matrix9x12);
}

template <typename Table>
void ExpectEveryGlyphButTheSpaceLit(const Table& Font) {
  for (int Code = FirstCode; Code < FirstCode + GlyphCount; ++Code) {
    int Lit = 0;
    for (const std::string& Row : RowsOf(Font, Code))
      for (char Dot : Row) Lit += Dot == '#';
    if (Code == SpaceCode)
      EXPECT_EQ(Lit, 0) << "the space";
    else
      EXPECT_GT(Lit, 0) << Shown(Code) << " is blank";
  }
}

// The ampersand of Matrix9x12 is checked here like every other glyph: it is ours to draw, not blank.
TEST(MatrixLarge, NoGlyphButTheSpaceIsBlank) {
  ExpectEveryGlyphButTheSpaceLit(Matrix7x9);
  ExpectEveryGlyphButTheSpaceLit(Matrix9x12);
}

// Two codes with the same dots would be indistinguishable on the display (I, l, 1 and | in particular).
template <typename Table>
void ExpectGlyphsDistinct(const Table& Font) {
  std::vector<std::vector<std::string>> Glyphs;
  for (int Code = FirstCode; Code < FirstCode + GlyphCount; ++Code) Glyphs.push_back(RowsOf(Font, Code));
  for (int Glyph = 0; Glyph < GlyphCount; ++Glyph)
    for (int Other = Glyph + 1; Other < GlyphCount; ++Other)
      EXPECT_NE(Glyphs[Glyph], Glyphs[Other]) << Shown(FirstCode + Glyph) << " and " << Shown(FirstCode + Other);
}

TEST(MatrixLarge, EveryGlyphDiffersFromEveryOther) {
  ExpectGlyphsDistinct(Matrix7x9);
  ExpectGlyphsDistinct(Matrix9x12);
}

// The zero's diagonal: between the ring's left and right sides, each row in the middle of the zero
// holds one dot of the stroke, and the stroke climbs from the lower left to the upper right. Where it
// meets the ring it merges into the sides, so only the rows where it stands free are counted. The letter
// O has no such dots, so the two stay apart.
template <typename Table>
std::vector<int> DotsInsideRing(const Table& Font, int Code) {
  std::vector<int> Columns;  // column of the dot inside the ring in each row, -1 where there is none
  for (const std::string& Row : RowsOf(Font, Code)) {
    int Inside = -1;
    const auto Left = Row.find('#');
    if (Left != std::string::npos) {
      auto LeftSide = Left;  // last dot of the run on the left
      while (LeftSide + 1 < Row.size() && Row[LeftSide + 1] == '#') ++LeftSide;
      auto RightSide = Row.rfind('#');  // first dot of the run on the right
      while (RightSide > LeftSide && Row[RightSide - 1] == '#') --RightSide;
      for (auto Column = LeftSide + 1; Column < RightSide; ++Column)
        if (Row[Column] == '#') {
          EXPECT_EQ(Inside, -1) << Shown(Code) << ": two dots inside the ring in row " << Row;
          Inside = static_cast<int>(Column);
        }
    }
    Columns.push_back(Inside);
  }
  return Columns;
}

template <typename Table>
void ExpectSlashedZero(const Table& Font) {
  const std::vector<int> Stroke = DotsInsideRing(Font, '0');
  std::vector<int> StrokeRows;
  for (int Row = 0; Row < Table::RowCount; ++Row)
    if (Stroke[Row] >= 0) StrokeRows.push_back(Row);
  ASSERT_GE(StrokeRows.size(), 3u) << "the zero has no diagonal stroke";
  for (size_t Step = 1; Step < StrokeRows.size(); ++Step) {
    const int Row = StrokeRows[Step];
    EXPECT_EQ(Row, StrokeRows[Step - 1] + 1) << "the stroke is broken above row " << Row + 1;
    EXPECT_EQ(Stroke[Row], Stroke[Row - 1] - 1) << "the stroke does not climb to the right in row " << Row + 1;
  }
  for (int Column : DotsInsideRing(Font, 'O')) EXPECT_EQ(Column, -1) << "the letter O is slashed";
}

TEST(MatrixLarge, ZeroCarriesADiagonalStroke) {
  ExpectSlashedZero(Matrix7x9);
  ExpectSlashedZero(Matrix9x12);
}

// First and last lit rows (counted from 1) of a glyph.
template <typename Table>
std::pair<int, int> LitRows(const Table& Font, int Code) {
  const std::vector<std::string> Rows = RowsOf(Font, Code);
  int First = 0, Last = 0;
  for (int Row = 1; Row <= Table::RowCount; ++Row)
    if (Rows[Row - 1].find('#') != std::string::npos) {
      if (First == 0) First = Row;
      Last = Row;
    }
  return {First, Last};
}

// Characters that share their top and bottom rows: capitals, ascenders and small letters each line up.
struct TRowSpan {
  std::string Characters;
  int First, Last;
};

template <typename Table>
void ExpectRowSpans(const Table& Font, const std::vector<TRowSpan>& Spans) {
  std::set<char> Letters;
  for (const TRowSpan& Span : Spans)
    for (char Character : Span.Characters) {
      Letters.insert(Character);
      EXPECT_EQ(LitRows(Font, Character), std::make_pair(Span.First, Span.Last)) << Shown(Character);
    }
  for (char Letter = 'A'; Letter <= 'Z'; ++Letter) EXPECT_EQ(Letters.count(Letter), 1u) << Letter;
  for (char Letter = 'a'; Letter <= 'z'; ++Letter) EXPECT_EQ(Letters.count(Letter), 1u) << Letter;
}

// Nine rows and no room below the baseline (row 9): the descenders of g, j, p, q and y end on it.
TEST(MatrixLarge, Matrix7x9LettersShareBaselineAndHeights) {
  ExpectRowSpans(Matrix7x9, {
                                {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1, 9},
                                {"bdfhkl", 1, 9},
                                {"acegmnopqrsuvwxyz", 4, 9},
                                {"ijt", 2, 9},
                            });
}

// Baseline on row 11; the descenders reach one row further.
TEST(MatrixLarge, Matrix9x12LettersShareBaselineAndHeights) {
  ExpectRowSpans(Matrix9x12, {
                                 {"ABCDEFGHIKLMNOPRSTUVWXYZ0123456789", 1, 11},
                                 {"JQ", 1, 12},
                                 {"bdfhkl", 1, 11},
                                 {"acemnorsuvwxz", 5, 11},
                                 {"gpqy", 5, 12},
                                 {"t", 2, 11},
                                 {"i", 3, 11},
                                 {"j", 3, 12},
                             });
}

TEST(MatrixLarge, Matrix9x12TwelfthRowLitOnlyBelowTheBaseline) {
  const std::string ReachingDown = "gjpqyJQ,?_()[]\\|";
  for (int Code = FirstCode; Code < FirstCode + GlyphCount; ++Code) {
    const bool Lit = RowsOf(Matrix9x12, Code)[11].find('#') != std::string::npos;
    EXPECT_EQ(Lit, ReachingDown.find(static_cast<char>(Code)) != std::string::npos) << Shown(Code);
  }
}

}  // namespace
