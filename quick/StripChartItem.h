#pragma once
// StripChart in QML: the strip chart as a Qt Quick item, composed by the same chart picture as
// the widget TStripChart. Readings come in through append(time, value) and appendGap(time), times
// in milliseconds since the epoch (Date.now()).
#include <QColor>
#include <QtQml/qqmlregistration.h>

#include "controls/strip_chart/ChartPicture.h"
#include "quick/PictureItem.h"

namespace quick {

class TStripChartItem : public quick::TPictureItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(StripChart)
  Q_PROPERTY(int span READ span WRITE setSpan NOTIFY spanChanged)
  Q_PROPERTY(double min READ min WRITE setMin NOTIFY minChanged)
  Q_PROPERTY(double max READ max WRITE setMax NOTIFY maxChanged)
  Q_PROPERTY(QColor traceColor READ traceColor WRITE setTraceColor NOTIFY traceColorChanged)
  Q_PROPERTY(bool showGrid READ showGrid WRITE setShowGrid NOTIFY showGridChanged)
  Q_PROPERTY(bool showLabels READ showLabels WRITE setShowLabels NOTIFY showLabelsChanged)
  Q_PROPERTY(bool showTime READ showTime WRITE setShowTime NOTIFY showTimeChanged)
  Q_PROPERTY(bool showExtremes READ showExtremes WRITE setShowExtremes NOTIFY showExtremesChanged)
  // The value of the reading appended last: not a number after a gap or before any reading.
  Q_PROPERTY(double newestValue READ newestValue NOTIFY newestValueChanged)

 public:
  explicit TStripChartItem(QQuickItem* Parent = nullptr);

  // A reading; a value that is not a finite number is a gap. A time that is not a finite number
  // is refused with a warning.
  Q_INVOKABLE void append(double time, double value);
  Q_INVOKABLE void appendGap(double time);
  Q_INVOKABLE void clear();

  int span() const;
  void setSpan(int Value);  // kept within 1 s and a week, as the widget's
  double min() const { return FSettings.Min; }
  void setMin(double Value);  // a number that is not finite is ignored
  double max() const { return FSettings.Max; }
  void setMax(double Value);
  QColor traceColor() const { return FTrace; }
  void setTraceColor(const QColor& Value);  // an invalid colour is ignored; alpha is not used
  bool showGrid() const { return FSettings.ShowGrid; }
  void setShowGrid(bool Value);
  bool showLabels() const { return FSettings.ShowLabels; }
  void setShowLabels(bool Value);
  bool showTime() const { return FSettings.ShowTime; }
  void setShowTime(bool Value);
  bool showExtremes() const { return FSettings.ShowExtremes; }
  void setShowExtremes(bool Value);
  double newestValue() const;

  // The composed picture, for tests and tools.
  const StripChart::TChartPicture& Picture() const { return FPicture; }

 signals:
  void spanChanged();
  void minChanged();
  void maxChanged();
  void traceColorChanged();
  void showGridChanged();
  void showLabelsChanged();
  void showTimeChanged();
  void showExtremesChanged();
  void newestValueChanged();

 protected:
  const gdi::TBitmap& PreparePicture() override;
  void componentComplete() override;
  void itemChange(ItemChange Change, const ItemChangeData& Value) override;

 private:
  // The picture brought up to the item's size, settings and colours.
  void Configure();
  void Appended(int64_t Time, std::optional<double> Value);
  // Sets Field to Value, and when that changed it redraws and emits Changed.
  template <typename T>
  void Store(T& Field, T Value, void (TStripChartItem::*Changed)());

  StripChart::TChartPicture FPicture;
  StripChart::TChartSettings FSettings;
  QColor FTrace{0x00, 0x00, 0xC0};
};

}  // namespace quick
