// Drawing across the edges of a bitmap, or far outside it, writes exactly the pixels that fall
// inside and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>

#include "RasterTesting.h"
#include "platform/gdi/Graphics.h"

namespace gdi {
namespace {

using testing::Picture;
using testing::Reset;

// A drawing given by its offset, so that the same shapes can be placed anywhere.
using TDrawing = std::function<void(TCanvas&, int32_t DX, int32_t DY)>;

struct TClipCase {
  const char* Name;
  TDrawing Draw;
};

const TClipCase ClipCases[] = {
    {"rectangle", [](TCanvas& C, int32_t X, int32_t Y) {
       C.Pen().SetWidth(2);
       C.Brush().SetColor(clRed);
       C.Rectangle(X + 2, Y + 3, X + 14, Y + 11);
     }},
    {"ellipse", [](TCanvas& C, int32_t X, int32_t Y) {
       C.Brush().SetColor(clRed);
       C.Ellipse(X + 1, Y + 2, X + 15, Y + 12);
     }},
    {"wide ellipse", [](TCanvas& C, int32_t X, int32_t Y) {
       C.Pen().SetWidth(3);
       C.Brush().SetColor(clRed);
       C.Ellipse(X + 2, Y + 2, X + 14, Y + 12);
     }},
    {"pie", [](TCanvas& C, int32_t X, int32_t Y) {
       C.Pen().SetWidth(2);
       C.Brush().SetColor(clYellow);
       C.Pie(X + 1, Y + 1, X + 15, Y + 13, X + 15, Y + 7, X + 1, Y + 1);
     }},
    {"arc", [](TCanvas& C, int32_t X, int32_t Y) {
       C.Arc(X + 1, Y + 1, X + 15, Y + 13, X + 8, Y + 13, X + 15, Y + 1);
     }},
    {"lines", [](TCanvas& C, int32_t X, int32_t Y) {
       C.MoveTo(X + 0, Y + 1);
       C.LineTo(X + 15, Y + 12);
       C.Pen().SetWidth(3);
       C.MoveTo(X + 14, Y + 2);
       C.LineTo(X + 3, Y + 11);
     }},
    {"fill and pixel", [](TCanvas& C, int32_t X, int32_t Y) {
       C.Brush().SetColor(clRed);
       C.FillRect(Rect(X + 3, Y + 4, X + 12, Y + 9));
       C.SetPixel(X + 1, Y + 1, clBlack);
     }},
};

// The drawing on a 16 x 14 bitmap shifted by (DX, DY) must equal the same part of the drawing made on
// a large bitmap where nothing is cut.
TEST(Clipping, EveryEdgeCutsExactly) {
  const int32_t W = 16, H = 14, Margin = 20;
  for (const TClipCase& Case : ClipCases) {
    TBitmap Whole;
    Reset(Whole, W + 2 * Margin, H + 2 * Margin);
    Case.Draw(Whole.Canvas(), Margin, Margin);
    for (const auto& [DX, DY] : {std::pair{-7, 0}, {7, 0}, {0, -6}, {0, 6}, {-9, -8}, {9, 8}, {-15, 0},
                                {0, 13}, {-40, 0}}) {
      TBitmap Cut;
      Reset(Cut, W, H);
      Case.Draw(Cut.Canvas(), DX, DY);
      for (int32_t Y = 0; Y < H; ++Y)
        for (int32_t X = 0; X < W; ++X) {
          const TColor Reference = Whole.Canvas().Pixels(X - DX + Margin, Y - DY + Margin);
          ASSERT_EQ(Cut.Canvas().Pixels(X, Y), Reference == 0xFFFFFFFF ? clWhite : Reference)
              << Case.Name << " shifted by " << DX << "," << DY << " at " << X << "," << Y;
        }
    }
  }
}

// A bitmap tells the smallest rectangle around every pixel written since it forgot the last: each
// drawing, wherever it is cut, a block copy, a new size; nothing for a drawing wholly outside.
TEST(Clipping, TheBitmapTellsTheRectangleADrawingWrote) {
  const int32_t W = 16, H = 14;
  const TDibPixel Ground = 0x123456;  // a colour no drawing uses
  const auto Drawn = [&](const TDrawing& Draw, int32_t DX, int32_t DY) {
    TBitmap Bitmap;
    Bitmap.SetSize(W, H);
    std::fill_n(Bitmap.ScanLine(0), W * H, Ground);
    Bitmap.ForgetWritten();
    Draw(Bitmap.Canvas(), DX, DY);
    TRect Changed;
    for (int32_t Y = 0; Y < H; ++Y)
      for (int32_t X = 0; X < W; ++X)
        if (Bitmap.ScanLine(Y)[X] != Ground) Changed = Union(Changed, Rect(X, Y, X + 1, Y + 1));
    return std::pair(Bitmap.Written(), Changed);
  };
  for (const TClipCase& Case : ClipCases)
    for (const auto& [DX, DY] : {std::pair{0, 0}, {-7, 0}, {9, 8}, {0, 13}, {-40, 0}}) {
      const auto [Written, Changed] = Drawn(Case.Draw, DX, DY);
      EXPECT_EQ(Written, Changed) << Case.Name << " shifted by " << DX << "," << DY;
    }
  TBitmap Source;
  Reset(Source, 5, 4);
  const auto [Copied, Changed] = Drawn(
      [&](TCanvas& C, int32_t, int32_t) { BitBlt(C, 13, -1, 5, 4, Source.Canvas(), 0, 0); }, 0, 0);
  EXPECT_EQ(Copied, Rect(13, 0, 16, 3));
  EXPECT_EQ(Changed, Copied);
  TBitmap Resized;
  Resized.SetSize(3, 2);
  EXPECT_EQ(Resized.Written(), Rect(0, 0, 3, 2));
}

TEST(Clipping, HugeCoordinatesDrawWhatIsVisibleWithoutOverflow) {
  TBitmap Bitmap;
  Reset(Bitmap, 8, 6);
  TCanvas& C = Bitmap.Canvas();
  C.Brush().SetColor(clRed);
  C.FillRect(Rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN));  // inverted: everything but the far edges
  C.MoveTo(INT_MIN, 2);
  C.LineTo(INT_MAX, 2);  // a horizontal line through the whole bitmap
  C.Pen().SetWidth(3);
  C.MoveTo(INT_MIN, INT_MIN);
  C.LineTo(INT_MAX, INT_MIN);  // entirely above
  C.Pen().SetWidth(1);
  C.Rectangle(INT_MIN, 4, INT_MAX, INT_MAX);  // its top edge runs along row 4
  EXPECT_EQ(Picture(Bitmap), (std::vector<std::string>{"rrrrrrrr", "rrrrrrrr", "########",
                                                       "rrrrrrrr", "########", "rrrrrrrr"}));
  // Shapes far larger than any bitmap finish and stay inside the buffer.
  Reset(Bitmap, 8, 6);
  C.Pen().SetWidth(2);
  C.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  C.Pie(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0, INT_MIN, 0);
  C.Arc(-100000, -3, 100000, 100000, 0, INT_MIN, 0, INT_MAX);
  C.Ellipse(-5, -5, 5, INT_MAX);
  EXPECT_EQ(Bitmap.Width(), 8);
}

// Boxes too large to step through pixel by pixel (over 32768 a side), drawn whole in tiles as large
// as a bitmap holds: an arc with coinciding rays is the ellipse's outline, half an arc or half a
// pie is the ellipse's outline or the whole ellipse on that half; and a small bitmap placed
// anywhere along them shows the same pixels as the tile around it.
TEST(LargeShapes, ArcsAndPiesFollowTheEllipseOfAnySize) {
  struct TCase {
    int32_t Width, Height;
  };
  for (const TCase Box : {TCase{60, 40000}, TCase{40000, 60}, TCase{21, 100001}}) {
    const int32_t W = Box.Width + 4, H = Box.Height + 4;  // the box at (2, 2)
    const int32_t CY = 2 + Box.Height / 2;  // the pie's centre row
    const int32_t Right = 2 + Box.Width + 10, Left = -10;
    // Each drawing, moved by (DX, DY), and which rows of the ellipse it must equal: all, or those
    // above or below the centre (two rows around the middle are where the rays' tie rules decide).
    struct TDrawing {
      const char* Name;
      std::function<void(TCanvas&, int32_t DX, int32_t DY)> Draw;
      int Half;  // 0 all rows, -1 upper, 1 lower
      bool Filled;
    };
    auto Arc = [&](TPoint From, TPoint To) {
      return [=](TCanvas& C, int32_t DX, int32_t DY) {
        C.Arc(DX + 2, DY + 2, DX + 2 + Box.Width, DY + 2 + Box.Height, DX + From.X, DY + From.Y,
              DX + To.X, DY + To.Y);
      };
    };
    const TDrawing Drawings[] = {
        {"whole arc", Arc({Right, 2}, {Right, 2}), 0, false},
        {"upper arc", Arc({Right, CY}, {Left, CY}), -1, false},
        {"lower pie",
         [&](TCanvas& C, int32_t DX, int32_t DY) {
           C.Brush().SetColor(clRed);
           C.Pie(DX + 2, DY + 2, DX + 2 + Box.Width, DY + 2 + Box.Height, DX + Left, DY + CY,
                 DX + Right, DY + CY);
         },
         1, true},
    };
    const int32_t TileW = std::min(W, 16000), TileH = std::min(H, 16000);
    for (const TDrawing& D : Drawings) {
      size_t Drawn = 0;
      for (int32_t TX = 0; TX < W; TX += TileW)
        for (int32_t TY = 0; TY < H; TY += TileH) {
          TBitmap Tile, Ellipse;
          Reset(Tile, TileW, TileH);
          Reset(Ellipse, TileW, TileH);
          D.Draw(Tile.Canvas(), -TX, -TY);
          if (D.Filled)
            Ellipse.Canvas().Brush().SetColor(clRed);
          else
            Ellipse.Canvas().Brush().SetStyle(bsClear);
          Ellipse.Canvas().Ellipse(2 - TX, 2 - TY, 2 - TX + Box.Width, 2 - TY + Box.Height);
          for (int32_t Y = 0; Y < TileH; ++Y) {
            if (D.Half != 0 && std::abs(TY + Y - CY) <= 2) continue;
            const bool Inside = D.Half == 0 || (D.Half < 0) == (TY + Y < CY);
            const TDibPixel* Got = Tile.ScanLine(Y);
            const TDibPixel* Want = Ellipse.ScanLine(Y);
            for (int32_t X = 0; X < TileW; ++X) {
              ASSERT_EQ(Got[X], Inside ? Want[X] : RGBToDib(clWhite))
                  << D.Name << " of " << Box.Width << "x" << Box.Height << " at " << TX + X << ","
                  << TY + Y;
              Drawn += Got[X] != RGBToDib(clWhite);
            }
          }
          // Small bitmaps at the tile's corners and middle.
          for (const auto& [WX, WY] : {std::pair{0, 0}, {TileW / 2 - 8, TileH / 2 - 6},
                                       {TileW - 16, TileH - 12}, {TileW - 16, 0}}) {
            TBitmap Part;
            Reset(Part, 16, 12);
            D.Draw(Part.Canvas(), -TX - WX, -TY - WY);
            for (int32_t Y = 0; Y < 12; ++Y)
              for (int32_t X = 0; X < 16; ++X) {
                const TColor There = Tile.Canvas().Pixels(X + WX, Y + WY);
                ASSERT_EQ(Part.Canvas().Pixels(X, Y), There == 0xFFFFFFFF ? clWhite : There)
                    << D.Name << " of " << Box.Width << "x" << Box.Height << " seen from "
                    << TX + WX << "," << TY + WY << " at " << X << "," << Y;
              }
          }
        }
      EXPECT_GT(Drawn, size_t(Box.Width + Box.Height) / 2) << D.Name;
    }
  }
}

// An ellipse taller than 32768 pixels with a wide pen: its outline is the same wherever it stands,
// and the pen's dot around its top pixel reaches above it, as along any outline.
TEST(LargeShapes, ATallEllipseWithAWidePenIsTheSameAtAnyColumn) {
  for (const int32_t Height : {40000, 990232847})
    for (const int32_t Pen : {3, 8, 30})
      for (const int32_t Width : {11, 50}) {
        TBitmap A, B, Outline;
        Reset(A, 70, 60);
        Reset(B, 70, 60);
        for (TBitmap* Bitmap : {&A, &B}) {
          Bitmap->Canvas().Pen().SetWidth(Pen);
          Bitmap->Canvas().Brush().SetColor(clRed);
        }
        A.Canvas().Ellipse(7, 40, 7 + Width, 40 + Height);
        B.Canvas().Ellipse(1, 40, 1 + Width, 40 + Height);
        for (int32_t Y = 0; Y < 60; ++Y)
          for (int32_t X = 6; X < 70; ++X)
            ASSERT_EQ(A.Canvas().Pixels(X, Y), B.Canvas().Pixels(X - 6, Y))
                << Height << " tall, pen " << Pen << ", width " << Width << " at " << X << "," << Y;
        // The first pixel of the one-pixel outline, if the bitmap shows the tip.
        Reset(Outline, 70, 60);
        Outline.Canvas().Ellipse(7, 40, 7 + Width, 40 + Height);
        const std::vector<std::string> Rows = Picture(Outline);
        const auto Top = std::find_if(Rows.begin(), Rows.end(),
                                      [](const std::string& R) { return R.find('#') != R.npos; });
        if (Top == Rows.end()) continue;
        const auto X = static_cast<int32_t>(Top->find('#'));
        const auto Y = static_cast<int32_t>(Top - Rows.begin());
        EXPECT_EQ(A.Canvas().Pixels(X, Y - Pen / 2), clBlack)
            << Height << " tall, pen " << Pen << ", width " << Width;
      }
}

// A pen far wider than the bitmap paints what it paints on the same corner of a larger bitmap: the
// outline pixels whose dots reach the picture from afar count as much as those nearby.
using TShape = void (*)(TCanvas&);

struct TWideCase {
  const char* Name;
  TShape Draw;
};

const TWideCase WideCases[] = {
    {"ellipse", [](TCanvas& C) { C.Ellipse(200, 150, 220, 170); }},
    // The upper left quarter, facing the corner, and a pie of the other three.
    {"arc", [](TCanvas& C) { C.Arc(200, 150, 220, 170, 210, 150, 200, 160); }},
    {"pie", [](TCanvas& C) { C.Pie(200, 150, 220, 170, 200, 160, 210, 150); }},
};

// Draws on the bitmap, white first, with a red pen of Width and a yellow brush.
void DrawWide(TBitmap& Bitmap, int32_t Width, const std::function<void(TCanvas&)>& Draw) {
  TCanvas& C = Bitmap.Canvas();
  C.Brush().SetColor(clWhite);
  C.FillRect(Rect(0, 0, Bitmap.Width(), Bitmap.Height()));
  C.Pen().SetWidth(Width);
  C.Pen().SetColor(clRed);
  C.Brush().SetColor(clYellow);
  Draw(C);
}

// The first pixel of Small's that differs from the pixel (DX, DY) farther on in Large, or "" when
// none does.
std::string FirstDifference(const TBitmap& Small, const TBitmap& Large, int32_t DX = 0,
                            int32_t DY = 0) {
  for (int32_t Y = 0; Y < Small.Height(); ++Y)
    for (int32_t X = 0; X < Small.Width(); ++X)
      if (Small.Canvas().Pixels(X, Y) != Large.Canvas().Pixels(X + DX, Y + DY))
        return std::to_string(X) + "," + std::to_string(Y);
  return "";
}

TEST(WidePens, PaintTheSameCornerOfAnyBitmap) {
  TBitmap Small, Large;
  Small.SetSize(48, 36);
  Large.SetSize(3000, 3000);
  for (const TWideCase& Case : WideCases)
    for (const int32_t Width : {300, 500, 5000, 50000}) {
      DrawWide(Small, Width, Case.Draw);
      DrawWide(Large, Width, Case.Draw);
      EXPECT_EQ(FirstDifference(Small, Large), "") << Case.Name << ", pen " << Width;
      // From 5000 on every pixel of the corner lies within the pen's reach of the whole outline.
      if (Width >= 5000) {
        EXPECT_EQ(Picture(Small), std::vector<std::string>(36, std::string(48, 'r')))
            << Case.Name << ", pen " << Width;
      }
    }
}

// A pen about as wide as the ellipse is round, with the ellipse's middle in the bitmap: the pen's
// edge passes through the middle touching the dots of every outline pixel at once, and where the
// arc stops (or the pen leaves a small hole) only the dots' own rows decide. The picture around
// the middle equals the same place of a larger bitmap: one that holds the whole ring, and around
// an ellipse too large to be stepped (its rows are computed) one a few times the small one.
TEST(WidePens, AsWideAsTheEllipseMatchAroundItsMiddle) {
  struct TCase {
    int32_t Radius, Larger;  // Larger: the larger bitmap's side
    size_t Shapes;           // how many of the shapes below: the arc alone keeps the test short
  };
  TBitmap Small, Large;
  Small.SetSize(48, 36);
  for (const TCase Case : {TCase{3, 70, 3}, TCase{40, 144, 3}, TCase{300, 664, 3},
                           TCase{700, 1464, 3}, TCase{20000, 96, 1}}) {
    const int32_t R = Case.Radius, Middle = Case.Larger / 2;  // the ellipse's middle in Large
    Large.SetSize(Case.Larger, Case.Larger);
    // The upper right quarter as an arc and as a pie, and the whole ellipse.
    const std::function<void(TCanvas&, int32_t, int32_t)> Shapes[] = {
        [&](TCanvas& C, int32_t X, int32_t Y) {
          C.Arc(X - R, Y - R, X + R, Y + R, X + R, Y, X, Y - R);
        },
        [&](TCanvas& C, int32_t X, int32_t Y) {
          C.Pie(X - R, Y - R, X + R, Y + R, X + R, Y, X, Y - R);
        },
        [&](TCanvas& C, int32_t X, int32_t Y) { C.Ellipse(X - R, Y - R, X + R, Y + R); },
    };
    for (size_t Shape = 0; Shape < Case.Shapes; ++Shape) {
      // The whole ellipse leaves a hole only for a pen a little narrower than it.
      const std::vector<int32_t> Pens = Shape == 2 ? std::vector{2 * R - 40, 2 * R - 7}
                                                   : std::vector{2 * R - 1, 2 * R, 2 * R + 1};
      for (const int32_t Pen : Pens) {
        if (Pen < 2) continue;
        const auto& Draw = Shapes[Shape];
        DrawWide(Small, Pen, [&](TCanvas& C) { Draw(C, 24, 18); });
        DrawWide(Large, Pen, [&](TCanvas& C) { Draw(C, Middle, Middle); });
        EXPECT_EQ(FirstDifference(Small, Large, Middle - 24, Middle - 18), "")
            << "shape " << Shape << ", radius " << R << ", pen " << Pen;
      }
    }
  }
}

// Shapes of every kind around a tiny bitmap's corner, with pens that reach the bitmap from beyond
// a few of its sizes, against a bitmap large enough that every outline pixel they reach it from
// lies next to it. The cases come from a fixed seed, with and without the canvas's cache.
TEST(WidePens, EqualTheOutlineFollowedPixelByPixel) {
  std::mt19937 Random(19);
  auto Between = [&](int32_t Low, int32_t High) {
    return Low + static_cast<int32_t>(Random() % static_cast<uint32_t>(High - Low + 1));
  };
  TBitmap Small, Large;
  TRasterCache SmallCache, LargeCache;
  Small.SetSize(10, 8);
  Large.SetSize(600, 600);
  for (int Case = 0; Case < 150; ++Case) {
    const int32_t Width = Between(161, Case % 4 == 0 ? 400 : 2400);
    const int32_t X1 = Between(-700, 700), Y1 = Between(-700, 700);
    const int32_t X2 = X1 + Between(-300, 300), Y2 = Y1 + Between(-300, 300);
    const int32_t XS = Between(-900, 900), YS = Between(-900, 900);
    const int32_t XE = Between(-900, 900), YE = Between(-900, 900);
    const int Kind = Case % 3;
    const bool Cached = Case % 2 == 0;
    const auto Draw = [&](TCanvas& C) {
      if (Kind == 0) C.Ellipse(X1, Y1, X2, Y2);
      if (Kind == 1) C.Arc(X1, Y1, X2, Y2, XS, YS, XE, YE);
      if (Kind == 2) C.Pie(X1, Y1, X2, Y2, XS, YS, XE, YE);
    };
    Small.Canvas().SetCache(Cached ? &SmallCache : nullptr);
    Large.Canvas().SetCache(Cached ? &LargeCache : nullptr);
    DrawWide(Small, Width, Draw);
    DrawWide(Large, Width, Draw);
    ASSERT_EQ(FirstDifference(Small, Large), "")
        << "kind " << Kind << ", pen " << Width << ", box " << X1 << "," << Y1 << "," << X2 << ","
        << Y2 << ", rays " << XS << "," << YS << "," << XE << "," << YE;
  }
}

// A bitmap without rows or columns (a new one, a picture before its first paint) takes shapes that
// cross its row 0 and keeps every write inside its empty buffer (the sanitizer build checks).
TEST(Clipping, ABitmapWithoutPixelsTakesEveryShape) {
  for (const auto& [W, H] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{0, 10}}) {
    TBitmap Bitmap;
    Bitmap.SetSize(W, H);
    TCanvas& C = Bitmap.Canvas();
    C.Pie(-5, -5, 5, 5, 5, 0, -5, 0);
    C.Pen().SetWidth(3);
    C.Pie(-5, -5, 5, 5, 5, 0, -5, 0);
    C.Arc(-5, -5, 5, 5, 5, 0, -5, 0);
    C.Ellipse(-5, -5, 5, 5);
    C.MoveTo(-5, -5);
    C.LineTo(5, 5);
    EXPECT_EQ(Bitmap.Width(), W);
    EXPECT_EQ(Bitmap.Height(), H);
  }
}

TEST(BitBlt, CutsOnBothSides) {
  TBitmap Source, Dest;
  Reset(Source, 4, 3);
  // The source holds its own coordinates: red everywhere but a black pixel at (3, 2).
  Source.Canvas().Brush().SetColor(clRed);
  Source.Canvas().FillRect(Rect(0, 0, 4, 3));
  Source.Canvas().SetPixel(3, 2, clBlack);
  struct TBlt {
    int32_t X, Y, W, H, XSrc, YSrc;
    std::vector<std::string> Expected;
  };
  const TBlt Cases[] = {
      {0, 0, 4, 3, 0, 0, {"rrrr..", "rrrr..", "rrr#..", "......"}},
      {3, 2, 9, 9, 0, 0, {"......", "......", "...rrr", "...rrr"}},        // cut by the destination
      {-2, -1, 9, 9, 0, 0, {"rr....", "r#....", "......", "......"}},      // negative destination
      {0, 0, 9, 9, 2, 1, {"rr....", "r#....", "......", "......"}},        // cut by the source
      {1, 1, 3, 3, -1, -1, {"......", "......", "..rr..", "..rr.."}},      // negative source
      {0, 0, 2, 2, 5, 5, {"......", "......", "......", "......"}},        // source outside
      {0, 0, -3, 2, 0, 0, {"......", "......", "......", "......"}},       // negative size
      {INT_MAX, 0, INT_MAX, 2, INT_MIN, 0, {"......", "......", "......", "......"}},
  };
  for (const TBlt& B : Cases) {
    Reset(Dest, 6, 4);
    BitBlt(Dest.Canvas(), B.X, B.Y, B.W, B.H, Source.Canvas(), B.XSrc, B.YSrc);
    EXPECT_EQ(Picture(Dest), B.Expected) << B.X << "," << B.Y << " " << B.W << "x" << B.H << " from "
                                         << B.XSrc << "," << B.YSrc;
  }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
  TBitmap Bitmap;
  Reset(Bitmap, 5, 5);
  TCanvas& C = Bitmap.Canvas();
  C.SetPixel(0, 0, clBlack);
  C.SetPixel(1, 1, clRed);
  BitBlt(C, 1, 1, 3, 3, C, 0, 0);
  EXPECT_EQ(Picture(Bitmap),
            (std::vector<std::string>{"#....", ".#...", "..r..", ".....", "....."}));
}

}  // namespace
}  // namespace gdi
