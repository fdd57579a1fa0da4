/*
 * Turns --chart into a chart span and feeds each reading to a strip chart. TakeChart, the option
 * table's handler, gives the default span when the option has no value and rejects a value that is
 * not a number from MinSpan to one day. TChartFeed::Take rescales the value axis only when the
 * travel changes, then appends the angle, or a gap, at the reading's time in milliseconds.
 */
#include "program/ChartFeed.h"

#include <chrono>
#include <string>

namespace program {

namespace {

constexpr int32_t DefaultSpan = 60;
// Up to a day: the chart keeps a column per pixel whatever the span.
constexpr int32_t LongestSpan = 24 * 3600;

std::string TakeChart(TChartOptions& Options, std::optional<std::string_view> Value) {
  if (!Value) {
    Options.Span = DefaultSpan;
    return {};
  }
  const std::optional<int32_t> Seconds = cli::Number<int32_t>(*Value);
  // The upper bound is 86400 seconds, one day.
  if (!Seconds || *Seconds < StripChart::TStripChart::MinSpan || *Seconds > LongestSpan)
    return cli::BadValue(*Value, "--chart",
                         "seconds from 1 to " + std::to_string(LongestSpan));
  Options.Span = *Seconds;
  return {};
}

constexpr cli::TOption<TChartOptions> ChartOptionTable[] = {
    {{.Name = "chart",
      .ValueName = "SECONDS",
      .Value = cli::TValue::Optional,
      .Help = "show the angle over the last SECONDS (60 when left out) on a strip chart under "
              "the window's controls; cycles without a signal leave gaps"},
     TakeChart},
};

}  // namespace

cli::TGroup ChartOptionGroup(TChartOptions& Options) {
  return cli::TGroup("Chart", ChartOptionTable, Options);
}

void TChartFeed::Take(const max186::TReading& Reading) {
  // FTravel starts empty, so the first reading always sets the axis; a travel of 900 tenths gives
  // a maximum of 90.0.
  if (Reading.Travel != FTravel) {
    FTravel = Reading.Travel;
    FChart.SetMax(Reading.Travel / 10.0);
  }
  const qint64 Msecs =
      std::chrono::duration_cast<std::chrono::milliseconds>(Reading.Time.time_since_epoch())
          .count();
  // A gap is appended when the status is not Ok or the reading has no angle.
  if (Reading.Status == max186::TSignal::Ok && Reading.Angle)
    FChart.Append(Msecs, static_cast<double>(*Reading.Angle));
  else
    FChart.AppendGap(Msecs);
}

}  // namespace program
