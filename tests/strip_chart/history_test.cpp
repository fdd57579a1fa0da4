// The history: one entry per column of the span, joins between consecutive values, gaps, and what
// happens when readings come out of order.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "controls/strip_chart/ChartPicture.h"

namespace StripChart {
namespace {

constexpr int64_t kStart = 1'700'000'000'000;  // a time of day in 2023, a whole number of seconds

TEST(ChartHistory, KeepsOnlyTheSpanWhateverComesIn) {
  // An hour at 10 readings a second into 60 columns of a minute's span: the extremes are those of
  // the last minute; the great swing an hour ago is gone.
  THistory History(60, 60'000);
  History.Append(kStart, 1000.0);
  History.Append(kStart + 100, -1000.0);
  for (int64_t I = 2; I < 36'000; ++I)
    History.Append(kStart + I * 100, static_cast<double>(I % 50));
  EXPECT_EQ(History.Columns(), 60);
  EXPECT_EQ(History.Lowest()->Value, 0);
  EXPECT_EQ(History.Highest()->Value, 49);
  EXPECT_EQ(History.NewestTime(), kStart + 35'999 * 100);
  // The leftmost of equal extremes: 49 comes every fifth column, the newest among them.
  EXPECT_EQ(History.Newest() - History.Highest()->Column, 55);
}

TEST(ChartHistory, JoinsConsecutiveValuesOnlyAndAcrossEmptyColumns) {
  THistory History(10, 10'000);  // a column a second
  History.Append(kStart, 1.0);
  History.Append(kStart + 3'000, 2.0);  // two empty columns between: still consecutive
  History.Append(kStart + 4'000, std::nullopt);
  History.Append(kStart + 5'000, 3.0);  // after a gap: not joined
  History.Append(kStart + 5'500, 4.0);  // in the same column: widens it
  const int64_t First = ColumnOf(kStart, 10, 10'000);
  EXPECT_FALSE(History.At(First).Joined);
  EXPECT_TRUE(History.At(First + 3).Joined);
  EXPECT_EQ(History.At(First + 3).JoinColumn, First);
  EXPECT_EQ(History.At(First + 3).JoinValue, 1.0);
  EXPECT_EQ(History.At(First + 4).Values, 0);  // the gap's column stays empty
  const TColumn& Last = History.At(First + 5);
  EXPECT_FALSE(Last.Joined);
  EXPECT_EQ(Last.Values, 2);
  EXPECT_EQ(Last.Low, 3.0);
  EXPECT_EQ(Last.High, 4.0);
  EXPECT_EQ(Last.First, 3.0);
  // A value more than a span after the last one is not joined to it.
  History.Append(kStart + 16'000, 5.0);
  EXPECT_FALSE(History.At(First + 16).Joined);
}

TEST(ChartHistory, SaysHowEachReadingMovedTheColumns) {
  THistory History(10, 10'000);
  EXPECT_EQ(History.Append(kStart, 1.0).Change, THistory::TChange::Restarted);
  EXPECT_EQ(History.Append(kStart + 900, 1.0).Change, THistory::TChange::Newest);
  const THistory::TAppended Scrolled = History.Append(kStart + 3'000, 1.0);
  EXPECT_EQ(Scrolled.Change, THistory::TChange::Scrolled);
  EXPECT_EQ(Scrolled.Shift, 3);
  // An earlier time within the newest column is taken there; one before it starts anew.
  EXPECT_EQ(History.Append(kStart + 3'500, 2.0).Change, THistory::TChange::Newest);
  EXPECT_EQ(History.Append(kStart + 1'000, 7.0).Change, THistory::TChange::Restarted);
  EXPECT_EQ(History.Highest()->Value, 7.0);
  EXPECT_EQ(History.NewestTime(), kStart + 1'000);
  // A jump beyond the span leaves nothing of what was.
  History.Append(kStart + 60'000, 3.0);
  EXPECT_EQ(History.Lowest()->Value, 3.0);
  EXPECT_EQ(History.Highest()->Value, 3.0);
}

TEST(ChartHistory, RegriddingKeepsValuesTimesAndJoins) {
  THistory History(100, 10'000);  // ten columns a second
  History.Append(kStart, 1.0);
  History.Append(kStart + 1'000, 9.0);
  History.Append(kStart + 2'000, std::nullopt);
  History.Append(kStart + 3'000, 4.0);
  const THistory Coarse = History.Regridded(10, 10'000);  // a column a second
  const int64_t First = ColumnOf(kStart, 10, 10'000);
  EXPECT_EQ(Coarse.Newest(), First + 3);
  EXPECT_EQ(Coarse.NewestTime(), kStart + 3'000);
  EXPECT_EQ(Coarse.At(First).First, 1.0);
  EXPECT_TRUE(Coarse.At(First + 1).Joined);
  EXPECT_EQ(Coarse.At(First + 1).JoinColumn, First);
  EXPECT_FALSE(Coarse.At(First + 3).Joined);
  EXPECT_EQ(Coarse.Highest()->Value, 9.0);
  // A narrower span keeps only what it shows.
  const THistory Short = History.Regridded(10, 2'000);
  EXPECT_EQ(Short.Lowest()->Value, 4.0);
}

}  // namespace
}  // namespace StripChart
