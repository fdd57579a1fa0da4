// The five-column ASCII fonts of the LCD label: Matrix5x7, and Matrix5x8, the same glyphs over an
// eighth row that only the descenders of g, j, q and y, the comma's tail, the underscore, the backslash
// and the bar reach into (p keeps its squeezed seven-row shape).
#include "controls/lcd/Matrix.h"
#include "controls/lcd/Matrix5x7Glyphs.h"

namespace Matrix {
namespace {

// The glyphs that Matrix5x8 draws anew so that they reach into its eighth row.
constexpr TGlyph Redrawn5x8[] = {
    // 44 ','
    {44, "....."
         "....."
         "....."
         "....."
         "....."
         ".##.."
         "..#.."
         ".#..."},
    // 92 backslash
    {92, "....."
         "#...."
         ".#..."
         ".#..."
         "..#.."
         "...#."
         "...#."
         "....#"},
    // 95 '_'
    {95, "....."
         "....."
         "....."
         "....."
         "....."
         "....."
         "....."
         "#####"},
    // 103 'g'
    {103, "....."
          "....."
          ".####"
          "#...#"
          "#...#"
          ".####"
          "....#"
          ".###."},
    // 106 'j'
    {106, "...#."
          "....."
          "..##."
          "...#."
          "...#."
          "...#."
          "#..#."
          ".##.."},
    // 113 'q'
    {113, "....."
          "....."
          ".##.#"
          "#..##"
          "#...#"
          ".####"
          "....#"
          "....#"},
    // 121 'y'
    {121, "....."
          "....."
          "#...#"
          "#...#"
          "#...#"
          ".####"
          "....#"
          ".###."},
    // 124 '|'
    {124, "..#.."
          "..#.."
          "..#.."
          "..#.."
          "..#.."
          "..#.."
          "..#.."
          "..#.."},
};

}  // namespace

constexpr TMatrix5x7 Matrix5x7 = DotTable<5, 7, 95>(Patterns5x7);
constexpr TMatrix5x8 Matrix5x8 = Redrawn(Extended<8, 95>(Matrix5x7), FirstCode, Redrawn5x8);

}  // namespace Matrix
