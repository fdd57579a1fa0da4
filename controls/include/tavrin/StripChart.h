#pragma once
// TStripChart, the scrolling trace of a value over time, as a program outside this project
// includes it.
#include "controls/strip_chart/StripChart.h"
