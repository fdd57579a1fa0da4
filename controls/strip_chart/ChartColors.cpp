#include "controls/strip_chart/ChartColors.h"

#include "platform/vcl/SysUtils.h"

namespace StripChart {

namespace {

// A colour Part of the way (of 256) from Base to Over: the grid, a faint trace of the text's colour
// on the plot's background, stays faint in light and dark schemes alike.
gdi::TColor Mix(const QColor& Base, const QColor& Over, int Part) {
  const auto Channel = [Part](int From, int To) { return From + (To - From) * Part / 256; };
  return vcl::FromQColor(QColor(Channel(Base.red(), Over.red()),
                                Channel(Base.green(), Over.green()),
                                Channel(Base.blue(), Over.blue())));
}

constexpr int kGridPart = 40;

}  // namespace

TChartColors ColorsFrom(const QPalette& Palette, QPalette::ColorGroup Group, const QColor& Trace) {
  TChartColors Colors;
  Colors.Face = vcl::FromQColor(Palette.color(Group, QPalette::Window));
  Colors.Text = vcl::FromQColor(Palette.color(Group, QPalette::WindowText));
  Colors.Frame = vcl::FromQColor(Palette.color(Group, QPalette::Dark));
  Colors.Plot = vcl::FromQColor(Palette.color(Group, QPalette::Base));
  Colors.Grid =
      Mix(Palette.color(Group, QPalette::Base), Palette.color(Group, QPalette::Text), kGridPart);
  Colors.Trace = vcl::FromQColor(Trace);
  Colors.Marks = vcl::FromQColor(Palette.color(Group, QPalette::Text));
  return Colors;
}

}  // namespace StripChart
