#pragma once
// The strip chart's picture, apart from any widget: the history of readings kept as one entry per
// pixel column, the rules that map times to columns and values to rows, and the drawing on the
// raster. A host (the widget, a QML item, a panel tile) owns a TChartPicture, hands it readings and
// its size, settings and colours, and shows the bitmap it composes.
//
// Time runs in whole columns: column k holds the readings whose time t (milliseconds since the
// epoch) gives floor(t x Columns / Span) = k, so a column's place never depends on when the chart
// started, and the newest reading's column is the plot's right edge. The plot is drawn as a ring of
// columns (a whole redraw puts the oldest at its start) and shown from its oldest column on: appending a reading in a
// later column draws only the columns passed, in place of the oldest, and the picture scrolls by
// showing the ring from a new start; a reading in the newest column redraws that column only. Each
// column is drawn from its own entry alone, on top of the columns before it, so that scrolling and
// drawing the shifted history afresh give the same pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/Graphics.h"

namespace StripChart {

// ---- Geometry, as pure functions ----

// Where column Column lies in a ring of Width (> 0) columns: Column mod Width, from 0.
int32_t RingX(int64_t Column, int32_t Width);

// The column of time Msecs on a plot of Columns columns showing SpanMs milliseconds (both > 0).
int64_t ColumnOf(int64_t Msecs, int32_t Columns, int64_t SpanMs);
// The first millisecond of column Column: the least time whose column it is.
int64_t ColumnStart(int64_t Column, int32_t Columns, int64_t SpanMs);
// Whether a multiple of StepMs (> 0) falls within column Column.
bool ColumnHoldsMultiple(int64_t Column, int32_t Columns, int64_t SpanMs, int64_t StepMs);

// The row of Value on a plot of Rows rows (row 0 at the top) from Min at the bottom row to Max at the
// top row, rounded to the nearest row; values beyond the range lie on the edge rows. With Max not
// above Min every value lies on the middle row.
int32_t RowOf(double Value, double Min, double Max, int32_t Rows);

// A step of 1, 2 or 5 times a power of ten that cuts Max - Min into at most MaxSteps steps, the
// smallest such; 0 for an empty or reversed range.
double ValueStep(double Min, double Max, int32_t MaxSteps);
// The decimals that write multiples of Step exactly enough: none for a step of 1 or more.
int32_t StepDecimals(double Step);
// A step of time (1, 2, 5, 10, 15, 30 s, 1, 2, 5, 10, 15, 30 min, 1, 2, 3, 6, 12 h, 1 day) that cuts
// SpanMs into at most MaxSteps steps, the smallest such; the largest when none does.
int64_t TimeStep(int64_t SpanMs, int32_t MaxSteps);

// "-60 s", "-5 min", "-2 h": how far back the plot's left edge lies.
std::string SpanText(int64_t SpanMs);
// The local time of day of Msecs, "HH:MM:SS".
std::string TimeOfDay(int64_t Msecs);

// ---- The history ----

// What the readings of one column left: their extremes, the first value and where the trace comes
// from into it.
struct TColumn {
  int32_t Values = 0;  // readings with a value; 0: the column is empty (or holds only gaps)
  double Low = 0;
  double High = 0;
  double First = 0;
  // The value before First when no gap lies between them and it lies in an earlier column, at most
  // a span back: the trace joins it to First.
  bool Joined = false;
  int64_t JoinColumn = 0;
  double JoinValue = 0;
};

// An extreme of the history: its value and the column it lies in.
struct TExtreme {
  double Value;
  int64_t Column;
};

// The columns of the last span: one entry per column, whatever comes in, so that the memory is
// bounded by the plot's width.
class THistory {
 public:
  // How an appended reading changed the columns.
  enum class TChange : uint8_t {
    Newest,    // it went into the newest column
    Scrolled,  // it started a later column: Shift columns passed
    Restarted  // the first reading, or one older than the newest column: the history starts anew
  };
  struct TAppended {
    TChange Change;
    int64_t Shift;
  };

  THistory() = default;
  THistory(int32_t Columns, int64_t SpanMs);

  // Value: the reading's value, none for a gap (a reading without a value).
  TAppended Append(int64_t Msecs, std::optional<double> Value);
  void Clear();

  int32_t Columns() const { return FColumns; }
  int64_t SpanMs() const { return FSpanMs; }
  bool Empty() const { return !FNewestTime.has_value(); }
  // The newest column and the time of the newest reading; meaningful unless Empty().
  int64_t Newest() const { return FNewest; }
  int64_t NewestTime() const { return FNewestTime.value_or(0); }
  // The value of the reading appended last; none when it was a gap, or after Clear().
  std::optional<double> LastValue() const {
    return FLastValue ? std::optional<double>(FLastValue->Value) : std::nullopt;
  }
  // A kept column (Newest() - Columns() < Column <= Newest()); any other is empty.
  const TColumn& At(int64_t Column) const;

  // The lowest and highest values of the kept columns, the leftmost where several are equal.
  std::optional<TExtreme> Lowest() const;
  std::optional<TExtreme> Highest() const;

  // The same readings in columns of another width or span: each kept column goes to the column of
  // its first millisecond. Finer columns than the readings had show each old column's values in
  // its first new column.
  THistory Regridded(int32_t Columns, int64_t SpanMs) const;

 private:
  TColumn& Slot(int64_t Column);
  void Merge(int64_t Column, const TColumn& Entry);

  int32_t FColumns = 1;
  int64_t FSpanMs = 60000;
  std::vector<TColumn> FSlots = std::vector<TColumn>(1);  // column k at k mod FColumns
  int64_t FNewest = 0;
  std::optional<int64_t> FNewestTime;
  // The last reading's column and value when it had one: the next value joins it.
  std::optional<TExtreme> FLastValue;
};

// ---- Drawing ----

struct TChartSettings {
  int64_t SpanMs = 60000;
  double Min = 0;
  double Max = 360;
  bool ShowGrid = true;
  bool ShowLabels = true;    // the values of the grid's rows left of the plot
  bool ShowTime = true;      // the span and the newest reading's time under the plot
  bool ShowExtremes = true;  // the lowest and highest value marked and written

  bool operator==(const TChartSettings&) const = default;
};

// Plain colours (no system colours): the host resolves them from its palette.
struct TChartColors {
  gdi::TColor Face = 0xF0F0F0;        // around the plot
  gdi::TColor Text = gdi::clBlack;    // labels and times, on the face
  gdi::TColor Frame = gdi::clGray;    // the line around the plot
  gdi::TColor Plot = gdi::clWhite;    // the plot's background
  gdi::TColor Grid = 0xDCDCDC;        // the grid on it
  gdi::TColor Trace = 0xC00000;       // the readings
  gdi::TColor Marks = gdi::clBlack;   // the extremes' marks and values, on the plot

  bool operator==(const TChartColors&) const = default;
};

// Where the parts of a picture lie.
struct TChartLayout {
  gdi::TRect Plot;       // the plot's pixels, inside the frame
  int32_t LabelRight;    // the value labels end here, right-aligned
  int32_t TimeTop;       // the span and the time are written from this row
};

// The layout of a Width x Height picture whose labels are at most LabelWidth wide and whose text
// is TextHeight high. The plot may come out empty on a small picture.
TChartLayout LayoutFor(int32_t Width, int32_t Height, int32_t LabelWidth, int32_t TextHeight,
                       const TChartSettings& Settings);

// Draws column Column of History onto the ring Plot, at RingX(Column - RingOrigin): the
// background and grid,
// then the join from the column before and the column's range of values. Everything it draws
// lies in Column and, for the join, in the columns back to the one joined.
struct TPlotRules {
  const TChartSettings& Settings;
  const TChartColors& Colors;
  double RowStep;     // the value grid's step; 0 for none
  int64_t TimeStep;   // the time grid's step in milliseconds
  int64_t RingOrigin; // the column at the ring's start
};
void DrawColumn(gdi::TBitmap& Plot, const THistory& History, int64_t Column,
                const TPlotRules& Rules);

// A composed chart: the history, the plot drawn from it, and the whole picture.
class TChartPicture {
 public:
  TChartPicture();

  // The picture's size, settings and colours; when any of them differs from the last, the history
  // moves to the new columns and the picture is drawn anew, once.
  void Configure(int32_t Width, int32_t Height, const TChartSettings& Settings,
                 const TChartColors& Colors);

  // A reading, or a gap (no value); the plot scrolls and draws what changed, and the picture is
  // composed again. A value that is not a finite number is a gap.
  void Append(int64_t Msecs, std::optional<double> Value);
  void Clear();

  const THistory& History() const { return FHistory; }
  const TChartSettings& Settings() const { return FSettings; }
  const TChartLayout& Layout() const { return FLayout; }
  // The plot as a ring of columns (see RingX), and the whole picture.
  const gdi::TBitmap& Plot() const { return FPlot; }
  const gdi::TBitmap& Picture() const { return FPicture; }
  // How many times the whole plot was drawn: once per Configure that changed anything.
  int64_t PlotRedraws() const { return FPlotRedraws; }

 private:
  TPlotRules Rules() const;
  void RedrawPlot();
  void DrawColumns(int64_t First, int64_t Last);
  void ComposeAll();
  void DrawFrame();
  void ComposePlot();
  std::string ValueText(double Value, int32_t Decimals) const;

  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TChartSettings FSettings;
  TChartColors FColors;
  bool FConfigured = false;
  TChartLayout FLayout{};
  double FRowStep = 0;
  int64_t FTimeStep = 1000;
  THistory FHistory;
  gdi::TBitmap FPlot;
  gdi::TBitmap FPicture;
  int64_t FPlotRedraws = 0;
  int64_t FRingOrigin = 0;  // the column at the ring's start
};

}  // namespace StripChart
