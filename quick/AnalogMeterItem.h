#pragma once
// AnalogMeter in QML: the analog dial as a Qt Quick item, drawn by the same dial code as the widget
// TAnalogMeter, so that both show the same pixels at the same size and device-pixel ratio. Its
// properties are the widget's with a lowercase first letter, each with a change signal; colours
// are QML colours (a system colour reads as its colour in the desktop's palette).
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "controls/analog_meter/Dial.h"
#include "quick/PictureItem.h"
#include "quick/QuickHost.h"

namespace quick {

class TAnalogMeterItem : public quick::TPictureItem, private AnalogMeter::TDial {
  Q_OBJECT
  QML_NAMED_ELEMENT(AnalogMeter)
  Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
  Q_PROPERTY(int min READ min WRITE setMin NOTIFY minChanged)
  Q_PROPERTY(int max READ max WRITE setMax NOTIFY maxChanged)
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
  // The range under the names assistive technology reads it by (Qt Quick's accessibility).
  Q_PROPERTY(int minimumValue READ min NOTIFY minChanged)
  Q_PROPERTY(int maximumValue READ max NOTIFY maxChanged)
  Q_PROPERTY(int angularRange READ angularRange WRITE setAngularRange NOTIFY angularRangeChanged)
  Q_PROPERTY(int tickCount READ tickCount WRITE setTickCount NOTIFY tickCountChanged)
  // Percentages of the range; only the low 8 bits count, as in the widget.
  Q_PROPERTY(int lowZone READ lowZone WRITE setLowZone NOTIFY lowZoneChanged)
  Q_PROPERTY(int highZone READ highZone WRITE setHighZone NOTIFY highZoneChanged)
  Q_PROPERTY(bool showValue READ showValue WRITE setShowValue NOTIFY showValueChanged)
  Q_PROPERTY(QColor highZoneColor READ highZoneColor WRITE setHighZoneColor
                 NOTIFY highZoneColorChanged)
  Q_PROPERTY(QColor lowZoneColor READ lowZoneColor WRITE setLowZoneColor
                 NOTIFY lowZoneColorChanged)
  Q_PROPERTY(QColor okZoneColor READ okZoneColor WRITE setOkZoneColor NOTIFY okZoneColorChanged)
  Q_PROPERTY(QColor tickColor READ tickColor WRITE setTickColor NOTIFY tickColorChanged)
  Q_PROPERTY(bool showTicks READ showTicks WRITE setShowTicks NOTIFY showTicksChanged)
  Q_PROPERTY(bool showFrame READ showFrame WRITE setShowFrame NOTIFY showFrameChanged)
  Q_PROPERTY(bool enableZoneEvents READ enableZoneEvents WRITE setEnableZoneEvents
                 NOTIFY enableZoneEventsChanged)
  // The dial's background; until it is set, the form's colour (the palette's window colour).
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  // The font of the caption and the value, as the widget's: its family, the height of its
  // characters in pixels (a pixel size, or a point size at 96 dots per inch), bold, italic,
  // underline and strike-out; textColor is its colour. A new dial's is MS Sans Serif of 11 pixels.
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)

 public:
  explicit TAnalogMeterItem(QQuickItem* Parent = nullptr);

  QString caption() const;
  void setCaption(const QString& Value);
  // The range, the value and the tick count are bounded by one another. Until QML has set every
  // property they are only kept, and then set in an order that bounds none of them by a value it
  // is about to leave, whatever the order in which QML set them.
  int min() const { return FPending.Min.value_or(Min()); }
  void setMin(int Value);
  int max() const { return FPending.Max.value_or(Max()); }
  void setMax(int Value);
  int value() const { return FPending.Value.value_or(Value()); }
  void setValue(int Value);
  QFont font() const;
  void setFont(const QFont& Value);
  QColor textColor() const { return FHost.Shown(Font().Color()); }
  void setTextColor(const QColor& Value);
  int angularRange() const { return AngularRange(); }
  void setAngularRange(int Value);
  int tickCount() const { return FPending.TickCount.value_or(TickCount()); }
  void setTickCount(int Value);
  int lowZone() const { return LowZone(); }
  void setLowZone(int Value);
  int highZone() const { return HighZone(); }
  void setHighZone(int Value);
  bool showValue() const { return ShowValue(); }
  void setShowValue(bool Value);
  QColor highZoneColor() const { return FHost.Shown(HighZoneColor()); }
  void setHighZoneColor(const QColor& Value);
  QColor lowZoneColor() const { return FHost.Shown(LowZoneColor()); }
  void setLowZoneColor(const QColor& Value);
  QColor okZoneColor() const { return FHost.Shown(OKZoneColor()); }
  void setOkZoneColor(const QColor& Value);
  QColor tickColor() const { return FHost.Shown(TickColor()); }
  void setTickColor(const QColor& Value);
  bool showTicks() const { return ShowTicks(); }
  void setShowTicks(bool Value);
  bool showFrame() const { return ShowFrame(); }
  void setShowFrame(bool Value);
  bool enableZoneEvents() const { return EnableZoneEvents(); }
  void setEnableZoneEvents(bool Value);
  QColor color() const { return FHost.Shown(FHost.Color()); }
  void setColor(const QColor& Value);

  // The dial's picture machinery and its surface, for tests and tools.
  const TQuickHost& PictureHost() const { return FHost; }

 signals:
  void captionChanged();
  void minChanged();
  void maxChanged();
  void valueChanged();
  void angularRangeChanged();
  void tickCountChanged();
  void lowZoneChanged();
  void highZoneChanged();
  void showValueChanged();
  void highZoneColorChanged();
  void lowZoneColorChanged();
  void okZoneColorChanged();
  void tickColorChanged();
  void showTicksChanged();
  void showFrameChanged();
  void enableZoneEventsChanged();
  void colorChanged();
  void fontChanged();
  void textColorChanged();
  // The value crossed a zone threshold (with enableZoneEvents), as the widget's events report it.
  void riseAboveHigh();
  void fallBelowHigh();
  void riseAboveLow();
  void fallBelowLow();

 protected:
  const gdi::TBitmap& PreparePicture() override { return FHost.Prepare(); }
  void componentComplete() override;
  void geometryChange(const QRectF& New, const QRectF& Old) override;

 private:
  TQuickHost& Host() override { return FHost; }
  const TQuickHost& Host() const override { return FHost; }
  bool Assigned(AnalogMeter::TDialEvent Event) const override;
  void Raise(AnalogMeter::TDialEvent Event) override;
  void ValueChanged(int32_t) override { emit valueChanged(); }

  // What the change signals report, apart from the value, which the dial announces itself.
  struct TState {
    std::string Caption;
    int32_t Min, Max, AngularRange, TickCount;
    uint8_t LowZone, HighZone;
    bool ShowValue, ShowTicks, ShowFrame, EnableZoneEvents;
    gdi::TColor HighZoneColor, LowZoneColor, OKZoneColor, TickColor, Color;
    gdi::TFont Font;
  };
  TState State() const;
  // Runs Change, then announces every property it changed (a setter may move others: a new range
  // moves the value and the zones).
  template <typename TChange>
  void Announced(TChange&& Change);

  TQuickHost FHost;
  struct TPending {
    std::optional<int32_t> Min, Max, Value, TickCount;
  };
  TPending FPending;  // set by QML before the component was complete
};

}  // namespace quick
