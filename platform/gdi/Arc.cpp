#include "platform/gdi/Arc.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Stroke.h"

namespace gdi::raster {

namespace {

// The first N in [Low, High] for which Holds is true, where it stays true from there on; High + 1
// when there is none.
template <typename Test>
int64_t FirstTrue(int64_t Low, int64_t High, Test&& Holds) {
  ++High;
  while (Low < High) {
    const int64_t Mid = Low + (High - Low) / 2;
    if (Holds(Mid))
      High = Mid;
    else
      Low = Mid + 1;
  }
  return Low;
}

}  // namespace

TEllipseRing::TEllipseRing(const TEllipseRows& Rows)
    : FRows(Rows), FWidth(Rows.Width()), FHeight(Rows.Height()), FDot(FWidth == 1 && FHeight == 1) {
  FMiddle = FHeight / 2;
  if (!Holds(FMiddle)) return;
  // A thin box's tip rows may hold nothing; the rows that do are those nearest the middle.
  FLastRow = FirstTrue(FMiddle, FHeight - 1, [&](int64_t Y) { return !Holds(Y); }) - 1;
  FEmpty = false;
  for (int Q = 0; Q < 4; ++Q) {
    const TPlace Outer{Q, FMiddle, Right(FMiddle)}, Tip{Q, FLastRow, Inner(FLastRow)};
    FFirst[Q] = Forward(Q) ? Outer : Tip;
    FLast[Q] = Forward(Q) ? Tip : Outer;
    FHas[Q] = true;
  }
  // Where two quarters meet on one pixel (an odd side), the pixel is the earlier quarter's.
  for (int Q = 1; Q < 4; ++Q) {
    int Before = Q - 1;
    while (Before > 0 && !FHas[Before]) --Before;
    if (Pixel(FFirst[Q]) == Pixel(FLast[Before])) {
      const std::optional<TPlace> After = NextInQuarter(FFirst[Q]);
      FHas[Q] = After.has_value();
      if (After) FFirst[Q] = *After;
    }
  }
  int Final = 3;
  while (!FHas[Final]) --Final;
  if (Final > 0 && Pixel(FLast[Final]) == Pixel(FFirst[0])) {
    const std::optional<TPlace> Earlier = PreviousInQuarter(FLast[Final]);
    FHas[Final] = Earlier.has_value();
    if (Earlier) FLast[Final] = *Earlier;
  }
  // End() and the walks expect the last quarter to hold the path's last pixel.
  for (int Q = 3; Q > 0 && !FHas[Q]; --Q) {
    int Prior = Q - 1;
    while (Prior > 0 && !FHas[Prior]) --Prior;
    FLast[Q] = FLast[Prior];
  }
}

int64_t TEllipseRing::Inner(int64_t Row) const {
  if (Row >= FLastRow) return FWidth / 2;
  return std::min(std::max(Right(Row + 1) + 1, FWidth / 2), Right(Row));
}

TPoint64 TEllipseRing::Pixel(const TPlace& P) const {
  const bool Upper = P.Quarter <= 1, Left = P.Quarter == 1 || P.Quarter == 2;
  return {Left ? FWidth - 1 - P.Column : P.Column, Upper ? FHeight - 1 - P.Row : P.Row};
}

TEllipseRing::TPlace TEllipseRing::RowFirst(int Quarter, int64_t Row) const {
  if (Row == FFirst[Quarter].Row) return FFirst[Quarter];
  return {Quarter, Row, Forward(Quarter) ? Right(Row) : Inner(Row)};
}

TEllipseRing::TPlace TEllipseRing::RowLast(int Quarter, int64_t Row) const {
  if (Row == FLast[Quarter].Row) return FLast[Quarter];
  return {Quarter, Row, Forward(Quarter) ? Inner(Row) : Right(Row)};
}

// Forward quarters run down the rows, each row from its right end inwards; the others the reverse.
std::optional<TEllipseRing::TPlace> TEllipseRing::NextInQuarter(const TPlace& P) const {
  if (FHas[P.Quarter] && P == FLast[P.Quarter]) return std::nullopt;
  if (Forward(P.Quarter)) {
    if (P.Column > Inner(P.Row)) return TPlace{P.Quarter, P.Row, P.Column - 1};
    if (P.Row < FLastRow) return TPlace{P.Quarter, P.Row + 1, Right(P.Row + 1)};
  } else {
    if (P.Column < Right(P.Row)) return TPlace{P.Quarter, P.Row, P.Column + 1};
    if (P.Row > FMiddle) return TPlace{P.Quarter, P.Row - 1, Inner(P.Row - 1)};
  }
  return std::nullopt;
}

std::optional<TEllipseRing::TPlace> TEllipseRing::PreviousInQuarter(const TPlace& P) const {
  if (FHas[P.Quarter] && P == FFirst[P.Quarter]) return std::nullopt;
  if (Forward(P.Quarter)) {
    if (P.Column < Right(P.Row)) return TPlace{P.Quarter, P.Row, P.Column + 1};
    if (P.Row > FMiddle) return TPlace{P.Quarter, P.Row - 1, Inner(P.Row - 1)};
  } else {
    if (P.Column > Inner(P.Row)) return TPlace{P.Quarter, P.Row, P.Column - 1};
    if (P.Row < FLastRow) return TPlace{P.Quarter, P.Row + 1, Right(P.Row + 1)};
  }
  return std::nullopt;
}

TEllipseRing::TPlace TEllipseRing::Next(const TPlace& P) const {
  if (const std::optional<TPlace> N = NextInQuarter(P)) return *N;
  for (int Step = 1; Step <= 4; ++Step)
    if (const int Q = (P.Quarter + Step) % 4; FHas[Q]) return FFirst[Q];
  return P;
}

TEllipseRing::TPlace TEllipseRing::Previous(const TPlace& P) const {
  if (const std::optional<TPlace> N = PreviousInQuarter(P)) return *N;
  for (int Step = 1; Step <= 4; ++Step)
    if (const int Q = (P.Quarter + 4 - Step) % 4; FHas[Q]) return FLast[Q];
  return P;
}

bool TEllipseRing::Before(const TPlace& A, const TPlace& B) const {
  auto Key = [](const TPlace& P) {
    return Forward(P.Quarter) ? std::tuple(P.Quarter, P.Row, -P.Column)
                              : std::tuple(P.Quarter, -P.Row, P.Column);
  };
  return Key(A) < Key(B);
}

std::optional<TEllipseRing::TPlace> TEllipseRing::FirstWhere(
    const std::function<bool(const TPlace&)>& Holds) const {
  if (FEmpty) return std::nullopt;
  for (int Q = 0; Q < 4; ++Q) {
    if (!FHas[Q] || !Holds(FLast[Q])) continue;
    // The row, then the pixel within it, by halving: rows in the quarter's order.
    const int64_t From = FFirst[Q].Row, Rows = std::abs(FLast[Q].Row - From) + 1;
    const int64_t Sign = Forward(Q) ? 1 : -1;
    const int64_t Row = From + Sign * FirstTrue(0, Rows - 1, [&](int64_t I) {
                          return Holds(RowLast(Q, From + Sign * I));
                        });
    const TPlace First = RowFirst(Q, Row), Last = RowLast(Q, Row);
    const int64_t Step = First.Column <= Last.Column ? 1 : -1;
    const int64_t Count = std::abs(Last.Column - First.Column) + 1;
    const int64_t I = FirstTrue(0, Count - 1, [&](int64_t K) {
      return Holds(TPlace{Q, Row, First.Column + Step * K});
    });
    return TPlace{Q, Row, First.Column + Step * I};
  }
  return std::nullopt;
}

void TEllipseRing::Runs(const TPlace& From, const TPlace& To, const TBox& Within,
                        const std::function<void(const TRun&)>& Visit) const {
  if (FEmpty || Before(To, From)) return;
  for (int Q = From.Quarter; Q <= To.Quarter; ++Q) {
    if (!FHas[Q]) continue;
    const TPlace A = Q == From.Quarter ? From : FFirst[Q], B = Q == To.Quarter ? To : FLast[Q];
    if (Before(B, A)) continue;
    // The window in the lower right quarter's rows and columns.
    const bool Upper = Q <= 1, Left = Q == 1 || Q == 2;
    const int64_t Top = Upper ? FHeight - Within.Bottom : Within.Top;
    const int64_t Bottom = Upper ? FHeight - 1 - Within.Top : Within.Bottom - 1;
    const int64_t Low = Left ? FWidth - Within.Right : Within.Left;
    const int64_t High = Left ? FWidth - 1 - Within.Left : Within.Right - 1;
    // Rows whose run reaches into the columns: right ends and inner ends both move inwards
    // downwards.
    const int64_t Reaching =
        FirstTrue(FMiddle, FLastRow, [&](int64_t Y) { return Right(Y) < Low; }) - 1;
    const int64_t Inside =
        FirstTrue(FMiddle, FLastRow, [&](int64_t Y) { return Inner(Y) <= High; });
    const int64_t First = std::max({Top, Inside, std::min(A.Row, B.Row)});
    const int64_t Last = std::min({Bottom, Reaching, std::max(A.Row, B.Row)});
    for (int64_t I = 0; I <= Last - First; ++I) {
      const int64_t Y = Forward(Q) ? First + I : Last - I;
      int64_t L = std::max(Inner(Y), Low), R = std::min(Right(Y), High);
      // Cut to A and B: a forward quarter runs from a row's right end to its left.
      for (const auto& [P, IsStart] : {std::pair{A, true}, std::pair{B, false}}) {
        if (P.Row != Y) continue;
        if (Forward(Q) == IsStart)
          R = std::min(R, P.Column);
        else
          L = std::max(L, P.Column);
      }
      if (L > R) continue;
      Visit(Forward(Q) ? TRun{{Q, Y, R}, {Q, Y, L}} : TRun{{Q, Y, L}, {Q, Y, R}});
    }
  }
}

namespace {

// A direction from a centre, y upwards.
struct TDirection {
  int64_t X;
  int64_t Y;
};

int128 Cross(const TDirection& A, const TDirection& B) {
  return int128(A.X) * B.Y - int128(A.Y) * B.X;
}

bool PointsRight(const TDirection& V) { return V.Y == 0 && V.X > 0; }

// The sign of the angle of A less that of B, angles counter-clockwise from the right in [0, 2 pi).
int CompareAngles(const TDirection& A, const TDirection& B) {
  auto Half = [](const TDirection& V) { return V.Y > 0 || (V.Y == 0 && V.X > 0) ? 0 : 1; };
  if (Half(A) != Half(B)) return Half(A) < Half(B) ? -1 : 1;
  const int128 C = Cross(B, A);
  return C > 0 ? 1 : C < 0 ? -1 : 0;
}

// Where a ring pixel exactly on Ray counts: 0 on the ray (it both starts and ends an arc there),
// +1 after it, -1 before it. A pixel on the ray to the left comes after it; on any other ray a pixel
// above the middle of the box comes after it and one below before it, and the right end of the middle
// row (an odd height has one) lies on it.
int TieSide(TPoint64 P, const TDirection& Ray, int64_t W, int64_t H) {
  if (Ray.Y == 0 && Ray.X < 0) return 1;
  if (2 * P.Y < H - 1) return 1;
  if (2 * P.Y > H - 1) return -1;
  return 2 * P.X > W - 1 ? 0 : 1;
}

// Twice the centre a ring pixel's angle is measured from, along one side of N pixels: the middle
// pixel, or for an even N the middle pixel of the pixel's own half.
int64_t TwiceQuarterCentre(int64_t N, int64_t V) {
  if (N % 2 != 0) return N - 1;
  return 2 * V >= N ? N : N - 2;
}

// Where an arc starts and ends, as GDI decides it: each ring pixel is measured from the middle
// pixel of its own quarter of the ellipse (on an even side the two halves have different middles),
// a ray from the pie's centre. (Scaling both by the quarter's radii, so that a quarter spans a
// right angle, changes no comparison between them.)
class TAngles {
 public:
  TAngles(const TEllipseRing& Ring, const TBox& Box) : FRing(Ring), FBox(Box) {}

  TDirection Ray(TPoint64 Through) const {
    const TPoint64 Centre = PieCentre(FBox);
    TDirection D{2 * (Through.X - Centre.X), -2 * (Through.Y - Centre.Y)};
    if (D.X == 0 && D.Y == 0) D.X = 1;  // a ray through the centre itself points right
    return D;
  }
  // A pixel that is itself its quarter's middle (on a ring one or two pixels across) points away
  // from the middle of the box, or right from the box's own middle pixel.
  TDirection Of(TPoint64 P) const {
    const int64_t W = FRing.Width(), H = FRing.Height();
    const TDirection V{2 * P.X - TwiceQuarterCentre(W, P.X),
                       -(2 * P.Y - TwiceQuarterCentre(H, P.Y))};
    if (V.X != 0 || V.Y != 0) return V;
    auto Sign = [](int64_t N) { return int64_t{N > 0} - int64_t{N < 0}; };
    const TDirection Away{Sign(2 * P.X - (W - 1)), -Sign(2 * P.Y - (H - 1))};
    return Away.X != 0 || Away.Y != 0 ? Away : TDirection{1, 0};
  }
  // The sign of where a ring pixel lies against a ray, along the ring from its beginning: the
  // pixels that end the ring pointing right come after every ray.
  int Compare(const TEllipseRing::TPlace& Place, const TDirection& Ray) const {
    const TPoint64 P = FRing.Pixel(Place);
    const TDirection V = Of(P);
    if (Place.Quarter == 3 && PointsRight(V)) return 1;
    const int C = CompareAngles(V, Ray);
    return C != 0 ? C : TieSide(P, Ray, FRing.Width(), FRing.Height());
  }

 private:
  const TEllipseRing& FRing;
  const TBox& FBox;
};

using TRange = std::pair<TEllipseRing::TPlace, TEllipseRing::TPlace>;

// The ranges' runs within Window as polylines: a run that follows the previous one along the ring
// continues its polyline.
void Collect(const TEllipseRing& Ring, const TBox& Box, const std::vector<TRange>& Ranges,
             const TBox& Window, TArcPath& Path) {
  const TBox Within{Window.Left - Box.Left, Window.Top - Box.Top, Window.Right - Box.Left,
                    Window.Bottom - Box.Top};
  std::optional<TEllipseRing::TPlace> Previous;
  auto Point = [&](const TEllipseRing::TPlace& P) {
    const TPoint64 Q = Ring.Pixel(P);
    return TPoint64{Q.X + Box.Left, Q.Y + Box.Top};
  };
  for (const auto& [From, To] : Ranges)
    Ring.Runs(From, To, Within, [&](const TEllipseRing::TRun& Run) {
      if (!Previous || !(Ring.Next(*Previous) == Run.First)) Path.Pieces.emplace_back();
      std::vector<TPoint64>& Piece = Path.Pieces.back();
      for (const TPoint64 P : {Point(Run.First), Point(Run.Last)})
        if (Piece.empty() || !(Piece.back() == P)) Piece.push_back(P);
      Previous = Run.Last;
    });
}

}  // namespace

TArcPath ArcPath(const TEllipseRing& Ring, const TBox& Box, TPoint64 Start, TPoint64 End,
                 const TBox& Window) {
  TArcPath Path;
  if (Ring.Empty()) return Path;
  const TAngles Angles(Ring, Box);
  const TDirection From = Angles.Ray(Start), To = Angles.Ray(End);
  using TPlace = TEllipseRing::TPlace;
  // The first pixel on or after the start ray, and the first past the end ray.
  const std::optional<TPlace> Started =
      Ring.FirstWhere([&](const TPlace& P) { return Angles.Compare(P, From) >= 0; });
  const std::optional<TPlace> Past =
      Ring.FirstWhere([&](const TPlace& P) { return Angles.Compare(P, To) > 0; });
  const int Order = CompareAngles(From, To);
  TPlace First, Last;
  if (Order > 0) {
    // The arc passes the beginning of the ring.
    if (!Started && Past && *Past == Ring.Begin()) return Path;
    First = Started.value_or(Ring.Begin());
    Last = Past && !(*Past == Ring.Begin()) ? Ring.Previous(*Past) : Ring.End();
  } else {
    if (Order < 0 && (!Started || (Past && !Ring.Before(*Started, *Past)))) return Path;
    First = Started.value_or(Ring.Begin());
    // From a ray pointing right an odd-height ring's arc starts where the lower right quarter comes
    // back onto the middle row, on the ray, just before the ring's beginning.
    const TPlace Tail = Ring.RowStart(Ring.End());
    if (PointsRight(From) && Tail.Quarter == 3 && 2 * Ring.Pixel(Tail).Y == Ring.Height() - 1)
      First = PointsRight(Angles.Of(Ring.Pixel(Tail))) ? Tail : Ring.Next(Tail);
    if (Order == 0) {
      // Coinciding rays: the whole way round from the first pixel.
      Path.WholeTurn = true;
      Last = Ring.Previous(First);
      Path.OnRay = CompareAngles(Angles.Of(Ring.Pixel(First)), From) == 0 &&
                   TieSide(Ring.Pixel(First), From, Ring.Width(), Ring.Height()) == 0;
    } else {
      Last = Past ? Ring.Previous(*Past) : Ring.End();
    }
  }
  std::vector<TRange> Ranges;
  if (Ring.Before(Last, First)) {
    Ranges.push_back({First, Ring.End()});
    Ranges.push_back({Ring.Begin(), Last});
  } else {
    Ranges.push_back({First, Last});
  }
  Path.Empty = false;
  auto Point = [&](const TPlace& P) {
    const TPoint64 Q = Ring.Pixel(P);
    return TPoint64{Q.X + Box.Left, Q.Y + Box.Top};
  };
  Path.First = Point(First);
  Path.Last = Point(Last);
  Path.FirstPlace = First;
  Path.LastPlace = Last;
  Collect(Ring, Box, Ranges, Window, Path);
  return Path;
}

TArcPath RingPath(const TEllipseRing& Ring, const TBox& Box, const TBox& Window) {
  TArcPath Path;
  if (Ring.Empty()) return Path;
  Path.Empty = false;
  Path.WholeTurn = true;
  Collect(Ring, Box, {{Ring.Begin(), Ring.End()}}, Window, Path);
  const TPoint64 B = Ring.Pixel(Ring.Begin()), E = Ring.Pixel(Ring.End());
  Path.First = {B.X + Box.Left, B.Y + Box.Top};
  Path.Last = {E.X + Box.Left, E.Y + Box.Top};
  Path.FirstPlace = Ring.Begin();
  Path.LastPlace = Ring.End();
  return Path;
}

namespace {

// How far along a row the body of a one-pixel step of a wide pen reaches past the dots at its two
// ends (its corners are rounded to whole pixels, the dots' outlines are not): a few pixels at most.
constexpr int64_t StepBeyondDots = 8;

// A pen's dot seen from the pixel it is centred on: row D below that pixel covers the offsets
// At(D). Every row holds offset 0, so the dots at the two ends of a row's run and the band between
// them cover the run widened by the dot's row; the rows widen towards D = 0.
class TPenRows {
 public:
  explicit TPenRows(const TEllipseRows& Dot) : FDot(Dot), FHalf(Dot.Width() / 2) {}
  int64_t Top() const { return -FHalf; }
  int64_t Bottom() const { return FDot.Width() - 1 - FHalf; }
  TExtent At(int64_t D) const {
    const TExtent Row = FDot.Row(D + FHalf);
    return {Row.Left - FHalf, Row.Right - FHalf};
  }

 private:
  const TEllipseRows& FDot;
  int64_t FHalf;
};

// One row of the bitmap under a wide pen's outline. A stretch of the outline's rows bounds what its
// runs cover of the row (what they surely cover together, and what any of them may cover, the runs
// moving one way along a quarter); it is split in halves only while what it may cover is not all
// covered yet, so a pen far wider than the bitmap costs what the outline near the pen's edge costs.
class TWideRow {
 public:
  using TPlace = TEllipseRing::TPlace;
  // The whole runs of rows Low .. High of a quarter.
  struct TStretch {
    int Quarter;
    int64_t Low, High;
  };

  TWideRow(const TEllipseRing& Ring, const TBox& Box, const TArcPath& Path, bool Closed,
           int64_t Width, const TPenRows& Pen, std::vector<uint8_t>& Covered)
      : FRing(Ring), FBox(Box), FPath(Path), FClosed(Closed), FWidth(Width), FPen(Pen),
        FCovered(Covered) {}

  // Marks in Covered the pixels of row Y the pen covers.
  void Mark(int64_t Y) {
    FY = Y;
    FCount = 0;
    std::fill(FCovered.begin(), FCovered.end(), uint8_t{0});
    const TPlace First = FPath.FirstPlace, Last = FPath.LastPlace;
    FPending.clear();
    if (FRing.Before(Last, First)) {
      Range(First, FRing.End());
      Range(FRing.Begin(), Last);
    } else {
      Range(First, Last);
    }
    // Level by level while the stretches are few, so that what each part of the outline surely
    // covers is known before any part is followed down to its single rows; then depth first.
    while (!FPending.empty() && FPending.size() <= MostPending && FCount < Size()) {
      FLevel.clear();
      std::swap(FLevel, FPending);
      for (const TStretch& S : FLevel)
        if (Open(S)) Split(S, [&](const TStretch& Half) { FPending.push_back(Half); });
    }
    for (const TStretch& S : FPending) Rows(S);
  }

 private:
  TPoint64 At(const TPlace& P) const {
    const TPoint64 Q = FRing.Pixel(P);
    return {Q.X + FBox.Left, Q.Y + FBox.Top};
  }
  int64_t Size() const { return static_cast<int64_t>(FCovered.size()); }

  void Cover(int64_t Left, int64_t Right) {  // Right excluded
    for (int64_t X = std::max<int64_t>(Left, 0), End = std::min(Right, Size()); X < End; ++X) {
      FCount += FCovered[static_cast<size_t>(X)] == 0 ? 1 : 0;
      FCovered[static_cast<size_t>(X)] = 1;
    }
  }
  bool Covered(int64_t Left, int64_t Right) const {
    for (int64_t X = std::max<int64_t>(Left, 0), End = std::min(Right, Size()); X < End; ++X)
      if (FCovered[static_cast<size_t>(X)] == 0) return false;
    return true;
  }

  // The path's places From .. To, quarter by quarter as Runs takes them.
  void Range(const TPlace& From, const TPlace& To) {
    for (int Q = From.Quarter; Q <= To.Quarter; ++Q) {
      if (!FRing.Has(Q)) continue;
      const TPlace A = Q == From.Quarter ? From : FRing.First(Q);
      const TPlace B = Q == To.Quarter ? To : FRing.Last(Q);
      if (FRing.Before(B, A)) continue;
      if (A.Row == B.Row) {
        Run(A, B);
        continue;
      }
      Run(A, FRing.RowLast(Q, A.Row));
      Run(FRing.RowFirst(Q, B.Row), B);
      const int64_t Low = std::min(A.Row, B.Row) + 1, High = std::max(A.Row, B.Row) - 1;
      if (Low <= High) FPending.push_back({Q, Low, High});
    }
  }

  // One row's run, First .. Last along the path: the run widened by the dot's row, and the body of
  // the step onto it from the pixel before it on the path.
  void Run(const TPlace& First, const TPlace& Last) {
    const TPoint64 F = At(First), L = At(Last);
    if (const int64_t D = FY - F.Y; D >= FPen.Top() && D <= FPen.Bottom()) {
      const TExtent Row = FPen.At(D);
      Cover(std::min(F.X, L.X) + Row.Left, std::max(F.X, L.X) + Row.Right + 1);
    }
    const bool Starts = First == FPath.FirstPlace;
    if (Starts && !FClosed) return;
    const TPlace Before = Starts ? FPath.LastPlace : FRing.Previous(First);
    if (Before == First) return;
    const TRowSpan Body = ConvexRow(WideLineBody(At(Before), F, FWidth), FY);
    Cover(Body.Left, Body.Right);
  }

  // The whole runs of rows Low .. High of quarter Q.
  void Rows(const TStretch& S) {
    if (Open(S)) Split(S, [&](const TStretch& Half) { Rows(Half); });
  }

  // Covers what the stretch surely covers; whether it may cover more that is not covered yet.
  bool Open(const TStretch& S) {
    if (FCount == Size()) return false;
    const auto [Q, Low, High] = S;
    if (Low == High) {
      Run(FRing.RowFirst(Q, Low), FRing.RowLast(Q, Low));
      return false;
    }
    const TPoint64 F0 = At(FRing.RowFirst(Q, Low)), L0 = At(FRing.RowLast(Q, Low));
    const TPoint64 F1 = At(FRing.RowFirst(Q, High)), L1 = At(FRing.RowLast(Q, High));
    // Every run between lies between these two: in columns LeftLow .. RightHigh, on rows
    // Top .. Bottom.
    const int64_t LeftLow = std::min({F0.X, L0.X, F1.X, L1.X});
    const int64_t RightHigh = std::max({F0.X, L0.X, F1.X, L1.X});
    const int64_t Top = std::min(F0.Y, F1.Y), Bottom = std::max(F0.Y, F1.Y);
    // What any of them may cover: the widest dot row they reach this row with, the steps onto
    // them (from a row farther out) and how far a step's body passes its dots.
    const int64_t MayFrom = std::max(FY - Bottom - 1, FPen.Top());
    const int64_t MayTo = std::min(FY - Top + 1, FPen.Bottom());
    if (MayFrom > MayTo) return false;
    const TExtent Widest = FPen.At(std::clamp<int64_t>(0, MayFrom, MayTo));
    const int64_t MayLeft = LeftLow + Widest.Left - StepBeyondDots;
    const int64_t MayRight = RightHigh + Widest.Right + 1 + StepBeyondDots;
    // What they cover together, when the dots of all reach this row: each run's part holds the run,
    // and runs one row apart hold neighbouring pixels, so the parts join into one span that holds
    // the two end runs' parts and everything between.
    int64_t SureLeft = MayRight, SureRight = MayRight;
    if (FY - Bottom >= FPen.Top() && FY - Top <= FPen.Bottom()) {
      const TExtent Near = FPen.At(FY - F0.Y), Far = FPen.At(FY - F1.Y);
      SureLeft = std::min(std::min(F0.X, L0.X) + Near.Left, std::min(F1.X, L1.X) + Far.Left);
      SureRight = std::max(std::max(F0.X, L0.X) + Near.Right, std::max(F1.X, L1.X) + Far.Right) + 1;
      Cover(SureLeft, SureRight);
    }
    return !(Covered(MayLeft, SureLeft) && Covered(SureRight, MayRight));
  }

  // The two halves of a stretch, the one nearer the row first: its dots are the wider ones and may
  // leave the other nothing to cover.
  template <typename Take>
  void Split(const TStretch& S, Take&& Visit) {
    const auto [Q, Low, High] = S;
    const int64_t Middle = Low + (High - Low) / 2;
    const bool Downwards = At(FRing.RowFirst(Q, Low)).Y <= At(FRing.RowFirst(Q, High)).Y;
    const bool LowerHalfFirst = (FY <= At(FRing.RowFirst(Q, Middle)).Y) == Downwards;
    const TStretch Lower{Q, Low, Middle}, Upper{Q, Middle + 1, High};
    Visit(LowerHalfFirst ? Lower : Upper);
    Visit(LowerHalfFirst ? Upper : Lower);
  }

  // Stretches kept for the next level while going level by level, at most MostPending of them.
  static constexpr size_t MostPending = 1024;
  std::vector<TStretch> FPending, FLevel;

  const TEllipseRing& FRing;
  const TBox& FBox;
  const TArcPath& FPath;
  bool FClosed;
  int64_t FWidth;
  const TPenRows& FPen;
  std::vector<uint8_t>& FCovered;
  int64_t FY = 0, FCount = 0;
};

}  // namespace

void WideOutline(TBitmap& Bitmap, const TEllipseRing& Ring, const TBox& Box, const TArcPath& Path,
                 bool Closed, int64_t Width, TDibPixel Color, TCache* Cache) {
  if (Path.Empty) return;
  // A path of one pixel is no line unless it comes back to that pixel.
  if (Path.FirstPlace == Path.LastPlace && !Closed) return;
  std::optional<TEllipseRows> Own;
  const TPenRows Pen(PenDot(Width, Cache, Own));
  std::vector<uint8_t> Covered(static_cast<size_t>(Bitmap.Width()));
  TWideRow Row(Ring, Box, Path, Closed, Width, Pen, Covered);
  for (int64_t Y = 0; Y < Bitmap.Height(); ++Y) {
    Row.Mark(Y);
    for (int64_t X = 0; X < Bitmap.Width();) {
      if (Covered[static_cast<size_t>(X)] == 0) {
        ++X;
        continue;
      }
      const int64_t Start = X;
      while (X < Bitmap.Width() && Covered[static_cast<size_t>(X)] != 0) ++X;
      clip::Span(Bitmap, Start, X, Y, Color);
    }
  }
}

TPoint64 PieCentre(const TBox& Box) {
  auto Half = [](int64_t Sum) { return Sum >= 0 ? Sum / 2 : -((-Sum + 1) / 2); };
  return {Half(Box.Left + Box.Right), Half(Box.Top + Box.Bottom)};
}

}  // namespace gdi::raster
