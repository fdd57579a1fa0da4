// The canvas primitives with any coordinates, pens, brushes and fonts, on a small bitmap: nothing
// may crash or take work and memory beyond the picture, and a drawing is the same picture moved
// when every coordinate moves by a few pixels, whether the canvas records shapes or not, and the
// same as the corner of a larger bitmap (a pen far wider than the picture included).
#include <array>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/gdi/Graphics.h"

namespace {

using namespace gdi;

enum class TKind : uint8_t { Pen, Brush, Font, FillRect, Line, Polyline, Rectangle, Ellipse, Pie,
                             Arc, Pixel, Text, Count };

// One call on the canvas; coordinates come in pairs (X, Y).
struct TOp {
  TKind Kind = TKind::Pen;
  std::vector<int32_t> Coords;
  int32_t Number = 0;  // pen or font height
  TColor Color = 0;
  uint8_t Style = 0;
  std::string Text;
};

constexpr std::array<TColor, 4> Colors = {clBlack, clRed, clYellow, clBtnFace};

TOp ReadOp(fuzz::TInput& In) {
  TOp Op;
  Op.Kind = static_cast<TKind>(In.Choice(static_cast<uint32_t>(TKind::Count)));
  // Coordinate pairs by kind; a polyline has up to six points.
  constexpr size_t Pairs[] = {0, 0, 0, 2, 2, 0, 2, 2, 4, 4, 1, 1};
  const size_t Count =
      Op.Kind == TKind::Polyline ? In.Choice(6) + 1 : Pairs[static_cast<size_t>(Op.Kind)];
  for (size_t I = 0; I < 2 * Count; ++I)
    Op.Coords.push_back(In.Number(40));
  Op.Number = In.Number(6);
  Op.Color = Colors[In.Choice(Colors.size())];
  Op.Style = In.Byte();
  if (Op.Kind == TKind::Text) Op.Text = In.Text(6);
  return Op;
}

// Whether every coordinate stays a 32-bit value when moved by (DX, DY).
bool Movable(const std::vector<TOp>& Ops, int32_t DX, int32_t DY) {
  for (const TOp& Op : Ops)
    for (size_t I = 0; I < Op.Coords.size(); ++I) {
      const int64_t Moved = int64_t{Op.Coords[I]} + (I % 2 == 0 ? DX : DY);
      if (Moved != static_cast<int32_t>(Moved)) return false;
    }
  return true;
}

void Draw(TCanvas& C, const std::vector<TOp>& Ops, int32_t DX, int32_t DY) {
  C.Pen() = TPen();
  C.Brush() = TBrush();
  C.Font() = TFont();
  for (const TOp& Op : Ops) {
    std::vector<int32_t> P = Op.Coords;
    for (size_t I = 0; I < P.size(); ++I) P[I] += I % 2 == 0 ? DX : DY;
    switch (Op.Kind) {
      case TKind::Pen:
        C.Pen().SetColor(Op.Color);
        C.Pen().SetWidth(Op.Number);
        C.Pen().SetStyle(Op.Style % 4 == 0 ? psClear : psSolid);
        break;
      case TKind::Brush:
        C.Brush().SetColor(Op.Color);
        if (Op.Style % 4 == 0) C.Brush().SetStyle(bsClear);
        break;
      case TKind::Font:
        C.Font().SetHeight(Op.Number);
        C.Font().SetColor(Op.Color);
        C.Font().SetStyle(Op.Style);
        break;
      case TKind::FillRect: C.FillRect(Rect(P[0], P[1], P[2], P[3])); break;
      case TKind::Line:
        C.MoveTo(P[0], P[1]);
        C.LineTo(P[2], P[3]);
        break;
      case TKind::Polyline: {
        std::vector<TPoint> Points;
        for (size_t I = 0; I < P.size(); I += 2) Points.push_back({P[I], P[I + 1]});
        C.Polyline(Points);
        break;
      }
      case TKind::Rectangle: C.Rectangle(P[0], P[1], P[2], P[3]); break;
      case TKind::Ellipse: C.Ellipse(P[0], P[1], P[2], P[3]); break;
      case TKind::Pie: C.Pie(P[0], P[1], P[2], P[3], P[4], P[5], P[6], P[7]); break;
      case TKind::Arc: C.Arc(P[0], P[1], P[2], P[3], P[4], P[5], P[6], P[7]); break;
      case TKind::Pixel: C.SetPixel(P[0], P[1], Op.Color); break;
      case TKind::Text: C.TextOut(P[0], P[1], Op.Text); break;
      case TKind::Count: break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TInput In(Data, Size);
  const int32_t W = static_cast<int32_t>(In.Choice(49)), H = static_cast<int32_t>(In.Choice(49));
  const int32_t DX = static_cast<int32_t>(In.Choice(9)) - 4,
                DY = static_cast<int32_t>(In.Choice(9)) - 4;
  const bool Recorded = In.Bool();
  std::vector<TOp> Ops;
  while (!In.Empty() && Ops.size() < 16) Ops.push_back(ReadOp(In));

  TBitmap Original, Moved, Larger;
  Original.SetSize(W, H);
  Moved.SetSize(W, H);
  Draw(Original.Canvas(), Ops, 0, 0);
  Larger.SetSize(W + 77, H + 53);
  Draw(Larger.Canvas(), Ops, 0, 0);
  for (int32_t Y = 0; Y < H; ++Y)
    for (int32_t X = 0; X < W; ++X)
      fuzz::Check(Larger.Canvas().Pixels(X, Y) == Original.Canvas().Pixels(X, Y),
                  "a drawing is the corner of the same drawing on a larger bitmap");
  if (!Movable(Ops, DX, DY)) return 0;
  // The moved drawing is made on a canvas that records shapes, twice over so that the second time
  // comes from the records (drawing the same again changes nothing), or on one without a cache.
  if (Recorded) {
    Draw(Moved.Canvas(), Ops, DX, DY);
  } else {
    Moved.Canvas().SetCache(nullptr);
  }
  Draw(Moved.Canvas(), Ops, DX, DY);
  for (int32_t Y = 0; Y < H; ++Y)
    for (int32_t X = 0; X < W; ++X) {
      const TColor There = Moved.Canvas().Pixels(X + DX, Y + DY);
      if (There != 0xFFFFFFFF)
        fuzz::Check(There == Original.Canvas().Pixels(X, Y), "a moved drawing is the same picture");
    }
  return 0;
}
