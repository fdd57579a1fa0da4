#pragma once
// TAnalogMeter: an integer value on an elliptical dial. The scale arc is split into a low, an OK and a
// high zone, each in its own colour; ticks run inwards from the scale, the needle's hub takes the
// colour of the zone the value is in, a caption sits inside the dial and the value may be written
// under it. The whole dial is composed off-screen and reaches the screen in one block transfer.
// Every property change that alters the picture redraws at once, inside the setter; crossings of the
// two zone thresholds are reported as signals after the redraw. The text is drawn in the font a form
// gives through the dynamic properties "Font.Name", "Font.Height", "Font.Color" and "Font.Style".
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "tavrin/ControlsExport.h"

namespace AnalogMeter {

class TAnalogMeterPrivate;

class TAVRIN_CONTROLS_EXPORT TAnalogMeter : public QWidget {
  Q_OBJECT
  // Published in this order; a form restores them in it. A colour property takes a colour number
  // (as the colour setters below) or a QColor, and reads as the number.
  Q_PROPERTY(QString Caption READ CaptionText WRITE SetCaptionText)
  Q_PROPERTY(int Min READ Min WRITE SetMin)
  Q_PROPERTY(int Max READ Max WRITE SetMax)
  Q_PROPERTY(int Value READ Value WRITE SetValue)
  Q_PROPERTY(int AngularRange READ AngularRange WRITE SetAngularRange)
  Q_PROPERTY(int TickCount READ TickCount WRITE SetTickCount)
  Q_PROPERTY(uchar LowZone READ LowZone WRITE SetLowZone)
  Q_PROPERTY(uchar HighZone READ HighZone WRITE SetHighZone)
  Q_PROPERTY(bool ShowValue READ ShowValue WRITE SetShowValue)
  Q_PROPERTY(QVariant HighZoneColor READ HighZoneColorValue WRITE SetHighZoneColorValue)
  Q_PROPERTY(QVariant LowZoneColor READ LowZoneColorValue WRITE SetLowZoneColorValue)
  Q_PROPERTY(QVariant OKZoneColor READ OKZoneColorValue WRITE SetOKZoneColorValue)
  Q_PROPERTY(QVariant TickColor READ TickColorValue WRITE SetTickColorValue)
  Q_PROPERTY(bool ShowTicks READ ShowTicks WRITE SetShowTicks)
  Q_PROPERTY(bool ShowFrame READ ShowFrame WRITE SetShowFrame)
  Q_PROPERTY(bool EnableZoneEvents READ EnableZoneEvents WRITE SetEnableZoneEvents)
  // The values a form omits (colours as decimal TColor values). A new meter has 11 ticks, but 7 is
  // the declared default: a meter saved with 7 ticks is loaded with 11.
  Q_CLASSINFO("default:Min", "0")
  Q_CLASSINFO("default:Max", "100")
  Q_CLASSINFO("default:Value", "0")
  Q_CLASSINFO("default:AngularRange", "270")
  Q_CLASSINFO("default:TickCount", "7")
  Q_CLASSINFO("default:LowZone", "10")
  Q_CLASSINFO("default:HighZone", "90")
  Q_CLASSINFO("default:ShowValue", "true")
  Q_CLASSINFO("default:HighZoneColor", "255")         // clRed
  Q_CLASSINFO("default:LowZoneColor", "65535")        // clYellow
  Q_CLASSINFO("default:OKZoneColor", "2147483670")    // cl3DLight
  Q_CLASSINFO("default:TickColor", "0")               // clBlack
  Q_CLASSINFO("default:ShowTicks", "true")
  Q_CLASSINFO("default:ShowFrame", "true")
  Q_CLASSINFO("default:EnableZoneEvents", "true")

 public:
  explicit TAnalogMeter(QWidget* Owner = nullptr);
  ~TAnalogMeter() override;

  const std::string& Caption() const;  // Windows-1252, always trimmed
  void SetCaption(const std::string& Value);
  int32_t Min() const;
  void SetMin(int32_t Value);
  int32_t Max() const;
  void SetMax(int32_t Value);
  int32_t Value() const;
  void SetValue(int32_t Value);
  int32_t AngularRange() const;
  void SetAngularRange(int32_t Value);
  int32_t TickCount() const;
  void SetTickCount(int32_t Value);
  // Zone limits as percentages of the range, read from the thresholds; only the low 8 bits count.
  uint8_t LowZone() const;
  void SetLowZone(uint8_t Value);
  uint8_t HighZone() const;
  void SetHighZone(uint8_t Value);
  bool ShowValue() const;
  void SetShowValue(bool Value);
  // Colours are colour numbers: red in the low byte, then green and blue; a number with the high
  // byte 0x80 is a system colour, the colour of its index in the control's palette (0x80000016,
  // the 3-D light, is the OK zone's own). A QColor c is the number c.red() | c.green() << 8 |
  // c.blue() << 16.
  std::uint32_t HighZoneColor() const;
  void SetHighZoneColor(std::uint32_t Value);
  std::uint32_t LowZoneColor() const;
  void SetLowZoneColor(std::uint32_t Value);
  std::uint32_t OKZoneColor() const;
  void SetOKZoneColor(std::uint32_t Value);
  std::uint32_t TickColor() const;
  void SetTickColor(std::uint32_t Value);
  bool ShowTicks() const;
  void SetShowTicks(bool Value);
  bool ShowFrame() const;
  void SetShowFrame(bool Value);
  bool EnableZoneEvents() const;
  void SetEnableZoneEvents(bool Value);

  // The background of the dial; with ParentColor (as a new meter has it) the form's colour, the
  // system colour 0x8000000F.
  std::uint32_t Color() const;
  void SetColor(std::uint32_t Value);
  bool ParentColor() const;
  void SetParentColor(bool Value);

  // The zone thresholds in value units.
  float LowThreshold() const;
  float HighThreshold() const;

  // Copies the dial's picture onto the control and shows it at once.
  void Paint();

  // A new meter's size, and the smallest that a paint leaves it at; in a layout the dial takes any
  // size from the smallest on.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public slots:
  void setValue(int Value) { SetValue(Value); }

 signals:
  // The new Value, once per change, after the redraw and before the zone events.
  void valueChanged(int Value);
  void onResize(QObject* Sender);
  void onChange(QObject* Sender);
  void onRiseAboveHigh(QObject* Sender);
  void onFallBelowHigh(QObject* Sender);
  void onRiseAboveLow(QObject* Sender);
  void onFallBelowLow(QObject* Sender);

 protected:
  bool event(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  friend class TAnalogMeterPrivate;

  // The properties as the property system reads and writes them.
  QString CaptionText() const;
  void SetCaptionText(const QString& Text);
  QVariant HighZoneColorValue() const { return HighZoneColor(); }
  void SetHighZoneColorValue(const QVariant& Value);
  QVariant LowZoneColorValue() const { return LowZoneColor(); }
  void SetLowZoneColorValue(const QVariant& Value);
  QVariant OKZoneColorValue() const { return OKZoneColor(); }
  void SetOKZoneColorValue(const QVariant& Value);
  QVariant TickColorValue() const { return TickColor(); }
  void SetTickColorValue(const QVariant& Value);

  // The meter's state, layout and picture.
  std::unique_ptr<TAnalogMeterPrivate> d;
};

}  // namespace AnalogMeter
