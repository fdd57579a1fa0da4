/*
 * Shows a strip chart in QML. Each setter goes through Store, which ignores an equal value and
 * otherwise asks for a repaint and emits the property's signal. append and appendGap reject a time
 * that is not finite, clamp it to an int64 range and hand it to Appended. Appended fits FPicture
 * to the present size and colours, adds the reading and announces a change in the newest value,
 * where NaN means there is none. At polish, PreparePicture configures again and marks the whole
 * picture stale.
 */
#include "quick/StripChartItem.h"

#include <QGuiApplication>
#include <QtQml/qqmlinfo.h>
#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/strip_chart/ChartColors.h"
#include "controls/strip_chart/StripChart.h"

namespace quick {

using StripChart::TStripChart;

TStripChartItem::TStripChartItem(QQuickItem* Parent) : TPictureItem(Parent) {
  // Used until QML gives the item a size.
  setImplicitSize(300, 120);  // the widget's size hint
}

void TStripChartItem::componentComplete() {
  TPictureItem::componentComplete();
  // Qt Quick reads a value of sliders and dials only: the chart is known by its role.
  BeAccessible(QAccessible::Chart, nullptr);
}

void TStripChartItem::Configure() {
  // A disabled item is drawn in the Disabled group whatever its window's activation.
  const QPalette::ColorGroup Group = isEnabled() ? ColorGroup() : QPalette::Disabled;
  FPicture.Configure(PictureWidth(), PictureHeight(), FSettings,
                     StripChart::ColorsFrom(QGuiApplication::palette(), Group, FTrace));
}

// The chart's picture scrolls: all of it is new at each frame.
const gdi::TBitmap& TStripChartItem::PreparePicture() {
  Configure();
  // An empty rectangle marks the whole picture stale, so every device pixel is scaled again.
  PictureStale(QRect());
  return FPicture.Picture();
}

// Readings go into the columns of the item's present width.
void TStripChartItem::Appended(int64_t Time, std::optional<double> Value) {
  // Read before Configure, so a reconfigure that changes the history is still compared against the
  // old value.
  const double Before = newestValue();
  Configure();
  FPicture.Append(Time, Value);
  PictureChanged();
  const double After = newestValue();
  // NaN never equals NaN, so two missing values count as the same: a gap after a gap emits
  // nothing, and a reading of 3 after a 3 emits nothing.
  if (!(After == Before || (std::isnan(After) && std::isnan(Before)))) emit newestValueChanged();
}

void TStripChartItem::append(double time, double value) {
  if (!std::isfinite(time)) {
    qmlWarning(this) << "append: the time is not a number of milliseconds";
    return;
  }
  // The clamp keeps the cast to int64 defined: a time of 1e20 becomes 8.64e15.
  Appended(static_cast<int64_t>(std::clamp<double>(time, -8.64e15, 8.64e15)), value);
}

void TStripChartItem::appendGap(double time) {
  if (!std::isfinite(time)) {
    qmlWarning(this) << "appendGap: the time is not a number of milliseconds";
    return;
  }
  Appended(static_cast<int64_t>(std::clamp<double>(time, -8.64e15, 8.64e15)), std::nullopt);
}

void TStripChartItem::clear() {
  // The signal goes out only if a newest value existed, since an empty chart already reads NaN.
  const bool Had = !std::isnan(newestValue());
  FPicture.Clear();
  PictureChanged();
  if (Had) emit newestValueChanged();
}

double TStripChartItem::newestValue() const {
  return FPicture.History().LastValue().value_or(std::numeric_limits<double>::quiet_NaN());
}

template <typename T>
void TStripChartItem::Store(T& Field, T Value, void (TStripChartItem::*Changed)()) {
  // Writing the same value again emits nothing and asks for no repaint.
  if (Field == Value) return;
  Field = Value;
  PictureChanged();
  emit(this->*Changed)();
}

int TStripChartItem::span() const { return static_cast<int>(FSettings.SpanMs / 1000); }
void TStripChartItem::setSpan(int Value) {
  // QML gives whole seconds and the setting holds milliseconds: a value of 60, if within MinSpan
  // and MaxSpan, is stored as 60000 and read back as 60.
  Store(FSettings.SpanMs,
        int64_t{std::clamp(Value, TStripChart::MinSpan, TStripChart::MaxSpan)} * 1000,
        &TStripChartItem::spanChanged);
}
void TStripChartItem::setMin(double Value) {
  // NaN or infinity is ignored.
  if (std::isfinite(Value)) Store(FSettings.Min, Value, &TStripChartItem::minChanged);
}
void TStripChartItem::setMax(double Value) {
  if (std::isfinite(Value)) Store(FSettings.Max, Value, &TStripChartItem::maxChanged);
}
void TStripChartItem::setTraceColor(const QColor& Value) {
  if (!Value.isValid()) return;
  QColor Opaque = Value.toRgb();
  // Alpha is forced to 255, so "#80ff0000" is stored as opaque red, and a change in alpha alone
  // emits nothing.
  Opaque.setAlpha(255);
  Store(FTrace, Opaque, &TStripChartItem::traceColorChanged);
}
void TStripChartItem::setShowGrid(bool Value) {
  Store(FSettings.ShowGrid, Value, &TStripChartItem::showGridChanged);
}
void TStripChartItem::setShowLabels(bool Value) {
  Store(FSettings.ShowLabels, Value, &TStripChartItem::showLabelsChanged);
}
void TStripChartItem::setShowTime(bool Value) {
  Store(FSettings.ShowTime, Value, &TStripChartItem::showTimeChanged);
}
void TStripChartItem::setShowExtremes(bool Value) {
  Store(FSettings.ShowExtremes, Value, &TStripChartItem::showExtremesChanged);
}

void TStripChartItem::itemChange(ItemChange Change, const ItemChangeData& Value) {
  // Enabling or disabling switches Configure's colour group, so the picture is prepared again.
  if (Change == ItemEnabledHasChanged) PictureChanged();
  TPictureItem::itemChange(Change, Value);
}

}  // namespace quick
