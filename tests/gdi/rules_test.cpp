// The GDI drawing rules, each shown on a small bitmap as the exact picture it must give.
#include <gtest/gtest.h>

#include <functional>

#include "RasterTesting.h"
#include "platform/gdi/Graphics.h"

namespace gdi {
namespace {

using testing::Picture;
using testing::Reset;

// One rule: the size of the bitmap Draw runs on, and the rows Picture must return for it, one
// string per row with the top row first. The Rule sentence is also what a failure prints.
struct TRuleCase {
  const char* Rule;
  int32_t Width, Height;
  std::function<void(TCanvas&)> Draw;
  std::vector<std::string> Expected;
};

// gtest calls PrintTo to show a parameter; without it a TRuleCase holding a std::function would be
// printed as raw bytes, so only the rule's sentence is shown.
void PrintTo(const TRuleCase& Case, std::ostream* Out) { *Out << Case.Rule; }

class Rule : public ::testing::TestWithParam<TRuleCase> {};

// Each parameter gets its own bitmap through Reset, so no pen, brush or pixel from one case leaks
// into the next.
TEST_P(Rule, GivesItsPicture) {
  const TRuleCase& Case = GetParam();
  TBitmap Bitmap;
  Reset(Bitmap, Case.Width, Case.Height);
  Case.Draw(Bitmap.Canvas());
  EXPECT_EQ(Picture(Bitmap), Case.Expected) << Case.Rule;
}

// Sets pen width and brush colour only; the pen keeps its colour, which the pictures show as '#',
// and the brush appears as 'r' when red.
void Solid(TCanvas& C, int32_t PenWidth, TColor Brush = clRed) {
  C.Pen().SetWidth(PenWidth);
  C.Brush().SetColor(Brush);
}

// Right and bottom are exclusive, as in GDI: Rectangle(0,0,10,10) frames columns and rows 0 to 9,
// so column 10 and row 10 of the 11 x 11 bitmap stay '.'. Likewise (4,3,0,0) is drawn as
// (0,0,4,3), a 4 x 3 frame.
const TRuleCase RuleCases[] = {
    {"Rectangle(0,0,10,10) covers columns and rows 0-9 only", 11, 11,
     [](TCanvas& C) { Solid(C, 1); C.Rectangle(0, 0, 10, 10); },
     {"##########.", "#rrrrrrrr#.", "#rrrrrrrr#.", "#rrrrrrrr#.", "#rrrrrrrr#.", "#rrrrrrrr#.",
      "#rrrrrrrr#.", "#rrrrrrrr#.", "#rrrrrrrr#.", "##########.", "..........."}},
    {"an inverted rectangle is normalised", 5, 4,
     [](TCanvas& C) { Solid(C, 1); C.Rectangle(4, 3, 0, 0); },
     {"####.", "#rr#.", "####.", "....."}},
    {"a one-pixel rectangle with a one-pixel pen draws nothing", 3, 3,
     [](TCanvas& C) { Solid(C, 1); C.Rectangle(1, 1, 2, 2); }, {"...", "...", "..."}},
    {"a clear pen draws no frame; the fill stops where a frame would be", 5, 5,
     [](TCanvas& C) { Solid(C, 1); C.Pen().SetStyle(psClear); C.Rectangle(0, 0, 5, 5); },
     {"rrrr.", "rrrr.", "rrrr.", "rrrr.", "....."}},
    {"a clear brush fills nothing", 5, 4,
     [](TCanvas& C) { Solid(C, 1); C.Brush().SetStyle(bsClear); C.Rectangle(0, 0, 5, 4); },
     {"#####", "#...#", "#...#", "#####"}},
    {"FillRect excludes right and bottom and ignores the pen", 5, 4,
     [](TCanvas& C) { C.Brush().SetColor(clRed); C.FillRect(Rect(1, 1, 4, 3)); },
     {".....", ".rrr.", ".rrr.", "....."}},
    {"FillRect of an inverted rectangle starts after the excluded edge", 5, 4,
     [](TCanvas& C) { C.Brush().SetColor(clRed); C.FillRect(Rect(4, 3, 1, 1)); },
     {".....", ".....", "..rrr", "..rrr"}},
    {"LineTo from (0,0) to (5,0) paints x = 0-4", 7, 1,
     [](TCanvas& C) { C.MoveTo(0, 0); C.LineTo(5, 0); }, {"#####.."}},
    {"a line halfway between two pixels takes the upper one", 9, 2,
     [](TCanvas& C) { C.MoveTo(0, 0); C.LineTo(8, 1); }, {"#####....", ".....###."}},
    {"a one-pixel polyline leaves its last point unpainted", 6, 4,
     [](TCanvas& C) {
       // Three points make two segments: (0,0) to (4,0) paints row 0 up to column 4, and (4,0) to
       // (4,3) paints rows 0 to 2, leaving (4,3) white.
       const TPoint P[] = {{0, 0}, {4, 0}, {4, 3}};
       C.Polyline(P);
     },
     {"#####.", "....#.", "....#.", "......"}},
    {"a width-2 line is centred on the path and reaches past its end", 8, 4,
     [](TCanvas& C) { C.Pen().SetWidth(2); C.MoveTo(2, 2); C.LineTo(5, 2); },
     {"........", ".#####..", ".#####..", "........"}},
    {"a width-3 line is centred on the path with round ends", 9, 5,
     [](TCanvas& C) { C.Pen().SetWidth(3); C.MoveTo(2, 2); C.LineTo(6, 2); },
     {".........", "..#####..", ".#######.", "..#####..", "........."}},
    {"small ellipses: 2x2 is a square, 3x3 a diamond, 4x4 and 5x5 round", 19, 5,
     [](TCanvas& C) {
       // The four boxes cover columns 0 to 1, 3 to 5, 7 to 10 and 12 to 16, with one blank column
       // between them, so columns 17 and 18 stay blank.
       Solid(C, 1);
       C.Ellipse(0, 0, 2, 2);
       C.Ellipse(3, 0, 6, 3);
       C.Ellipse(7, 0, 11, 4);
       C.Ellipse(12, 0, 17, 5);
     },
     {"##..#...##...###...", "##.#r#.#rr#.#rrr#..", "....#..#rr#.#rrr#..",
      "........##..#rrr#..", ".............###..."}},
    {"Pie from east to north fills the upper right quarter", 9, 9,
     [](TCanvas& C) { Solid(C, 1); C.Pie(0, 0, 9, 9, 9, 4, 4, 0); },
     {".....#...", ".....###.", "....#rr#.", "....#rrr#", "....#####", ".........",
      ".........", ".........", "........."}},
    {"Pie from north to east takes the other three quarters", 9, 9,
     [](TCanvas& C) { Solid(C, 1); C.Pie(0, 0, 9, 9, 4, 0, 9, 4); },
     {"...##....", ".##r#....", ".#rr#....", "#rrr#....", "#rrr#####", "#rrrrrrr#",
      ".#rrrrr#.", ".##rrr##.", "...###..."}},
    {"Arc with coinciding rays is the whole ellipse", 9, 9,
     [](TCanvas& C) { C.Arc(0, 0, 9, 9, 9, 4, 9, 4); },
     {"...###...", ".##...##.", ".#.....#.", "#.......#", "#.......#", "#.......#",
      ".#.....#.", ".##...##.", "...###..."}},
};

// ValuesIn makes one test per element of RuleCases; gtest names each one by its index, and PrintTo
// adds the rule text to the report.
INSTANTIATE_TEST_SUITE_P(Gdi, Rule, ::testing::ValuesIn(RuleCases));

// The rays run from the centre (10,10) through the middles of the sides, so each pie is exactly
// one quarter; the test shows which quarter each ray order selects.
TEST(Rules, PieQuadrantsLieCounterClockwiseFromTheFirstRay) {
  // Rays through the middles of the sides; each quarter must hold the brush and no other may.
  struct TQuarter {
    TPoint From, To;
    int QX, QY;  // which quarter: 1 = right / lower half
  };
  // The first entry goes from east (20,10) to north (10,0), counter-clockwise on screen, and must
  // fill the upper right quarter, QX 1 and QY 0.
  const TQuarter Quarters[] = {{{20, 10}, {10, 0}, 1, 0},
                               {{10, 0}, {0, 10}, 0, 0},
                               {{0, 10}, {10, 20}, 0, 1},
                               {{10, 20}, {20, 10}, 1, 1}};
  for (const TQuarter& Q : Quarters) {
    TBitmap Bitmap;
    Reset(Bitmap, 21, 21);
    TCanvas& C = Bitmap.Canvas();
    C.Brush().SetColor(clRed);
    C.Pie(0, 0, 21, 21, Q.From.X, Q.From.Y, Q.To.X, Q.To.Y);
    // Each sample lies at 5 or 15, about 7 pixels diagonally from the centre at 10. That is inside
    // the 10.5 radius and away from both rays and the outline.
    for (int QY = 0; QY < 2; ++QY)
      for (int QX = 0; QX < 2; ++QX) {
        // A pixel well inside each quarter.
        const TColor Inside = C.Pixels(QX ? 15 : 5, QY ? 15 : 5);
        // The check runs both ways: the chosen quarter must be red, and each of the other three
        // must not be.
        EXPECT_EQ(Inside == clRed, QX == Q.QX && QY == Q.QY)
            << "pie from (" << Q.From.X << "," << Q.From.Y << ") quarter " << QX << "," << QY;
      }
  }
}

// Whatever the rays pass through: between pixels, through one, or along an axis of a box with even
// sides, where two pixels lie on the ray.
TEST(Rules, ArcWithCoincidingRaysEqualsTheEllipseOutline) {
  // The sizes are odd and even. The rays pass through a third of the top edge, just above or below
  // the middle column, or just left or right of the middle row; with an even Size these run along
  // an axis.
  for (int Size : {5, 8, 13, 20})
    for (const TPoint Ray : {Point(Size / 3, 0), Point(Size / 2, -1), Point(Size / 2, Size + 1),
                             Point(-1, Size / 2), Point(Size + 1, Size / 2)}) {
      TBitmap A, E;
      Reset(A, Size, Size);
      Reset(E, Size, Size);
      A.Canvas().Arc(0, 0, Size, Size, Ray.X, Ray.Y, Ray.X, Ray.Y);
      E.Canvas().Brush().SetStyle(bsClear);
      E.Canvas().Ellipse(0, 0, Size, Size);
      EXPECT_EQ(Picture(A), Picture(E)) << Size << " through " << Ray.X << "," << Ray.Y;
    }
}

// The brush is set to clBtnFace before the scheme exists. The two fills then differ only in the
// scheme in place when each is drawn, which shows the colour is looked up at FillRect time.
TEST(Rules, SystemColoursAreResolvedWhenDrawing) {
  TBitmap Bitmap;
  Reset(Bitmap, 2, 1);
  TCanvas& C = Bitmap.Canvas();
  C.Brush().SetColor(clBtnFace);
  TSystemColors Scheme = DefaultSystemColors();
  Scheme[clBtnFace & 0xFF] = 0x123456;
  C.SetSystemColors(&Scheme);
  C.FillRect(Rect(0, 0, 1, 1));
  C.SetSystemColors(nullptr);
  C.FillRect(Rect(1, 0, 2, 1));
  EXPECT_EQ(C.Pixels(0, 0), 0x123456u);
  EXPECT_EQ(C.Pixels(1, 0), DefaultSystemColors()[clBtnFace & 0xFF]);
}

// Each call must fire OnChange exactly once, whatever number of pixels or segments it writes,
// including BitBlt with the canvas as its own source.
TEST(Rules, EveryOperationReportsOneChange) {
  TBitmap Bitmap;
  Reset(Bitmap, 10, 10);
  TCanvas& C = Bitmap.Canvas();
  int Changes = 0;
  C.OnChange = [&] { ++Changes; };
  const TPoint P[] = {{0, 0}, {3, 3}};
  const std::function<void()> Operations[] = {
      [&] { C.FillRect(Rect(0, 0, 2, 2)); },     [&] { C.LineTo(4, 4); },
      [&] { C.Polyline(P); },                    [&] { C.Rectangle(0, 0, 4, 4); },
      [&] { C.Ellipse(0, 0, 4, 4); },            [&] { C.Pie(0, 0, 9, 9, 9, 4, 4, 0); },
      [&] { C.Arc(0, 0, 9, 9, 9, 4, 4, 0); },    [&] { C.SetPixel(1, 1, clRed); },
      [&] { BitBlt(C, 0, 0, 2, 2, C, 5, 5); },
  };
  for (const auto& Operation : Operations) {
    // Reset before each operation so that one call's count cannot be credited to another.
    Changes = 0;
    Operation();
    EXPECT_EQ(Changes, 1);
  }
}

// The sizes grow, shrink and return to 6 x 2. After each change every pixel must read white,
// although the step before filled the whole bitmap red.
TEST(Bitmap, ASizeChangeLeavesNoStalePixels) {
  TBitmap Bitmap;
  Reset(Bitmap, 4, 3);
  Bitmap.Canvas().Brush().SetColor(clRed);
  Bitmap.Canvas().FillRect(Rect(0, 0, 4, 3));
  for (const auto& [W, H] : {std::pair{4, 4}, {6, 2}, {3, 3}, {6, 2}}) {
    Bitmap.SetSize(W, H);
    ASSERT_EQ(Bitmap.Width(), W);
    for (int32_t Y = 0; Y < H; ++Y)
      for (int32_t X = 0; X < W; ++X) EXPECT_EQ(Bitmap.Canvas().Pixels(X, Y), clWhite);
    Bitmap.Canvas().FillRect(Rect(0, 0, W, H));
  }
  // A negative width leaves a bitmap with no columns. Reading (0,0) then returns 0xFFFFFFFF rather
  // than a pixel colour.
  Bitmap.SetSize(-3, 5);
  EXPECT_EQ(Bitmap.Width(), 0);
  EXPECT_EQ(Bitmap.Canvas().Pixels(0, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace gdi
