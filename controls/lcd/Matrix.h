#pragma once
// The dot-matrix fonts of the LCD label: one constant table per matrix. A table holds its glyphs one
// after the other, each as its rows from top to bottom and each row as its dots from left to right, one
// byte per dot: 1 lit, 0 dark. The glyph of character code k is at index k - 32 (k - 194 in the
// ten-row table, which starts at code 194).
#include <array>
#include <cstddef>
#include <cstdint>

namespace Matrix {

template <int Columns, int Rows, int Glyphs>
struct TDotTable {
  static constexpr int ColumnCount = Columns;
  static constexpr int RowCount = Rows;
  static constexpr int GlyphCount = Glyphs;
  static constexpr int BytesPerGlyph = Columns * Rows;

  std::array<uint8_t, static_cast<size_t>(Glyphs) * Rows * Columns> Dots{};

  constexpr uint8_t Dot(int Glyph, int Row, int Column) const {
    return Dots[static_cast<size_t>(Glyph) * BytesPerGlyph + Row * Columns + Column];
  }
};

// Glyph patterns as the tables are written: one string per glyph, Rows * Columns characters, '#' for
// a lit dot and '.' for a dark one (in the sources, each row on a line of its own). A pattern of the
// wrong length or with another character, and a missing glyph, fail to compile.
// (The work is done by a constexpr function, so that a consteval function can also run it on
// patterns of its own, which a nested consteval call may not take.)
template <int Columns, int Rows, int Glyphs>
constexpr TDotTable<Columns, Rows, Glyphs> TableOfPatterns(const char* const (&Patterns)[Glyphs]) {
  TDotTable<Columns, Rows, Glyphs> Table;
  for (int Glyph = 0; Glyph < Glyphs; ++Glyph) {
    const char* Pattern = Patterns[Glyph];
    if (Pattern == nullptr) throw "a glyph is missing";
    int Length = 0;
    for (; Pattern[Length] != '\0'; ++Length) {
      if (Length >= Columns * Rows) throw "a glyph pattern is too long";
      if (Pattern[Length] != '#' && Pattern[Length] != '.') throw "a glyph pattern holds a stray character";
      Table.Dots[static_cast<size_t>(Glyph) * Columns * Rows + Length] = Pattern[Length] == '#' ? 1 : 0;
    }
    if (Length != Columns * Rows) throw "a glyph pattern is too short";
  }
  return Table;
}
template <int Columns, int Rows, int Glyphs>
consteval TDotTable<Columns, Rows, Glyphs> DotTable(const char* const (&Patterns)[Glyphs]) {
  return TableOfPatterns<Columns, Rows, Glyphs>(Patterns);
}

inline constexpr int FirstCode = 32;           // code of glyph index 0 in all tables but the last
inline constexpr int FirstCodeHitachi5x10 = 194;  // code of the ten-row table's first glyph

// A glyph drawn anew in a table derived from another one: its character code and its pattern.
struct TGlyph {
  int Code;
  const char* Pattern;
};

// Glyphs FirstGlyph onwards of Source, each with dark rows added below its own; glyphs past the end of
// Source stay blank.
template <int Rows, int Glyphs, int Columns, int SourceRows, int SourceGlyphs>
consteval TDotTable<Columns, Rows, Glyphs> Extended(
    const TDotTable<Columns, SourceRows, SourceGlyphs>& Source, int FirstGlyph = 0) {
  static_assert(Rows >= SourceRows, "a table cannot lose rows");
  TDotTable<Columns, Rows, Glyphs> Table;
  for (int Glyph = 0; Glyph < Glyphs && FirstGlyph + Glyph < SourceGlyphs; ++Glyph)
    for (int Row = 0; Row < SourceRows; ++Row)
      for (int Column = 0; Column < Columns; ++Column)
        Table.Dots[static_cast<size_t>(Glyph) * Columns * Rows + Row * Columns + Column] =
            Source.Dot(FirstGlyph + Glyph, Row, Column);
  return Table;
}

// The glyphs of First followed by those of Second.
template <int Columns, int Rows, int FirstGlyphs, int SecondGlyphs>
consteval TDotTable<Columns, Rows, FirstGlyphs + SecondGlyphs> Joined(
    const TDotTable<Columns, Rows, FirstGlyphs>& First,
    const TDotTable<Columns, Rows, SecondGlyphs>& Second) {
  TDotTable<Columns, Rows, FirstGlyphs + SecondGlyphs> Table;
  for (size_t Dot = 0; Dot < First.Dots.size(); ++Dot) Table.Dots[Dot] = First.Dots[Dot];
  for (size_t Dot = 0; Dot < Second.Dots.size(); ++Dot)
    Table.Dots[First.Dots.size() + Dot] = Second.Dots[Dot];
  return Table;
}

// Table with the given glyphs drawn anew; TableFirstCode is the code of the table's glyph index 0.
template <int Columns, int Rows, int Glyphs, int Count>
consteval TDotTable<Columns, Rows, Glyphs> Redrawn(TDotTable<Columns, Rows, Glyphs> Table, int TableFirstCode,
                                                   const TGlyph (&NewGlyphs)[Count]) {
  const char* Patterns[Count];
  for (int New = 0; New < Count; ++New) Patterns[New] = NewGlyphs[New].Pattern;
  const auto Drawn = TableOfPatterns<Columns, Rows, Count>(Patterns);
  for (int New = 0; New < Count; ++New) {
    const int Glyph = NewGlyphs[New].Code - TableFirstCode;
    if (Glyph < 0 || Glyph >= Glyphs) throw "a redrawn glyph lies outside the table";
    for (int Dot = 0; Dot < Columns * Rows; ++Dot)
      Table.Dots[static_cast<size_t>(Glyph) * Columns * Rows + Dot] =
          Drawn.Dots[static_cast<size_t>(New) * Columns * Rows + Dot];
  }
  return Table;
}

using TMatrix5x7 = TDotTable<5, 7, 95>;
using TMatrix5x8 = TDotTable<5, 8, 95>;
using TMatrix7x9 = TDotTable<7, 9, 95>;
using TMatrix9x12 = TDotTable<9, 12, 95>;
using TMatrixHitachi = TDotTable<5, 7, 192>;
using TMatrixHitachi5x10 = TDotTable<5, 10, 30>;

extern const TMatrix5x7 Matrix5x7;                  // codes 32..126
extern const TMatrix5x8 Matrix5x8;                  // codes 32..126, descenders in the eighth row
extern const TMatrix7x9 Matrix7x9;                  // codes 32..126
extern const TMatrix9x12 Matrix9x12;                // codes 32..126
extern const TMatrixHitachi MatrixHitachi;          // codes 32..223, the character-LCD set
extern const TMatrixHitachi5x10 MatrixHitachi5x10;  // codes 194..223 with ten rows

}  // namespace Matrix
