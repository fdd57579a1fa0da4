/*
 * Reads an oracle sheet into its size, its cases and its drawing lines, and replays those lines on
 * a bitmap's canvas. ReadSheet keeps "size W H", the "# case" headers and every line that is not a
 * comment, unparsed. Draw sizes the bitmap and resets pen and brush, then hands each line to Run,
 * which parses the operation word and its numbers and calls the matching TCanvas method. Pen and
 * brush settings carry over from one line to the next, so the order of the lines matters.
 */
#include "OracleScript.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gdi::oracle {

namespace {

TColor ColorArg(std::istream& In) {
  std::string Text;
  In >> Text;
  // Base 0 lets stoul take "0xFF" as 255, a leading 0 as octal, or plain decimal; a missing or
  // non-numeric word throws.
  return static_cast<TColor>(std::stoul(Text, nullptr, 0));
}

std::vector<int32_t> IntArgs(std::istream& In) {
  std::vector<int32_t> Values;
  int32_t V;
  while (In >> V) Values.push_back(V);
  return Values;
}

void Run(const std::string& Line, TCanvas& Canvas) {
  std::istringstream In(Line);
  std::string Op;
  In >> Op;
  if (Op == "pen") {
    Canvas.Pen().SetColor(ColorArg(In));
    int32_t Width = 1;
    In >> Width;
    Canvas.Pen().SetWidth(Width);
    // "pen" also turns the pen back on after a "nullpen".
    Canvas.Pen().SetStyle(psSolid);
  } else if (Op == "nullpen") {
    Canvas.Pen().SetStyle(psClear);
  } else if (Op == "brush") {
    Canvas.Brush().SetColor(ColorArg(In));
  } else if (Op == "nobrush") {
    Canvas.Brush().SetStyle(bsClear);
  } else if (Op == "pixel") {
    int32_t X, Y;
    In >> X >> Y;
    Canvas.SetPixel(X, Y, ColorArg(In));
  } else {
    const std::vector<int32_t> A = IntArgs(In);
    // Any other count throws, too many numbers as well as too few.
    auto Need = [&](size_t N) {
      if (A.size() != N) throw std::runtime_error("wrong argument count: " + Line);
    };
    if (Op == "fillrect") {
      Need(4);
      Canvas.FillRect(Rect(A[0], A[1], A[2], A[3]));
    } else if (Op == "rect") {
      Need(4);
      Canvas.Rectangle(A[0], A[1], A[2], A[3]);
    } else if (Op == "ellipse") {
      Need(4);
      Canvas.Ellipse(A[0], A[1], A[2], A[3]);
    } else if (Op == "pie" || Op == "arc") {
      Need(8);
      // Pie and Arc take the same eight arguments, so one member pointer serves both.
      const auto Shape = Op == "pie" ? &TCanvas::Pie : &TCanvas::Arc;
      (Canvas.*Shape)(A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7]);
    } else if (Op == "moveto") {
      Need(2);
      Canvas.MoveTo(A[0], A[1]);
    } else if (Op == "lineto") {
      Need(2);
      Canvas.LineTo(A[0], A[1]);
    } else if (Op == "polyline") {
      std::vector<TPoint> Points;
      // Numbers are paired into points; an odd last number is dropped.
      for (size_t I = 0; I + 1 < A.size(); I += 2) Points.push_back({A[I], A[I + 1]});
      Canvas.Polyline(Points);
    } else {
      throw std::runtime_error("unknown operation: " + Line);
    }
  }
}

}  // namespace

TSheet ReadSheet(const std::string& Path) {
  std::ifstream File(Path);
  if (!File) throw std::runtime_error("cannot read " + Path);
  TSheet Sheet;
  std::string Line;
  while (std::getline(File, Line)) {
    std::istringstream In(Line);
    std::string Word;
    if (!(In >> Word)) continue;
    if (Word == "#") {
      if (In >> Word && Word == "case") {
        TCase Case;
        // Other "#" lines are plain comments and are skipped.
        In >> Case.Kind >> Case.Name >> Case.Cell.Left >> Case.Cell.Top >> Case.Cell.Right >>
            Case.Cell.Bottom;
        Sheet.Cases.push_back(Case);
      }
    } else if (Word == "size") {
      In >> Sheet.Width >> Sheet.Height;
    } else if (Word[0] != '#') {
      // Operations are checked only when Draw runs them, so an unknown one throws there.
      Sheet.Ops.push_back(Line);
    }
  }
  return Sheet;
}

void Draw(const TSheet& Sheet, TBitmap& Bitmap, int Times) {
  // Sizing to 0 by 0 first, as RasterTesting's Reset does, keeps no earlier picture.
  Bitmap.SetSize(0, 0);
  Bitmap.SetSize(Sheet.Width, Sheet.Height);
  TCanvas& Canvas = Bitmap.Canvas();
  Canvas.Pen() = TPen();
  Canvas.Brush() = TBrush();
  for (const std::string& Op : Sheet.Ops)
    for (int I = 0; I < (Op.starts_with("lineto") ? 1 : Times); ++I) Run(Op, Canvas);
}

}  // namespace gdi::oracle
