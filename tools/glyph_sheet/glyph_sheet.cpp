// glyph_sheet: draws every glyph of one LCD font table, enlarged and labelled with its character code,
// into a PNG, so that a person can review a whole font at a glance.
//
//   glyph_sheet <table> <file.png> [dot size in pixels]
//
// <table> is one of Matrix5x7, Matrix5x8, Matrix7x9, Matrix9x12, MatrixHitachi, MatrixHitachi5x10.
// Glyphs are laid out sixteen to a line, each line starting at a multiple of 16, so that a glyph's
// place also tells its code.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "controls/lcd/Matrix.h"

namespace {

// A table seen through what the sheet needs: its size, its codes and one dot at a time.
struct TFont {
  const char* Name;
  int Columns;
  int Rows;
  int FirstCode;
  int Glyphs;
  int Baseline;  // the row letters stand on, counted from 1; rows below it hold descenders
  std::function<bool(int Glyph, int Row, int Column)> Lit;
};

template <typename Table>
TFont FontOf(const char* Name, const Table& Dots, int FirstCode, int Baseline) {
  return {Name, Table::ColumnCount, Table::RowCount, FirstCode, Table::GlyphCount, Baseline,
          [&Dots](int Glyph, int Row, int Column) { return Dots.Dot(Glyph, Row, Column) == 1; }};
}

bool FindFont(const std::string& Name, TFont& Font) {
  using namespace Matrix;
  const TFont Fonts[] = {
      FontOf("Matrix5x7", Matrix5x7, FirstCode, 7),
      FontOf("Matrix5x8", Matrix5x8, FirstCode, 7),
      FontOf("Matrix7x9", Matrix7x9, FirstCode, 9),
      FontOf("Matrix9x12", Matrix9x12, FirstCode, 11),
      FontOf("MatrixHitachi", MatrixHitachi, FirstCode, 7),
      FontOf("MatrixHitachi5x10", MatrixHitachi5x10, FirstCodeHitachi5x10, 7),
  };
  for (const TFont& Candidate : Fonts)
    if (Name == Candidate.Name) {
      Font = Candidate;
      return true;
    }
  return false;
}

constexpr int GlyphsPerLine = 16;
constexpr int Margin = 16;
constexpr int TitleHeight = 28;
constexpr int LabelHeight = 16;
constexpr int Gap = 12;  // between neighbouring glyph boxes

const QColor Paper(255, 255, 255);
const QColor GlyphBackground(222, 230, 206);  // the glass around the dots
const QColor DotOn(24, 36, 24);
const QColor DotOff(200, 210, 186);
const QColor Ink(0, 0, 0);
const QColor RuleInk(190, 40, 40);  // ticks at the baseline

QImage GlyphSheet(const TFont& Font, int DotSize) {
  const int Pitch = DotSize + 1;
  const int GlyphWidth = Font.Columns * Pitch + 1;
  const int GlyphHeight = Font.Rows * Pitch + 1;
  const int FirstLine = Font.FirstCode / GlyphsPerLine;
  const int Lines = (Font.FirstCode + Font.Glyphs - 1) / GlyphsPerLine - FirstLine + 1;
  const int BoxWidth = std::max(GlyphWidth, 28) + Gap;
  const int BoxHeight = LabelHeight + GlyphHeight + Gap;

  QImage Sheet(2 * Margin + GlyphsPerLine * BoxWidth, 2 * Margin + TitleHeight + Lines * BoxHeight,
               QImage::Format_RGB32);
  Sheet.fill(Paper);
  QPainter Painter(&Sheet);
  QFont TitleFont("DejaVu Sans", 14, QFont::Bold);
  QFont LabelFont("DejaVu Sans", 8);
  Painter.setPen(Ink);
  Painter.setFont(TitleFont);
  Painter.drawText(Margin, Margin, Sheet.width() - 2 * Margin, TitleHeight, Qt::AlignLeft | Qt::AlignTop,
                   QString("%1: %2 x %3 dots, codes %4 to %5")
                       .arg(Font.Name)
                       .arg(Font.Columns)
                       .arg(Font.Rows)
                       .arg(Font.FirstCode)
                       .arg(Font.FirstCode + Font.Glyphs - 1));
  Painter.setFont(LabelFont);

  for (int Glyph = 0; Glyph < Font.Glyphs; ++Glyph) {
    const int Code = Font.FirstCode + Glyph;
    const int Left = Margin + (Code % GlyphsPerLine) * BoxWidth;
    const int Top = Margin + TitleHeight + (Code / GlyphsPerLine - FirstLine) * BoxHeight;
    Painter.setPen(Ink);
    Painter.drawText(Left, Top, BoxWidth - Gap, LabelHeight, Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(Code));
    const int GlyphLeft = Left + (BoxWidth - Gap - GlyphWidth) / 2;
    const int GlyphTop = Top + LabelHeight;
    Painter.fillRect(GlyphLeft, GlyphTop, GlyphWidth, GlyphHeight, GlyphBackground);
    for (int Row = 0; Row < Font.Rows; ++Row)
      for (int Column = 0; Column < Font.Columns; ++Column)
        Painter.fillRect(GlyphLeft + 1 + Column * Pitch, GlyphTop + 1 + Row * Pitch, DotSize, DotSize,
                         Font.Lit(Glyph, Row, Column) ? DotOn : DotOff);
    if (Font.Baseline < Font.Rows) {  // a tick on either side under the baseline row
      Painter.fillRect(GlyphLeft - 3, GlyphTop + Font.Baseline * Pitch, 2, 1, RuleInk);
      Painter.fillRect(GlyphLeft + GlyphWidth + 1, GlyphTop + Font.Baseline * Pitch, 2, 1, RuleInk);
    }
  }
  return Sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication Application(argc, argv);

  TFont Font;
  const int DotSize = argc > 3 ? std::atoi(argv[3]) : 7;
  if (argc < 3 || argc > 4 || !FindFont(argv[1], Font) || DotSize < 1 || DotSize > 40) {
    std::fprintf(stderr,
                 "usage: glyph_sheet <table> <file.png> [dot size 1..40, default 7]\n"
                 "tables: Matrix5x7 Matrix5x8 Matrix7x9 Matrix9x12 MatrixHitachi MatrixHitachi5x10\n");
    return 2;
  }
  if (!GlyphSheet(Font, DotSize).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "glyph_sheet: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
