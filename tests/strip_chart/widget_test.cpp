// The widget: its properties and their declared defaults, its colours from its own palette, and
// readings appended before it is shown.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QImage>
#include <QLocale>
#include <QMetaProperty>
#include <QPalette>
#include <cmath>
#include <limits>

#include "controls/strip_chart/StripChart.h"

namespace StripChart {
namespace {

constexpr qint64 kStart = 1'700'000'000'000;

TEST(StripChartWidget, NewChartHoldsItsDeclaredDefaults) {
  TStripChart Chart;
  const QMetaObject& Meta = *Chart.metaObject();
  int Declared = 0;
  for (int I = Meta.propertyOffset(); I < Meta.propertyCount(); ++I) {
    const QMetaProperty Property = Meta.property(I);
    if (!Property.isStored()) continue;  // read-only: what the chart shows
    const int Info = Meta.indexOfClassInfo(QByteArray("default:") + Property.name());
    ASSERT_GE(Info, 0) << Property.name();
    QVariant Default(QString::fromLatin1(Meta.classInfo(Info).value()));
    ASSERT_TRUE(Default.convert(Property.metaType())) << Property.name();
    EXPECT_EQ(Property.read(&Chart), Default) << Property.name();
    ++Declared;
  }
  EXPECT_EQ(Declared, 8);
}

TEST(StripChartWidget, KeepsItsPropertiesWithinWhatItDraws) {
  TStripChart Chart;
  Chart.SetSpan(0);
  EXPECT_EQ(Chart.Span(), TStripChart::MinSpan);
  Chart.SetSpan(std::numeric_limits<int>::max());
  EXPECT_EQ(Chart.Span(), TStripChart::MaxSpan);
  Chart.SetMax(std::nan(""));
  Chart.SetMin(-std::numeric_limits<double>::infinity());
  EXPECT_EQ(Chart.Min(), 0);
  EXPECT_EQ(Chart.Max(), 360);
  Chart.SetTraceColor(QColor());
  EXPECT_EQ(Chart.TraceColor(), QColor(0, 0, 0xC0));
  EXPECT_FALSE(Chart.HasReadings());
  Chart.AppendGap(kStart);
  EXPECT_TRUE(Chart.HasReadings());
  EXPECT_EQ(Chart.NewestTime(), kStart);
}

// What a screen reader learns of the chart: a chart whose value is the newest reading, in the
// chart's locale, on the value axis; none after a gap or when emptied.
TEST(StripChartWidget, ReadsAsAChartWithTheNewestValue) {
  TStripChart Chart;
  Chart.setLocale(QLocale(QLocale::French));
  Chart.SetMax(345);
  QAccessibleInterface* Access = QAccessible::queryAccessibleInterface(&Chart);
  ASSERT_NE(Access, nullptr);
  EXPECT_EQ(Access->role(), QAccessible::Chart);
  EXPECT_EQ(Access->text(QAccessible::Name), "Strip chart");
  QAccessibleValueInterface* Value = Access->valueInterface();
  ASSERT_NE(Value, nullptr);
  EXPECT_FALSE(Value->currentValue().isValid());
  EXPECT_EQ(Value->maximumValue().toDouble(), 345);
  EXPECT_EQ(Value->minimumValue().toDouble(), 0);

  Chart.Append(kStart, 172.5);
  EXPECT_EQ(Value->currentValue().toDouble(), 172.5);
  EXPECT_EQ(Access->text(QAccessible::Value), "172,5");
  Chart.AppendGap(kStart + 100);
  EXPECT_FALSE(Value->currentValue().isValid());
  EXPECT_EQ(Access->text(QAccessible::Value), "");
  Chart.Append(kStart + 200, 10);
  Chart.Clear();
  EXPECT_TRUE(std::isnan(Chart.NewestValue()));
}

TEST(StripChartWidget, DrawsWithItsOwnPaletteAndTraceColour) {
  TStripChart Chart;
  Chart.resize(200, 100);
  Chart.SetShowExtremes(false);
  Chart.SetShowGrid(false);
  // Readings before the chart is shown are in place when it is: a flat trace at mid-height,
  // its newest reading at the right edge.
  for (int I = 0; I < 400; ++I) Chart.Append(kStart + I * 100, 180);  // 40 s of the 60
  QPalette Palette = Chart.palette();
  Palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
  Palette.setColor(QPalette::Window, QColor(0x40, 0x50, 0x60));
  Chart.setPalette(Palette);
  Chart.SetTraceColor(QColor(0xFF, 0x80, 0x00));
  const QImage Picture = Chart.grab().toImage();
  EXPECT_EQ(Picture.pixelColor(0, 0), QColor(0x40, 0x50, 0x60));  // the face
  // Along the middle row of the plot, from its right edge: trace, then (before the first reading)
  // the plot's background.
  int Row = -1;
  for (int Y = 0; Y < Picture.height() && Row < 0; ++Y)
    if (Picture.pixelColor(Picture.width() - 2, Y) == QColor(0xFF, 0x80, 0x00)) Row = Y;
  ASSERT_GT(Row, 20);
  ASSERT_LT(Row, 80);
  EXPECT_EQ(Picture.pixelColor(Picture.width() - 60, Row), QColor(0xFF, 0x80, 0x00));
  EXPECT_EQ(Picture.pixelColor(Picture.width() - 150, Row), QColor(0x10, 0x20, 0x30));
}

}  // namespace
}  // namespace StripChart
