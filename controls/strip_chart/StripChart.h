#pragma once
// TStripChart: the recent history of a value as a trace that scrolls from right to left. The
// newest reading's time is the right edge; Span seconds fit the plot's width. Readings in turn are
// joined; a gap (a reading without a value) leaves its time empty. The lowest and highest values
// shown are marked and written on the plot, the value axis is labelled and gridded, and the span
// and the newest reading's time are written under it.
//
// An appended reading costs the drawing of what changed: the plot scrolls by the columns passed
// and draws the new ones. A new size, span, range or palette draws the whole chart once. The
// chart keeps one entry per pixel column of the span, however many readings come in.
#include <QColor>
#include <QSize>
#include <QWidget>
#include <memory>

#include "tavrin/ControlsExport.h"

namespace StripChart {

class TStripChartPrivate;

class TAVRIN_CONTROLS_EXPORT TStripChart : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Span READ Span WRITE SetSpan)
  Q_PROPERTY(double Min READ Min WRITE SetMin)
  Q_PROPERTY(double Max READ Max WRITE SetMax)
  Q_PROPERTY(QColor TraceColor READ TraceColor WRITE SetTraceColor)
  Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)
  Q_PROPERTY(bool ShowLabels READ ShowLabels WRITE SetShowLabels)
  Q_PROPERTY(bool ShowTime READ ShowTime WRITE SetShowTime)
  Q_PROPERTY(bool ShowExtremes READ ShowExtremes WRITE SetShowExtremes)
  // What the chart shows last, for whoever reads the chart rather than looks at it.
  Q_PROPERTY(double NewestValue READ NewestValue DESIGNABLE false STORED false)
  // The values a form omits.
  Q_CLASSINFO("default:Span", "60")
  Q_CLASSINFO("default:Min", "0")
  Q_CLASSINFO("default:Max", "360")
  Q_CLASSINFO("default:TraceColor", "#0000c0")
  Q_CLASSINFO("default:ShowGrid", "true")
  Q_CLASSINFO("default:ShowLabels", "true")
  Q_CLASSINFO("default:ShowTime", "true")
  Q_CLASSINFO("default:ShowExtremes", "true")

 public:
  // The spans a chart takes, in seconds: from one second to a week.
  static constexpr int MinSpan = 1;
  static constexpr int MaxSpan = 7 * 24 * 3600;

  explicit TStripChart(QWidget* Owner = nullptr);
  ~TStripChart() override;

  // A reading taken at msecsSinceEpoch. A reading older than the newest one's pixel column starts
  // the chart anew from it; a value that is not a finite number is a gap.
  void Append(qint64 msecsSinceEpoch, double value);
  // A reading without a value (no signal, a port error, a station offline).
  void AppendGap(qint64 msecsSinceEpoch);
  // Forgets every reading.
  void Clear();
  // Whether a reading is shown, and the newest one's time.
  bool HasReadings() const;
  qint64 NewestTime() const;
  // The value of the reading appended last: not a number when it was a gap or there is none.
  double NewestValue() const;

  // Seconds shown across the plot, kept within MinSpan .. MaxSpan.
  int Span() const;
  void SetSpan(int Value);
  // The value axis: Min at the bottom, Max at the top. Values beyond them lie on the edge; a number
  // that is not finite is ignored.
  double Min() const;
  void SetMin(double Value);
  double Max() const;
  void SetMax(double Value);
  QColor TraceColor() const;
  void SetTraceColor(const QColor& Value);  // an invalid colour is ignored; alpha is not used
  bool ShowGrid() const;
  void SetShowGrid(bool Value);
  bool ShowLabels() const;
  void SetShowLabels(bool Value);
  bool ShowTime() const;
  void SetShowTime(bool Value);
  bool ShowExtremes() const;
  void SetShowExtremes(bool Value);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  std::unique_ptr<TStripChartPrivate> d;
};

}  // namespace StripChart
