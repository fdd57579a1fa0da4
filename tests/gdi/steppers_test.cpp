// The small units under the primitives: line stepping, ellipse stepping, the wide pen's body.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "platform/gdi/Arc.h"
#include "platform/gdi/EllipseStepper.h"
#include "platform/gdi/LineStepper.h"
#include "platform/gdi/Stroke.h"

namespace gdi::raster {
namespace {

std::vector<TPoint64> Pixels(TPoint64 From, TPoint64 To) {
  const TLineStepper Stepper(From, To);
  std::vector<TPoint64> Points;
  for (int64_t Step = 0; Step < Stepper.Count(); ++Step) Points.push_back(Stepper.At(Step));
  return Points;
}

TEST(LineStepper, StepsAlongTheMajorAxisAndLeavesOutTheEnd) {
  struct TCase {
    TPoint64 From, To;
    std::vector<TPoint64> Expected;
  };
  const TCase Cases[] = {
      {{0, 0}, {5, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {{0, 0}, {0, -3}, {{0, 0}, {0, -1}, {0, -2}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      // Halfway between two pixels the smaller coordinate wins, whichever way the line runs.
      {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {{4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
      {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
      {{0, 0}, {-4, -1}, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}}},
      {{7, 7}, {7, 7}, {}},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(Pixels(Case.From, Case.To), Case.Expected);
}

TEST(LineStepper, AnyStepOfAHugeLineIsComputedDirectly) {
  const TLineStepper Stepper({INT_MIN, -7}, {INT_MAX, 3});
  EXPECT_EQ(Stepper.Count(), int64_t{UINT32_MAX});
  EXPECT_EQ(Stepper.At(0), (TPoint64{INT_MIN, -7}));
  // Each step moves one pixel along x and at most one along y, and y only grows.
  for (int64_t Step : {int64_t{1}, int64_t{1} << 31, Stepper.Count() - 1}) {
    const TPoint64 A = Stepper.At(Step - 1), B = Stepper.At(Step);
    EXPECT_EQ(B.X - A.X, 1);
    EXPECT_TRUE(B.Y - A.Y == 0 || B.Y - A.Y == 1);
  }
  EXPECT_EQ(Stepper.At(Stepper.Count() - 1).Y, 3);
  const auto Visible = Stepper.StepsWithin(0, 10);
  EXPECT_EQ(Stepper.At(Visible.First).X, 0);
  EXPECT_EQ(Stepper.At(Visible.Last).X, 9);
}

std::vector<std::string> Rows(int64_t W, int64_t H) {
  const TEllipseRows Ellipse(W, H);
  std::vector<std::string> Out;
  for (int64_t Y = 0; Y < H; ++Y) {
    std::string Row(static_cast<size_t>(W), '.');
    const TExtent E = Ellipse.Row(Y);
    for (int64_t X = E.Left; X <= E.Right; ++X) Row[static_cast<size_t>(X)] = '#';
    Out.push_back(Row);
  }
  return Out;
}

TEST(EllipseStepper, SmallEllipsesAsGdiDrawsThem) {
  EXPECT_EQ(Rows(1, 1), (std::vector<std::string>{"."}));
  EXPECT_EQ(Rows(2, 2), (std::vector<std::string>{"##", "##"}));
  EXPECT_EQ(Rows(1, 4), (std::vector<std::string>{"#", "#", "#", "#"}));
  EXPECT_EQ(Rows(3, 3), (std::vector<std::string>{".#.", "###", ".#."}));
  EXPECT_EQ(Rows(4, 4), (std::vector<std::string>{".##.", "####", "####", ".##."}));
  EXPECT_EQ(Rows(5, 5), (std::vector<std::string>{".###.", "#####", "#####", "#####", ".###."}));
  EXPECT_EQ(Rows(6, 3), (std::vector<std::string>{".####.", "######", ".####."}));
  // A thin tall box does not reach its tip rows.
  const std::vector<std::string> Thin = Rows(3, 15);
  EXPECT_EQ(Thin[1], "...");
  EXPECT_EQ(Thin[2], ".#.");
  EXPECT_EQ(Thin[3], "###");
  EXPECT_EQ(Thin[13], "...");
}

TEST(EllipseStepper, RowsAreSymmetricAndInsideTheBox) {
  for (int64_t W = 1; W <= 40; ++W)
    for (int64_t H = 1; H <= 40; H += 3) {
      const TEllipseRows E(W, H);
      for (int64_t Y = 0; Y < H; ++Y) {
        const TExtent R = E.Row(Y);
        EXPECT_EQ(R, E.Row(H - 1 - Y));
        if (R.Empty()) continue;
        EXPECT_GE(R.Left, 0);
        EXPECT_LE(R.Right, W - 1);
        EXPECT_EQ(R.Left, W - 1 - R.Right);
      }
      EXPECT_TRUE(E.Row(-1).Empty());
      EXPECT_TRUE(E.Row(H).Empty());
    }
}

// Every pixel of a ring, walked from its beginning.
std::vector<TPoint64> Walk(const TEllipseRing& Ring) {
  std::vector<TPoint64> Pixels;
  for (TEllipseRing::TPlace P = Ring.Begin();; P = Ring.Next(P)) {
    Pixels.push_back(Ring.Pixel(P));
    if (P == Ring.End()) return Pixels;
  }
}

TEST(EllipseRing, RunsCounterClockwiseAlongTheOutline) {
  for (int64_t W = 3; W <= 30; W += 3)
    for (int64_t H = 3; H <= 30; H += 4) {
      const TEllipseRows E(W, H);
      const std::vector<TPoint64> Ring = Walk(TEllipseRing(E));
      double Turned = 0;
      for (size_t I = 0; I < Ring.size(); ++I) {
        const TPoint64 P = Ring[I], Q = Ring[(I + 1) % Ring.size()];
        EXPECT_LE(std::max(std::abs(Q.X - P.X), std::abs(Q.Y - P.Y)), 1);  // neighbours
        const TExtent R = E.Row(P.Y);
        EXPECT_TRUE(P.X >= R.Left && P.X <= R.Right) << "off the ellipse";
        // An outline pixel has a 4-neighbour outside the ellipse.
        auto In = [&](int64_t X, int64_t Y) {
          const TExtent Row = E.Row(Y);
          return X >= Row.Left && X <= Row.Right;
        };
        EXPECT_FALSE(In(P.X - 1, P.Y) && In(P.X + 1, P.Y) && In(P.X, P.Y - 1) && In(P.X, P.Y + 1));
        // Angle swept round the centre, counted with y upwards.
        const double CX = (W - 1) / 2.0, CY = (H - 1) / 2.0;
        double D = std::atan2(CY - Q.Y, Q.X - CX) - std::atan2(CY - P.Y, P.X - CX);
        while (D > std::numbers::pi) D -= 2 * std::numbers::pi;
        while (D < -std::numbers::pi) D += 2 * std::numbers::pi;
        Turned += D;
      }
      EXPECT_NEAR(Turned, 2 * std::numbers::pi, 1e-9) << W << "x" << H;
    }
}

// A ring far larger than any bitmap is never walked: its runs near a window come straight from the
// rows, and agree with walking it pixel by pixel.
TEST(EllipseRing, RunsWithinAWindowOfAHugeRing) {
  const int64_t W = int64_t{1} << 32, H = 100001;
  const TEllipseRows E(W, H);
  const TEllipseRing Ring(E);
  ASSERT_FALSE(Ring.Empty());
  EXPECT_EQ(Ring.Pixel(Ring.Begin()), (TPoint64{W - 1, H / 2}));
  // The left end of the outline: the pixels a walk passes on rows 40000 .. 60000 near column 0.
  const TBox Window{0, 40000, 5, 60000};
  std::vector<TPoint64> Listed;
  Ring.Runs(Ring.Begin(), Ring.End(), Window, [&](const TEllipseRing::TRun& Run) {
    for (TEllipseRing::TPlace P = Run.First;; P = Ring.Next(P)) {
      Listed.push_back(Ring.Pixel(P));
      if (P == Run.Last) break;
    }
  });
  ASSERT_FALSE(Listed.empty());
  for (size_t I = 0; I < Listed.size(); ++I) {
    const TPoint64 P = Listed[I];
    EXPECT_TRUE(P.X >= 0 && P.X < 5 && P.Y >= 40000 && P.Y < 60000);
    EXPECT_EQ(E.Row(P.Y).Left, std::min(P.X, E.Row(P.Y).Left)) << "not on the outline";
    if (I > 0) {  // down the left side, from pixel to neighbouring pixel
      const TPoint64 Q = Listed[I - 1];
      EXPECT_TRUE(P.Y >= Q.Y && P.Y <= Q.Y + 1 && std::abs(P.X - Q.X) <= 1 && !(P == Q));
    }
  }
}

TEST(EllipseStepper, HugeBoxesAreComputedRowByRow) {
  const TEllipseRows E(int64_t{1} << 32, int64_t{1} << 32);
  const TExtent Middle = E.Row(int64_t{1} << 31);
  EXPECT_LE(Middle.Left, 1);
  EXPECT_GE(Middle.Right, (int64_t{1} << 32) - 2);
  EXPECT_TRUE(E.Row(0).Empty() || E.Row(0).Right - E.Row(0).Left < (int64_t{1} << 20));
}

TEST(WideLineBody, CornersAreWholePixelsAroundTheLine) {
  // Horizontal, width 2: one side one pixel up, the other one down.
  EXPECT_EQ(WideLineBody({2, 4}, {12, 4}, 2),
            (std::array<TPoint64, 4>{{{2, 5}, {12, 5}, {12, 3}, {2, 3}}}));
  // The line is always taken downwards.
  EXPECT_EQ(WideLineBody({12, 4}, {2, 4}, 3), WideLineBody({12, 4}, {2, 4}, 3));
  EXPECT_EQ(WideLineBody({0, 8}, {8, 0}, 3), WideLineBody({8, 0}, {0, 8}, 3));
  // Diagonal, width 3: the normal (-1.06, 1.06) rounds to (-1, 1), the other side to (2, -2).
  EXPECT_EQ(WideLineBody({0, 0}, {8, 8}, 3),
            (std::array<TPoint64, 4>{{{-1, 1}, {7, 9}, {10, 6}, {2, -2}}}));
}

// The arc of a box, listed within a window that holds all of it.
TArcPath Arc(const TBox& Box, TPoint64 Start, TPoint64 End) {
  const TEllipseRows Rows(Box.Width(), Box.Height());
  return ArcPath(TEllipseRing(Rows), Box, Start, End, {-100, -100, 100, 100});
}

TEST(ArcPath, StartsAtTheFirstRayAndStopsAtTheSecond) {
  const TBox Box{0, 0, 9, 9};
  // East to north on a 9 x 9 circle: from the right end of the middle row up to the top.
  const TArcPath Path = Arc(Box, {9, 4}, {4, 0});
  ASSERT_EQ(Path.Pieces.size(), 1u);
  EXPECT_EQ(Path.First, (TPoint64{8, 4}));
  EXPECT_EQ(Path.Last, (TPoint64{5, 0}));
  EXPECT_EQ(Path.Pieces[0].front(), Path.First);
  EXPECT_EQ(Path.Pieces[0].back(), Path.Last);
  for (const TPoint64& P : Path.Pieces[0]) EXPECT_TRUE(P.X >= 4 && P.Y <= 4);
  EXPECT_FALSE(Path.WholeTurn);
  // Coinciding rays go the whole way round; through a pixel, they come back to it.
  const TArcPath Whole = Arc(Box, {9, 4}, {9, 4});
  EXPECT_TRUE(Whole.WholeTurn);
  EXPECT_TRUE(Whole.OnRay);
  EXPECT_EQ(Whole.First, (TPoint64{8, 4}));
  const TArcPath Between = Arc(Box, {9, 0}, {9, 0});
  EXPECT_TRUE(Between.WholeTurn);
  EXPECT_FALSE(Between.OnRay);
  EXPECT_EQ(PieCentre(Box), (TPoint64{4, 4}));
  EXPECT_EQ(PieCentre(TBox{-9, -9, 0, 0}), (TPoint64{-5, -5}));
}

// Where GDI starts and ends arcs (read off its renders): on even sides each quarter of the outline is
// measured from its own middle pixel, rays from the pie's centre; pixels exactly on a ray come after it
// above the middle, before it below, and after a ray pointing left.
TEST(ArcPath, StartsAndEndsWhereGdiDoes) {
  struct TCase {
    TBox Box;
    TPoint64 Start, End, First, Last;
  };
  constexpr TCase Cases[] = {
      {{0, 0, 6, 6}, {3, -1}, {3, 7}, {3, 0}, {3, 5}},   // up to down: both top and bottom pixels
      {{0, 0, 6, 6}, {3, 7}, {3, -1}, {4, 4}, {4, 1}},   // down to up: neither
      {{0, 0, 6, 6}, {-1, 3}, {7, 3}, {0, 2}, {5, 3}},   // left to right: the lower right end
      {{0, 0, 6, 6}, {7, 3}, {-1, 3}, {5, 2}, {1, 1}},   // right to left: the upper right end
      {{0, 0, 6, 6}, {4, 1}, {2, 5}, {3, 0}, {1, 4}},    // rays through ring pixels
      {{0, 0, 12, 7}, {13, 3}, {-1, 4}, {11, 3}, {0, 3}},  // the middle row's right end is on the ray
      {{0, 0, 12, 7}, {6, -1}, {6, 8}, {6, 0}, {6, 6}},
      {{0, 0, 40, 26}, {21, 12}, {19, 14}, {30, 2}, {9, 23}},  // rays through points near the centre
      {{0, 0, 40, 26}, {19, 14}, {21, 12}, {10, 23}, {31, 2}},
      {{-7, -5, -1, 1}, {-4, -6}, {-4, 2}, {-4, -5}, {-4, 0}},  // a box left of and above the origin
  };
  for (const TCase& C : Cases) {
    const TArcPath Path = Arc(C.Box, C.Start, C.End);
    ASSERT_FALSE(Path.Empty);
    EXPECT_EQ(Path.First, C.First) << C.Start.X << "," << C.Start.Y;
    EXPECT_EQ(Path.Last, C.Last) << C.End.X << "," << C.End.Y;
  }
}

}  // namespace
}  // namespace gdi::raster
