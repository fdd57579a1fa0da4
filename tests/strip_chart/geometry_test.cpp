// Times to columns, values to rows, and the grid's steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "controls/strip_chart/ChartPicture.h"

namespace StripChart {
namespace {

TEST(ChartGeometry, ColumnsCutTimeEvenlyAndAgreeWithTheirStarts) {
  struct TCase {
    int32_t Columns;
    int64_t SpanMs;
  };
  // One column per 100 ms; 7 columns of 1000/7 ms; far more columns than milliseconds.
  for (const TCase Case : {TCase{600, 60'000}, TCase{7, 1'000}, TCase{600, 300}}) {
    SCOPED_TRACE(Case.Columns);
    for (const int64_t Column : {int64_t{-5}, int64_t{0}, int64_t{1}, int64_t{3},
                                 int64_t{1'700'000'000'000} / 100}) {
      const int64_t Start = ColumnStart(Column, Case.Columns, Case.SpanMs);
      const int64_t Next = ColumnStart(Column + 1, Case.Columns, Case.SpanMs);
      // A column's times are exactly those from its start to the next column's start (a column
      // narrower than a millisecond may hold none).
      if (Next > Start) {
        EXPECT_EQ(ColumnOf(Start, Case.Columns, Case.SpanMs), Column);
      }
      EXPECT_LT(ColumnOf(Start - 1, Case.Columns, Case.SpanMs), Column);
      EXPECT_GT(ColumnOf(Next, Case.Columns, Case.SpanMs), Column);
    }
    // A whole span is Columns columns wherever it starts.
    EXPECT_EQ(ColumnOf(1'234'567 + Case.SpanMs * 5, Case.Columns, Case.SpanMs) -
                  ColumnOf(1'234'567, Case.Columns, Case.SpanMs),
              5 * Case.Columns);
  }
  // Times before the epoch round down, and the far ends of time do not overflow.
  EXPECT_EQ(ColumnOf(-1, 600, 60'000), -1);
  EXPECT_EQ(ColumnOf(-100, 600, 60'000), -1);
  EXPECT_EQ(ColumnOf(-101, 600, 60'000), -2);
  EXPECT_EQ(ColumnOf(std::numeric_limits<int64_t>::max(), 16384, 1000),
            std::numeric_limits<int64_t>::max());
}

TEST(ChartGeometry, GridLinesFallInTheColumnHoldingTheirTime) {
  // 10 columns a second: a line each second lies in every tenth column, negative times included.
  for (int64_t Column = -25; Column < 25; ++Column)
    EXPECT_EQ(ColumnHoldsMultiple(Column, 10, 1000, 1000), Column % 10 == 0) << Column;
  // Columns wider than the step hold a line each.
  EXPECT_TRUE(ColumnHoldsMultiple(7, 10, 60'000, 1000));
}

TEST(ChartGeometry, ValuesMapToRowsFromBottomToTop) {
  struct TCase {
    double Value, Min, Max;
    int32_t Rows, Row;
  };
  constexpr TCase Cases[] = {
      {0, 0, 360, 101, 100},    // Min on the bottom row
      {360, 0, 360, 101, 0},    // Max on the top row
      {180, 0, 360, 101, 50},   // halfway
      {1.8, 0, 360, 101, 100},  // half a row above the bottom rounds to even: row 0 up
      {5.4, 0, 360, 101, 98},   // one and a half rows: 2 up
      {-50, 0, 360, 101, 100},  // below the range: the bottom row
      {999, 0, 360, 101, 0},    // above it: the top row
      {5, 10, 10, 9, 4},        // an empty range: the middle row
      {5, 10, -10, 9, 4},       // a reversed one likewise
      {5, 0, 10, 1, 0},         // a single row
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(RowOf(Case.Value, Case.Min, Case.Max, Case.Rows), Case.Row) << Case.Value;
}

TEST(ChartGeometry, StepsAreRoundNumbersWithinTheirCount) {
  struct TCase {
    double Min, Max;
    int32_t MaxSteps;
    double Step;
    int32_t Decimals;
  };
  constexpr TCase Cases[] = {
      {0, 360, 4, 100, 0},   // 3.6 steps of 100
      {0, 345, 8, 50, 0},
      {0, 90, 5, 20, 0},
      {0, 1, 5, 0.2, 1},
      {-0.05, 0.05, 4, 0.05, 2},
      {10, 10, 4, 0, 0},     // nothing to cut
  };
  for (const TCase& Case : Cases) {
    const double Step = ValueStep(Case.Min, Case.Max, Case.MaxSteps);
    EXPECT_DOUBLE_EQ(Step, Case.Step) << Case.Max;
    EXPECT_EQ(StepDecimals(Step), Case.Decimals) << Case.Max;
  }
  EXPECT_EQ(TimeStep(60'000, 6), 10'000);
  EXPECT_EQ(TimeStep(3'600'000, 6), 600'000);
  EXPECT_EQ(TimeStep(int64_t{30} * 86'400'000, 6), 86'400'000);  // the largest when none fits
  EXPECT_EQ(SpanText(60'000), "-60 s");
  EXPECT_EQ(SpanText(300'000), "-5 min");
  EXPECT_EQ(SpanText(7'200'000), "-2 h");
}

}  // namespace
}  // namespace StripChart
