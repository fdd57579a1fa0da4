#pragma once
// The strip chart's colours from a palette, for every host of its picture.
#include <QColor>
#include <QPalette>

#include "controls/strip_chart/ChartPicture.h"

namespace StripChart {

// The chart's colours from Palette, in the colour group it is shown with, and its trace's colour.
TChartColors ColorsFrom(const QPalette& Palette, QPalette::ColorGroup Group, const QColor& Trace);

}  // namespace StripChart
