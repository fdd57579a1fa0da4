#pragma once
// Helpers for the LCD label's tests: a recorder of message boxes, a label that counts its paints, the
// demonstration display, and dot-by-dot checks of character cells.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/lcd/LCD_Lab.h"
#include "controls/lcd/LCD_Lab_p.h"
#include "platform/gdi/Color.h"
#include "platform/vcl/Dialogs.h"
#include "tests/ClassicPalette.h"

namespace lcd_testing {

// Replaces the message box for its lifetime and records every call.
class TMessageRecorder {
 public:
  struct TCall {
    std::string Msg;
    vcl::TMsgDlgType Type;
    vcl::TMsgDlgButtons Buttons;
    int32_t HelpCtx;
  };

  TMessageRecorder() {
    FPrevious = vcl::SetMessageDlgPresenter(
        [this](const std::string& Msg, vcl::TMsgDlgType Type, vcl::TMsgDlgButtons Buttons,
               int32_t HelpCtx) {
          Calls.push_back({Msg, Type, Buttons, HelpCtx});
          return int32_t{vcl::mrOk};
        });
  }
  ~TMessageRecorder() { vcl::SetMessageDlgPresenter(FPrevious); }
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;

  std::vector<TCall> Calls;

 private:
  vcl::TMessageDlgPresenter FPrevious;
};

// A label that counts how often it paints, whether from a repaint request or called directly.
class TCountingLabel : public LCD_Lab::TLCDLabel {
 public:
  using TLCDLabel::TLCDLabel;
  void Paint() override {
    ++Paints;
    TLCDLabel::Paint();
  }
  int Paints = 0;
};

// Delivers pending repaint requests.
inline void ProcessEvents() {
  for (int Round = 0; Round < 3; ++Round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The demonstration window's display: 90 x 32, mat5x7, pix2x2, PixelSpacing 1, CharSpacing 2,
// LineSpacing 2, BorderSpace 5, 5 characters on 1 line, lit dots yellow, dark dots $AAAAAA.
template <typename Label = LCD_Lab::TLCDLabel>
std::unique_ptr<Label> DemoDisplay() {
  auto Display = std::make_unique<Label>();
  Display->setPalette(classic_palette::ClassicPalette());
  Display->SetNoOfChars(5);
  Display->SetPixelOn(gdi::clYellow);
  Display->SetPixelOff(0xAAAAAA);
  Display->Paint();
  return Display;
}

inline gdi::TColor PixelAt(const LCD_Lab::TLCDLabel& Label, int32_t X, int32_t Y) {
  return Surface(Label).Canvas().Pixels(X, Y);
}

// ---- Glyph patterns as tables write them: "| 0 | 48 | 16 | .###. | #...# | ... |" ----

struct TGlyphPattern {
  std::string Character;
  int Code = 0;
  int Index = 0;
  std::vector<std::string> Rows;  // '#' lit, '.' dark, column 1 leftmost
};

inline std::vector<std::string> SplitCells(const std::string& Line) {
  std::vector<std::string> Cells;
  std::stringstream Stream(Line);
  std::string Cell;
  std::getline(Stream, Cell, '|');  // before the first bar
  while (std::getline(Stream, Cell, '|')) {
    const auto First = Cell.find_first_not_of(' ');
    const auto Last = Cell.find_last_not_of(' ');
    Cells.push_back(First == std::string::npos ? "" : Cell.substr(First, Last - First + 1));
  }
  if (!Cells.empty() && Cells.back().empty()) Cells.pop_back();  // after the last bar
  return Cells;
}

// Rows of a table with one column per dot row: Character | Code | Index | Row 1 | Row 2 | ...
inline std::vector<TGlyphPattern> ParseGlyphTable(const std::string& Table) {
  std::vector<TGlyphPattern> Glyphs;
  std::stringstream Stream(Table);
  std::string Line;
  while (std::getline(Stream, Line)) {
    const auto Cells = SplitCells(Line);
    if (Cells.size() < 4 || Cells[1].empty() || !std::isdigit(static_cast<unsigned char>(Cells[1][0])))
      continue;  // heading, rule or blank line
    TGlyphPattern Glyph;
    Glyph.Character = Cells[0];
    Glyph.Code = std::stoi(Cells[1]);
    Glyph.Index = std::stoi(Cells[2]);
    Glyph.Rows.assign(Cells.begin() + 3, Cells.end());
    Glyphs.push_back(Glyph);
  }
  return Glyphs;
}

// Rows of a table whose last column holds all dot rows: Table | Character | Code | Index | r1 / r2 / ...
struct TNamedGlyph {
  std::string Table;
  TGlyphPattern Glyph;
};
inline std::vector<TNamedGlyph> ParseSlashGlyphTable(const std::string& Table) {
  std::vector<TNamedGlyph> Glyphs;
  std::stringstream Stream(Table);
  std::string Line;
  while (std::getline(Stream, Line)) {
    const auto Cells = SplitCells(Line);
    if (Cells.size() != 5 || Cells[2].empty() || !std::isdigit(static_cast<unsigned char>(Cells[2][0])))
      continue;
    TNamedGlyph Named;
    Named.Table = Cells[0];
    Named.Glyph.Character = Cells[1];
    Named.Glyph.Code = std::stoi(Cells[2]);
    Named.Glyph.Index = std::stoi(Cells[3]);
    std::stringstream Rows(Cells[4]);
    std::string Row;
    while (std::getline(Rows, Row, '/')) Named.Glyph.Rows.push_back(SplitCells("|" + Row + "|")[0]);
    Glyphs.push_back(Named);
  }
  return Glyphs;
}

// The rows of a glyph with dark rows added below up to RowCount.
inline std::vector<std::string> WithDarkRows(std::vector<std::string> Rows, int RowCount) {
  const std::string Dark(Rows.front().size(), '.');
  while (static_cast<int>(Rows.size()) < RowCount) Rows.push_back(Dark);
  return Rows;
}

// ---- Cell checks ----

struct TCellLook {
  int32_t DotSize = 2;
  int32_t Pitch = 3;  // dot size + pixel spacing
  gdi::TColor On = gdi::clYellow;
  gdi::TColor Off = 0xAAAAAA;
};

// Every pixel of every dot box of the cell whose top-left pixel is (X, Y) is On for '#' and Off for
// '.', as Square dots draw them.
inline testing::AssertionResult CellShows(const gdi::TBitmap& Bitmap, int32_t X, int32_t Y,
                                          const std::vector<std::string>& Rows,
                                          const TCellLook& Look) {
  std::ostringstream Faults;
  int FaultCount = 0;
  for (size_t Row = 0; Row < Rows.size(); ++Row) {
    for (size_t Column = 0; Column < Rows[Row].size(); ++Column) {
      const gdi::TColor Want = Rows[Row][Column] == '#' ? Look.On : Look.Off;
      for (int32_t DY = 0; DY < Look.DotSize; ++DY) {
        for (int32_t DX = 0; DX < Look.DotSize; ++DX) {
          const int32_t PX = X + static_cast<int32_t>(Column) * Look.Pitch + DX;
          const int32_t PY = Y + static_cast<int32_t>(Row) * Look.Pitch + DY;
          const gdi::TColor Got = Bitmap.Canvas().Pixels(PX, PY);
          if (Got != Want && FaultCount++ < 5)
            Faults << " dot (row " << Row + 1 << ", column " << Column + 1 << ") pixel (" << PX << ", "
                   << PY << ") is 0x" << std::hex << Got << " instead of 0x" << Want << std::dec << ";";
        }
      }
    }
  }
  if (FaultCount == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "cell at (" << X << ", " << Y << "): " << FaultCount
                                     << " wrong pixels:" << Faults.str();
}

inline std::vector<std::string> DarkCell(int Columns, int Rows) {
  return std::vector<std::string>(static_cast<size_t>(Rows), std::string(static_cast<size_t>(Columns), '.'));
}

}  // namespace lcd_testing
