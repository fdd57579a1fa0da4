/*
 * Turns timed readings into a scrolling strip chart drawn off-screen. Reading times fall into
 * columns of a fixed time grid: a column holds Span/Columns milliseconds. THistory keeps one
 * TColumn per column in a ring, with the low, high and first value and the line back to the
 * previous reading. TChartPicture keeps the plot as its own ring bitmap, where a column's x is its
 * number minus FRingOrigin, wrapped, so scrolling only redraws the new columns; ComposePlot copies
 * that ring into FPicture in two parts. Configure must run before anything is drawn: until then
 * Append and Clear only change the history.
 */
#include "controls/strip_chart/ChartPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/vcl/SysUtils.h"

namespace StripChart {

namespace {

// Products of a time and a column count need more than 64 bits for times far from now.
__extension__ typedef __int128 TWide;

// C++ division truncates toward zero; one is taken off when there is a remainder and the signs
// differ, so the quotient rounds down: -7 / 2 gives -3 with remainder -1, hence -4.
TWide FloorDiv(TWide A, TWide B) { return A / B - ((A % B != 0) && ((A < 0) != (B < 0))); }
// Rounds up through negation: CeilDiv(7, 2) = -FloorDiv(-7, 2) = -(-4) = 4.
TWide CeilDiv(TWide A, TWide B) { return -FloorDiv(-A, B); }

// Results beyond the int64_t range are clamped to its ends instead of wrapping.
int64_t Narrow(TWide Value) {
  return static_cast<int64_t>(std::clamp<TWide>(Value, std::numeric_limits<int64_t>::min(),
                                                 std::numeric_limits<int64_t>::max()));
}

// The time grid's steps, in milliseconds, from the finest.
constexpr std::array<int64_t, 18> kTimeSteps = {{
    1'000, 2'000, 5'000, 10'000, 15'000, 30'000,              // seconds
    60'000, 120'000, 300'000, 600'000, 900'000, 1'800'000,    // minutes
    3'600'000, 7'200'000, 10'800'000, 21'600'000, 43'200'000, // hours
    86'400'000,                                               // a day
}};

// The gap between the plot's frame and the value labels, and between labels and the face's edge.
constexpr int32_t kLabelGap = 3;
// The mark around an extreme reaches this far from its point; its value is written this far away.
constexpr int32_t kMarkReach = 2;
constexpr int32_t kMarkTextGap = 4;

}  // namespace

// % keeps the sign of a negative column, so Width is added back: column -3 in a ring of 10 is at x
// 7. Width must be positive.
int32_t RingX(int64_t Column, int32_t Width) {
  const int64_t X = Column % Width;
  return static_cast<int32_t>(X < 0 ? X + Width : X);
}

// Column k holds the times in [k * SpanMs / Columns, (k + 1) * SpanMs / Columns). With 100 columns
// over 60 000 ms each column is 600 ms, and 1 234 567 ms gives floor(123 456 700 / 60 000) = 2057;
// times before zero round down too.
int64_t ColumnOf(int64_t Msecs, int32_t Columns, int64_t SpanMs) {
  return Narrow(FloorDiv(TWide{Msecs} * Columns, SpanMs));
}

// The first whole millisecond at or after the column's start, rounded up: column 2057 of 100 over
// 60 000 ms starts at 1 234 200.
int64_t ColumnStart(int64_t Column, int32_t Columns, int64_t SpanMs) {
  return Narrow(CeilDiv(TWide{Column} * SpanMs, Columns));
}

// The column covers milliseconds Start to End - 1, and holds a multiple of StepMs exactly when the
// floors of End - 1 and Start - 1 over the step differ. With a 10 000 ms step, column 2066 (1 239
// 600 to 1 240 199) gives 124 and 123, so it holds 1 240 000. A column with no whole millisecond
// gives false.
bool ColumnHoldsMultiple(int64_t Column, int32_t Columns, int64_t SpanMs, int64_t StepMs) {
  const TWide Start = ColumnStart(Column, Columns, SpanMs);
  const TWide End = ColumnStart(Column + 1, Columns, SpanMs);
  return FloorDiv(End - 1, StepMs) != FloorDiv(Start - 1, StepMs);
}

// Row 0 is Max and the last row is Min; values outside the range are clamped to the edge rows. An
// empty, reversed or non-finite range puts every value on the middle row. Example: Min 0, Max 100
// and 51 rows give Last 50; value 30 gives 0.3 * 50 = 15, so row 35.
int32_t RowOf(double Value, double Min, double Max, int32_t Rows) {
  const int32_t Last = std::max(Rows - 1, 0);
  if (!(Max > Min) || !std::isfinite(Max - Min)) return Last / 2;
  const double Fraction = std::clamp((Value - Min) / (Max - Min), 0.0, 1.0);
  return Last - static_cast<int32_t>(std::nearbyint(Fraction * Last));
}

// The smallest of 1, 2, 5 or 10 times a power of ten that splits Range into at most MaxSteps
// steps; the 1e-9 lets exact fits through rounding error. Min 0, Max 37 and 5 steps: Least 7.4 and
// Power 1; 37, 18.5 and 7.4 steps are too many, and 3.7 fits, so the step is 10. The result is 0
// when there is nothing to split.
double ValueStep(double Min, double Max, int32_t MaxSteps) {
  const double Range = Max - Min;
  if (!(Range > 0) || !std::isfinite(Range) || MaxSteps < 1) return 0;
  const double Least = Range / MaxSteps;
  const double Power = std::pow(10.0, std::floor(std::log10(Least)));
  for (const double Multiple : {1.0, 2.0, 5.0, 10.0})
    if (Range / (Multiple * Power) <= MaxSteps * (1 + 1e-9)) return Multiple * Power;
  return 10 * Power;
}

// Decimals that steps of the 1, 2 or 5 times ten form need: 0.05 gives ceil(1.30) = 2. The 1e-9
// keeps 0.1 at exactly 1 decimal despite log10's rounding, and the count is capped at 15.
int32_t StepDecimals(double Step) {
  if (!(Step > 0) || Step >= 1) return 0;
  return std::min(static_cast<int32_t>(std::ceil(-std::log10(Step) - 1e-9)), 15);
}

// The finest step that gives at most MaxSteps grid lines over the span; MaxSteps below 1 counts as
// 1. 60 000 ms with 6 steps passes 1 000, 2 000 and 5 000 (6 000, 12 000, 30 000) and takes 10
// 000. Spans over six days get a day.
int64_t TimeStep(int64_t SpanMs, int32_t MaxSteps) {
  for (const int64_t Step : kTimeSteps)
    if (SpanMs <= Step * std::max(MaxSteps, 1)) return Step;
  return kTimeSteps.back();
}

// Whole hours from two hours up, whole minutes from two minutes up, else seconds, with
// milliseconds dropped: 90 000 gives "-90 s", 3 600 000 gives "-60 min", 7 200 000 gives "-2 h".
std::string SpanText(int64_t SpanMs) {
  const int64_t Seconds = SpanMs / 1000;
  if (Seconds % 3600 == 0 && Seconds >= 7200) return "-" + vcl::IntToStr(Seconds / 3600) + " h";
  if (Seconds % 60 == 0 && Seconds >= 120) return "-" + vcl::IntToStr(Seconds / 60) + " min";
  return "-" + vcl::IntToStr(Seconds) + " s";
}

// Floor division keeps times just before zero in the second before it, not in second 0. When
// localtime_r fails, a placeholder is shown instead of a time.
std::string TimeOfDay(int64_t Msecs) {
  const std::time_t Seconds = static_cast<std::time_t>(FloorDiv(Msecs, 1000));
  std::tm Local{};
  if (localtime_r(&Seconds, &Local) == nullptr) return "--:--:--";
  char Text[16];
  std::strftime(Text, sizeof Text, "%H:%M:%S", &Local);
  return Text;
}

// ---- THistory ----------------------------------------------------------------------------------

THistory::THistory(int32_t Columns, int64_t SpanMs)
    : FColumns(std::max(Columns, 1)),
      FSpanMs(std::max<int64_t>(SpanMs, 1)),
      FSlots(static_cast<size_t>(FColumns)) {}

// Maps any column onto the ring as RingX does; it does not check that the column lies in the
// window.
TColumn& THistory::Slot(int64_t Column) {
  int64_t Index = Column % FColumns;
  if (Index < 0) Index += FColumns;
  return FSlots[static_cast<size_t>(Index)];
}

// Only the last FColumns columns up to FNewest are live; any other column, and any column of an
// empty history, reads as one shared empty TColumn.
const TColumn& THistory::At(int64_t Column) const {
  static const TColumn Nothing;
  if (Empty() || Column > FNewest || Column <= FNewest - FColumns) return Nothing;
  return const_cast<THistory*>(this)->Slot(Column);
}

// Forgetting the last value also means the next reading is not joined by a line to an earlier one.
void THistory::Clear() {
  std::fill(FSlots.begin(), FSlots.end(), TColumn{});
  FNewestTime.reset();
  FLastValue.reset();
}

// Three outcomes: a restart when the history is empty or the reading falls before the newest
// column, a scroll when it falls after it, and Newest when it lands in the newest column.
THistory::TAppended THistory::Append(int64_t Msecs, std::optional<double> Value) {
  const int64_t Column = ColumnOf(Msecs, FColumns, FSpanMs);
  TAppended Result{TChange::Newest, 0};
  if (Empty() || Column < FNewest) {
    // A reading from before the newest column cannot be placed among drawn ones: the chart
    // follows the readings' times, so it starts anew from there.
    Clear();
    FNewest = Column;
    Result = {TChange::Restarted, 0};
  } else if (Column > FNewest) {
    // Only the passed columns still in the window are blanked: with FNewest 10, 4 columns and a
    // reading in column 100, columns 97 to 100 are cleared, so a long gap costs at most a ring's
    // width.
    for (int64_t Passed = std::max(FNewest + 1, Column - FColumns + 1); Passed <= Column; ++Passed)
      Slot(Passed) = TColumn{};
    Result = {TChange::Scrolled, Column - FNewest};
    FNewest = Column;
  }
  // The newest time never moves back, even when a later reading in the same column carries an
  // earlier time.
  FNewestTime = std::max(FNewestTime.value_or(Msecs), Msecs);
  // A reading without a value is a gap: the line breaks there, and the next value is not joined
  // back across it.
  if (!Value) {
    FLastValue.reset();
    return Result;
  }
  TColumn& Entry = Slot(Column);
  // The first value in a column fixes First and starts the join back to the previous value, but
  // only when that value lies in an earlier column at most a span back.
  if (Entry.Values == 0) {
    Entry.Low = Entry.High = Entry.First = *Value;
    Entry.Joined = FLastValue && FLastValue->Column < Column &&
                   Column - FLastValue->Column <= FColumns;
    if (Entry.Joined) {
      Entry.JoinColumn = FLastValue->Column;
      Entry.JoinValue = FLastValue->Value;
    }
  } else {
    Entry.Low = std::min(Entry.Low, *Value);
    Entry.High = std::max(Entry.High, *Value);
  }
  // The count saturates at the int32_t maximum instead of overflowing.
  Entry.Values = std::min(Entry.Values, std::numeric_limits<int32_t>::max() - 1) + 1;
  FLastValue = TExtreme{*Value, Column};
  return Result;
}

// Scans the window oldest to newest; strict < keeps the oldest column among equal lows.
std::optional<TExtreme> THistory::Lowest() const {
  std::optional<TExtreme> Found;
  for (int64_t Column = FNewest - FColumns + 1; Column <= FNewest; ++Column) {
    const TColumn& Entry = At(Column);
    if (Entry.Values > 0 && (!Found || Entry.Low < Found->Value)) Found = {Entry.Low, Column};
  }
  return Found;
}

// Same scan as Lowest; strict > keeps the oldest column among equal highs.
std::optional<TExtreme> THistory::Highest() const {
  std::optional<TExtreme> Found;
  for (int64_t Column = FNewest - FColumns + 1; Column <= FNewest; ++Column) {
    const TColumn& Entry = At(Column);
    if (Entry.Values > 0 && (!Found || Entry.High > Found->Value)) Found = {Entry.High, Column};
  }
  return Found;
}

// Columns outside the window are dropped. An empty target takes the whole entry, First and join
// included; a filled one keeps its own First and join and widens only its range and count.
void THistory::Merge(int64_t Column, const TColumn& Entry) {
  if (Column <= FNewest - FColumns || Column > FNewest) return;
  TColumn& Target = Slot(Column);
  if (Target.Values == 0) {
    Target = Entry;
    return;
  }
  Target.Low = std::min(Target.Low, Entry.Low);
  Target.High = std::max(Target.High, Entry.High);
  Target.Values = std::min<int64_t>(int64_t{Target.Values} + Entry.Values,
                                    std::numeric_limits<int32_t>::max());
}

// Rebuilds the history on a new grid. Each old column moves to the new column holding its start
// time, and the newest column follows from the newest reading's time. Several old columns can
// merge into one, and those that fall before the new window are lost. Columns are visited oldest
// first, so a merged column keeps the oldest entry's First and join. A join survives only while it
// still points to an earlier column at most a span back.
THistory THistory::Regridded(int32_t Columns, int64_t SpanMs) const {
  THistory Result(Columns, SpanMs);
  if (Empty()) return Result;
  Result.FNewestTime = FNewestTime;
  Result.FNewest = ColumnOf(*FNewestTime, Result.FColumns, Result.FSpanMs);
  const auto NewColumn = [&](int64_t Column) {
    return ColumnOf(ColumnStart(Column, FColumns, FSpanMs), Result.FColumns, Result.FSpanMs);
  };
  for (int64_t Column = FNewest - FColumns + 1; Column <= FNewest; ++Column) {
    TColumn Entry = At(Column);
    if (Entry.Values == 0) continue;
    const int64_t Target = NewColumn(Column);
    Entry.JoinColumn = NewColumn(Entry.JoinColumn);
    Entry.Joined = Entry.Joined && Entry.JoinColumn < Target &&
                   Target - Entry.JoinColumn <= Result.FColumns;
    Result.Merge(Target, Entry);
  }
  if (FLastValue) Result.FLastValue = TExtreme{FLastValue->Value, NewColumn(FLastValue->Column)};
  return Result;
}

// ---- Drawing -----------------------------------------------------------------------------------

TChartLayout LayoutFor(int32_t Width, int32_t Height, int32_t LabelWidth, int32_t TextHeight,
                       const TChartSettings& Settings) {
  // The labels are centred on their rows: half a line above the top row and below the bottom one.
  const int32_t HalfLine = Settings.ShowLabels ? TextHeight / 2 : 0;
  // Room for the widest label with kLabelGap on both sides of it, or none without labels.
  const int32_t FrameLeft = Settings.ShowLabels ? LabelWidth + 2 * kLabelGap : 0;
  const int32_t FrameTop = HalfLine;
  // With a time row, the frame ends a pixel above it. Without one, it leaves the half line that
  // the lowest label reaches below its row.
  const int32_t FrameBottom =
      Settings.ShowTime ? Height - TextHeight - 1 : Height - (Settings.ShowLabels ? TextHeight - HalfLine : 0);
  TChartLayout Layout;
  // The plot lies one pixel inside the frame; the max calls keep its size at zero or more.
  // Example: 200 by 100, labels 30 wide, text 14 high, labels and time shown: HalfLine 7,
  // FrameLeft 36, FrameBottom 85, so the plot is (37, 8, 199, 84), 162 by 76.
  Layout.Plot = gdi::Rect(FrameLeft + 1, FrameTop + 1, std::max(Width - 1, FrameLeft + 1),
                          std::max(FrameBottom - 1, FrameTop + 1));
  Layout.LabelRight = FrameLeft - kLabelGap;
  Layout.TimeTop = Height - TextHeight;
  return Layout;
}

// Redraws one ring column from scratch: background, then grid, then the join line and the bar from
// low to high. Its x comes from the column's distance to Rules.RingOrigin, not from its place on
// screen.
void DrawColumn(gdi::TBitmap& Plot, const THistory& History, int64_t Column,
                const TPlotRules& Rules) {
  const int32_t Width = Plot.Width();
  const int32_t Rows = Plot.Height();
  if (Width <= 0) return;
  const auto YOf = [&](double Value) {
    return RowOf(Value, Rules.Settings.Min, Rules.Settings.Max, Rows);
  };
  const int32_t X = RingX(Column - Rules.RingOrigin, Width);
  gdi::TCanvas& Canvas = Plot.Canvas();

  Canvas.Brush().SetColor(Rules.Colors.Plot);
  Canvas.FillRect(gdi::Rect(X, 0, X + 1, Rows));
  if (Rules.Settings.ShowGrid) {
    Canvas.Brush().SetColor(Rules.Colors.Grid);
    // A vertical grid line marks each column that holds a multiple of the time step.
    if (ColumnHoldsMultiple(Column, History.Columns(), History.SpanMs(), Rules.TimeStep))
      Canvas.FillRect(gdi::Rect(X, 0, X + 1, Rows));
    if (Rules.RowStep > 0) {
      const double Step = Rules.RowStep;
      // A dot for each multiple of the value step from Min to Max, on that value's row.
      for (double K = std::ceil(Rules.Settings.Min / Step); K * Step <= Rules.Settings.Max; ++K) {
        const int32_t Y = YOf(K * Step);
        Canvas.FillRect(gdi::Rect(X, Y, X + 1, Y + 1));
      }
    }
  }

  const TColumn& Entry = History.At(Column);
  if (Entry.Values == 0) return;
  if (Entry.Joined) {
    Canvas.Pen().SetColor(Rules.Colors.Trace);
    Canvas.Pen().SetWidth(1);
    Canvas.Pen().SetStyle(gdi::psSolid);
    // A join reaches back at most a span: where it passes the ring's left end, its rest is the
    // same line a ring's width to the right.
    const int32_t Back = static_cast<int32_t>(Column - Entry.JoinColumn);
    // The line is drawn once at its place and, when its start lies left of x 0, once more a ring's
    // width to the right. Example: width 100, X 2, Back 5: from -3 to 2, then from 97 to 102.
    for (const int32_t Offset : {0, Width}) {
      if (Offset > 0 && X - Back >= 0) break;
      Canvas.MoveTo(X - Back + Offset, YOf(Entry.JoinValue));
      Canvas.LineTo(X + Offset, YOf(Entry.First));
    }
  }
  Canvas.Brush().SetColor(Rules.Colors.Trace);
  // The high value's row is above the low value's, so the bar runs from YOf(High) down to YOf(Low)
  // inclusive.
  Canvas.FillRect(gdi::Rect(X, YOf(Entry.High), X + 1, YOf(Entry.Low) + 1));
}

TChartPicture::TChartPicture() = default;

TPlotRules TChartPicture::Rules() const {
  return {FSettings, FColors, FRowStep, FTimeStep, FRingOrigin};
}

void TChartPicture::Configure(int32_t Width, int32_t Height, const TChartSettings& Settings,
                              const TChartColors& Colors) {
  // Negative sizes count as zero; the span is at least 1 ms.
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  // After the first call, identical arguments change nothing and redraw nothing.
  if (FConfigured && Width == FWidth && Height == FHeight && Settings == FSettings &&
      Colors == FColors)
    return;
  FConfigured = true;
  FWidth = Width;
  FHeight = Height;
  FSettings = Settings;
  FSettings.SpanMs = std::max<int64_t>(Settings.SpanMs, 1);
  FColors = Colors;
  FPicture.SetSize(Width, Height);

  // The value grid takes a step that leaves a line of text and some room between its rows; the
  // labels' width then settles the plot's.
  gdi::TCanvas& Canvas = FPicture.Canvas();
  // Order matters: the row step needs the plot's height, the labels' width needs the row step, and
  // the real layout needs the labels' width.
  const int32_t TextHeight = Canvas.TextHeight("0");
  const TChartLayout Unlabelled = LayoutFor(Width, Height, 0, TextHeight, FSettings);
  const int32_t PlotRows = Unlabelled.Plot.Bottom - Unlabelled.Plot.Top;
  // One step per text line plus 4 pixels of rows, from 1 to 10: 76 rows with 14-pixel text give 76
  // / 18 = 4.
  FRowStep = ValueStep(FSettings.Min, FSettings.Max,
                       std::clamp(PlotRows / (TextHeight + 4), 1, 10));
  int32_t LabelWidth = 0;
  if (FRowStep > 0)
    for (double K = std::ceil(FSettings.Min / FRowStep); K * FRowStep <= FSettings.Max; ++K)
      LabelWidth = std::max(LabelWidth, Canvas.TextWidth(ValueText(K * FRowStep,
                                                                   StepDecimals(FRowStep))));
  FLayout = LayoutFor(Width, Height, LabelWidth, TextHeight, FSettings);
  const int32_t PlotWidth = FLayout.Plot.Right - FLayout.Plot.Left;
  FTimeStep = TimeStep(FSettings.SpanMs, 6);

  // A new plot width or span moves the readings onto the new grid instead of losing them.
  if (PlotWidth != FHistory.Columns() || FSettings.SpanMs != FHistory.SpanMs())
    FHistory = FHistory.Regridded(PlotWidth, FSettings.SpanMs);
  RedrawPlot();
  ComposeAll();
}

// Non-finite values count as gaps.
void TChartPicture::Append(int64_t Msecs, std::optional<double> Value) {
  if (Value && !std::isfinite(*Value)) Value.reset();
  const THistory::TAppended Change = FHistory.Append(Msecs, Value);
  if (!FConfigured) return;
  const int64_t Newest = FHistory.Newest();
  switch (Change.Change) {
    case THistory::TChange::Restarted:
      RedrawPlot();
      break;
    // The shift is capped at the plot's width, so a long gap redraws each ring column once.
    case THistory::TChange::Scrolled:
      // The ring's oldest columns become the newest: nothing drawn moves.
      DrawColumns(Newest - std::min<int64_t>(Change.Shift, FPlot.Width()) + 1, Newest);
      break;
    case THistory::TChange::Newest:
      DrawColumns(Newest, Newest);
      break;
  }
  ComposePlot();
}

void TChartPicture::Clear() {
  FHistory.Clear();
  if (!FConfigured) return;
  RedrawPlot();
  ComposePlot();
}

void TChartPicture::DrawColumns(int64_t First, int64_t Last) {
  const TPlotRules PlotRules = Rules();
  for (int64_t Column = First; Column <= Last; ++Column)
    DrawColumn(FPlot, FHistory, Column, PlotRules);
}

void TChartPicture::RedrawPlot() {
  ++FPlotRedraws;
  // The ring takes the plot's size, and its origin is put at the oldest live column, so a fresh
  // ring starts at x 0.
  FPlot.SetSize(FLayout.Plot.Right - FLayout.Plot.Left, FLayout.Plot.Bottom - FLayout.Plot.Top);
  // Drawn whole, the ring starts at its oldest column.
  FRingOrigin = FHistory.Newest() - FPlot.Width() + 1;
  DrawColumns(FHistory.Newest() - FPlot.Width() + 1, FHistory.Newest());
}

// Value == 0 also holds for -0.0, so a negative zero is written as 0.
std::string TChartPicture::ValueText(double Value, int32_t Decimals) const {
  // -0 is written as 0.
  return vcl::Format("%." + vcl::IntToStr(Decimals) + "f", Value == 0 ? 0.0L : Value);
}

// What does not move with the readings: the face, the frame and the value labels.
void TChartPicture::ComposeAll() {
  gdi::TCanvas& Canvas = FPicture.Canvas();
  Canvas.Brush().SetColor(FColors.Face);
  Canvas.FillRect(gdi::Rect(0, 0, FWidth, FHeight));
  const gdi::TRect& Plot = FLayout.Plot;
  DrawFrame();
  if (FSettings.ShowLabels && FRowStep > 0) {
    Canvas.Font().SetColor(FColors.Text);
    const int32_t HalfLine = Canvas.TextHeight("0") / 2;
    // Labels use the same RowOf and plot height as the grid dots, right-aligned at LabelRight and
    // centred on their rows.
    for (double K = std::ceil(FSettings.Min / FRowStep); K * FRowStep <= FSettings.Max; ++K) {
      const std::string Text = ValueText(K * FRowStep, StepDecimals(FRowStep));
      const int32_t Row = RowOf(K * FRowStep, FSettings.Min, FSettings.Max, FPlot.Height());
      Canvas.TextOut(FLayout.LabelRight - Canvas.TextWidth(Text), Plot.Top + Row - HalfLine, Text);
    }
  }
  ComposePlot();
}

// The frame around the plot, and a ring of the face around the frame, as far as a mark reaches.
void TChartPicture::DrawFrame() {
  static_assert(kMarkReach <= 2, "a mark reaches no further than the ring around the frame");
  const gdi::TRect& Plot = FLayout.Plot;
  gdi::TCanvas& Canvas = FPicture.Canvas();
  Canvas.Pen().SetWidth(1);
  Canvas.Brush().SetStyle(gdi::bsClear);
  Canvas.Pen().SetColor(FColors.Face);
  // Both rectangles are drawn as outlines only (clear brush): the face colour two pixels out, the
  // frame one pixel out.
  Canvas.Rectangle(Plot.Left - 2, Plot.Top - 2, Plot.Right + 2, Plot.Bottom + 2);
  Canvas.Pen().SetColor(FColors.Frame);
  Canvas.Rectangle(Plot.Left - 1, Plot.Top - 1, Plot.Right + 1, Plot.Bottom + 1);
}

// What moves with the readings: the plot, the extremes on it and the newest reading's time.
void TChartPicture::ComposePlot() {
  const gdi::TRect& Plot = FLayout.Plot;
  gdi::TCanvas& Canvas = FPicture.Canvas();
  const int32_t TextHeight = Canvas.TextHeight("0");
  // The ring from its oldest column on, then from its start up to the newest.
  const int32_t Width = FPlot.Width();
  // Oldest is the ring x of the oldest live column. With width 100, origin 0 and newest 130 it is
  // 31: x 31 to 99 go to the plot's left, then x 0 to 30 after them.
  const int32_t Oldest = Width > 0 ? RingX(FHistory.Newest() + 1 - FRingOrigin, Width) : 0;
  gdi::BitBlt(Canvas, Plot.Left, Plot.Top, Width - Oldest, FPlot.Height(), FPlot.Canvas(), Oldest,
              0);
  gdi::BitBlt(Canvas, Plot.Left + Width - Oldest, Plot.Top, Oldest, FPlot.Height(), FPlot.Canvas(),
              0, 0);
  if (FSettings.ShowExtremes && !FHistory.Empty()) {
    gdi::TCanvas& Marks = Canvas;
    // Extremes get one decimal more than the labels.
    const int32_t Decimals = StepDecimals(FRowStep) + 1;
    const auto Mark = [&](const TExtreme& Extreme, bool Above) {
      // The newest column is at the plot's right edge, and each older one a pixel further left.
      const int32_t X =
          Plot.Left + Width - 1 - static_cast<int32_t>(FHistory.Newest() - Extreme.Column);
      const int32_t Y =
          Plot.Top + RowOf(Extreme.Value, FSettings.Min, FSettings.Max, FPlot.Height());
      Marks.Pen().SetColor(FColors.Marks);
      Marks.Pen().SetWidth(1);
      Marks.Brush().SetStyle(gdi::bsClear);
      Marks.Ellipse(X - kMarkReach, Y - kMarkReach, X + kMarkReach + 1, Y + kMarkReach + 1);
      // The value beside the mark, on the plot's background so that the trace does not hide it:
      // right of the mark unless it would leave the plot, above the highest, below the lowest.
      const std::string Text = ValueText(Extreme.Value, Decimals);
      const int32_t TextWidth = Marks.TextWidth(Text);
      int32_t TextX = X + kMarkTextGap;
      // The value goes left of the mark when it would pass the plot's right edge, and never starts
      // left of the plot.
      if (TextX + TextWidth > Plot.Right)
        TextX = std::max(X - kMarkTextGap - TextWidth, Plot.Left);
      // Above the mark for the highest, below for the lowest, clamped so that it stays within the
      // plot's rows.
      const int32_t TextY = std::clamp(Above ? Y - TextHeight : Y + 1, Plot.Top,
                                       std::max(Plot.Bottom - TextHeight, Plot.Top));
      Marks.Font().SetColor(FColors.Marks);
      Marks.Brush().SetColor(FColors.Plot);
      Marks.TextOut(TextX, TextY, Text);
    };
    const std::optional<TExtreme> Highest = FHistory.Highest();
    const std::optional<TExtreme> Lowest = FHistory.Lowest();
    if (Highest) Mark(*Highest, true);
    // When low and high are equal, only one mark is drawn.
    if (Lowest && Highest && Lowest->Value < Highest->Value) Mark(*Lowest, false);
    // A mark at the plot's edge reaches over the frame and a pixel beyond: both are drawn again.
    DrawFrame();
  }

  if (FSettings.ShowTime) {
    // Under the plot only: the lowest value label may reach into these rows on its left.
    Canvas.Brush().SetColor(FColors.Face);
    // The time row is cleared from a pixel left of the plot to the right edge: the span on the
    // left and the newest reading's time on the right.
    Canvas.FillRect(gdi::Rect(Plot.Left - 1, FLayout.TimeTop, FWidth, FHeight));
    Canvas.Font().SetColor(FColors.Text);
    Canvas.Brush().SetStyle(gdi::bsClear);
    Canvas.TextOut(Plot.Left, FLayout.TimeTop, SpanText(FSettings.SpanMs));
    if (!FHistory.Empty()) {
      const std::string Time = TimeOfDay(FHistory.NewestTime());
      Canvas.TextOut(Plot.Right - Canvas.TextWidth(Time), FLayout.TimeTop, Time);
    }
  }
}

}  // namespace StripChart
