#pragma once
// The strip chart a window program shows under its controls with --chart[=SECONDS]: the option,
// and the sink that hands it each cycle's record.
#include <cstdint>
#include <optional>

#include "controls/strip_chart/StripChart.h"
#include "platform/cli/Options.h"
#include "sensor/Record.h"

namespace program {

struct TChartOptions {
  std::optional<int32_t> Span;  // seconds across the chart; none: no chart
};

// --chart[=SECONDS].
cli::TGroup ChartOptionGroup(TChartOptions& Options);

// Each cycle's angle goes on the chart at the cycle's time; a cycle without one (no signal, a port
// error) is a gap. The value axis runs from 0 to the travel of the record's sensor model.
class TChartFeed final : public max186::TReadingSink {
 public:
  explicit TChartFeed(StripChart::TStripChart& Chart) : FChart(Chart) {}

  void Take(const max186::TReading& Reading) override;

 private:
  StripChart::TStripChart& FChart;
  std::optional<int32_t> FTravel;  // the travel the axis shows, in tenths of a degree
};

}  // namespace program
