#include "controls/strip_chart/StripChart.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/vcl/Accessibility.h"
#include "controls/strip_chart/ChartColors.h"
#include "controls/strip_chart/ChartPicture.h"
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/SysUtils.h"

namespace StripChart {

// The raster's state: the composed picture and what it is drawn with.
class TStripChartPrivate {
 public:
  TChartPicture Picture;
  vcl::TDevicePicture Shown;  // the picture on the device, kept between paints
  TChartSettings Settings;
  QColor Trace{0x00, 0x00, 0xC0};

  // The picture brought up to the widget's size, settings and colours: drawn anew only when one
  // of them changed. Readings go into the columns of the widget's present width.
  void Prepare(const QWidget& Chart) {
    const QPalette::ColorGroup Group = !Chart.isEnabled()       ? QPalette::Disabled
                                       : Chart.isActiveWindow() ? QPalette::Active
                                                                : QPalette::Inactive;
    Picture.Configure(Chart.width(), Chart.height(), Settings,
                      ColorsFrom(Chart.palette(), Group, Trace));
  }
};

TStripChart::TStripChart(QWidget* Owner) : QWidget(Owner), d(std::make_unique<TStripChartPrivate>()) {
  // The picture covers the whole widget: Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Before anything asks Qt for the chart's accessible interface, which Qt then keeps.
  vcl::accessibility::InstallFactory();
  setAccessibleName(tr("Strip chart"));
  resize(sizeHint());
}

TStripChart::~TStripChart() = default;

void TStripChart::Append(qint64 msecsSinceEpoch, double value) {
  d->Prepare(*this);
  d->Picture.Append(msecsSinceEpoch, value);
  update();
  vcl::accessibility::ValueChanged(this, NewestValue());
}

void TStripChart::AppendGap(qint64 msecsSinceEpoch) {
  d->Prepare(*this);
  d->Picture.Append(msecsSinceEpoch, std::nullopt);
  update();
  vcl::accessibility::ValueChanged(this, NewestValue());
}

void TStripChart::Clear() {
  d->Picture.Clear();
  update();
  vcl::accessibility::ValueChanged(this, NewestValue());
}

bool TStripChart::HasReadings() const { return !d->Picture.History().Empty(); }
qint64 TStripChart::NewestTime() const { return d->Picture.History().NewestTime(); }
double TStripChart::NewestValue() const {
  return d->Picture.History().LastValue().value_or(std::numeric_limits<double>::quiet_NaN());
}

int TStripChart::Span() const { return static_cast<int>(d->Settings.SpanMs / 1000); }
void TStripChart::SetSpan(int Value) {
  d->Settings.SpanMs = int64_t{std::clamp(Value, MinSpan, MaxSpan)} * 1000;
  update();
}

double TStripChart::Min() const { return d->Settings.Min; }
void TStripChart::SetMin(double Value) {
  if (!std::isfinite(Value)) return;
  d->Settings.Min = Value;
  update();
}

double TStripChart::Max() const { return d->Settings.Max; }
void TStripChart::SetMax(double Value) {
  if (!std::isfinite(Value)) return;
  d->Settings.Max = Value;
  update();
}

QColor TStripChart::TraceColor() const { return d->Trace; }
void TStripChart::SetTraceColor(const QColor& Value) {
  if (!Value.isValid()) return;
  d->Trace = Value.toRgb();
  d->Trace.setAlpha(255);
  update();
}

bool TStripChart::ShowGrid() const { return d->Settings.ShowGrid; }
void TStripChart::SetShowGrid(bool Value) {
  d->Settings.ShowGrid = Value;
  update();
}
bool TStripChart::ShowLabels() const { return d->Settings.ShowLabels; }
void TStripChart::SetShowLabels(bool Value) {
  d->Settings.ShowLabels = Value;
  update();
}
bool TStripChart::ShowTime() const { return d->Settings.ShowTime; }
void TStripChart::SetShowTime(bool Value) {
  d->Settings.ShowTime = Value;
  update();
}
bool TStripChart::ShowExtremes() const { return d->Settings.ShowExtremes; }
void TStripChart::SetShowExtremes(bool Value) {
  d->Settings.ShowExtremes = Value;
  update();
}

QSize TStripChart::sizeHint() const { return {300, 120}; }
QSize TStripChart::minimumSizeHint() const { return {80, 40}; }

void TStripChart::paintEvent(QPaintEvent* Event) {
  d->Prepare(*this);
  QPainter Painter(this);
  // The picture scrolls: all of it is new at each paint.
  d->Shown.Stale(QRect());
  d->Shown.Show(Painter, d->Picture.Picture(), Event->rect());
}

// A window's activation may change the colour group; the paint picks the colours up.
void TStripChart::changeEvent(QEvent* Event) {
  switch (Event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
      update();
      break;
    default:
      break;
  }
  QWidget::changeEvent(Event);
}

}  // namespace StripChart
