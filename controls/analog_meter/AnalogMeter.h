#pragma once
// TAnalogMeter: an integer value on an elliptical dial. The scale arc is split into a low, an OK and a
// high zone, each in its own colour; ticks run inwards from the scale, the needle's hub takes the
// colour of the zone the value is in, a caption sits inside the dial and the value may be written
// under it. The whole dial is composed off-screen and reaches the screen in one block transfer.
// Every property change that alters the picture redraws at once, inside the setter; crossings of the
// two zone thresholds are reported as signals after the redraw.
#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/Graphics.h"
#include "platform/vcl/Controls.h"
#include "tavrin/ControlsExport.h"

namespace AnalogMeter {

class TAnalogMeterPrivate;

class TAVRIN_CONTROLS_EXPORT TAnalogMeter : public vcl::TPaintBox {
  Q_OBJECT
  // Published in this order; a form restores them in it.
  Q_PROPERTY(QString Caption READ caption WRITE setCaption)
  Q_PROPERTY(int Min READ Min WRITE SetMin)
  Q_PROPERTY(int Max READ Max WRITE SetMax)
  Q_PROPERTY(int Value READ Value WRITE SetValue)
  Q_PROPERTY(int AngularRange READ AngularRange WRITE SetAngularRange)
  Q_PROPERTY(int TickCount READ TickCount WRITE SetTickCount)
  Q_PROPERTY(uchar LowZone READ LowZone WRITE SetLowZone)
  Q_PROPERTY(uchar HighZone READ HighZone WRITE SetHighZone)
  Q_PROPERTY(bool ShowValue READ ShowValue WRITE SetShowValue)
  Q_PROPERTY(uint HighZoneColor READ HighZoneColor WRITE SetHighZoneColor)
  Q_PROPERTY(uint LowZoneColor READ LowZoneColor WRITE SetLowZoneColor)
  Q_PROPERTY(uint OKZoneColor READ OKZoneColor WRITE SetOKZoneColor)
  Q_PROPERTY(uint TickColor READ TickColor WRITE SetTickColor)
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

  const std::string& Caption() const { return FCaption; }  // Windows-1252, always trimmed
  void SetCaption(const std::string& Value);
  int32_t Min() const { return FMin; }
  void SetMin(int32_t Value);
  int32_t Max() const { return FMax; }
  void SetMax(int32_t Value);
  int32_t Value() const { return FValue; }
  void SetValue(int32_t Value);
  int32_t AngularRange() const { return FAngularRange; }
  void SetAngularRange(int32_t Value);
  int32_t TickCount() const { return FTickCount; }
  void SetTickCount(int32_t Value);
  // Zone limits as percentages of the range, read from the thresholds; only the low 8 bits count.
  uint8_t LowZone() const;
  void SetLowZone(uint8_t Value);
  uint8_t HighZone() const;
  void SetHighZone(uint8_t Value);
  bool ShowValue() const { return FShowValue; }
  void SetShowValue(bool Value);
  gdi::TColor HighZoneColor() const { return FHighZoneColor; }
  void SetHighZoneColor(gdi::TColor Value);
  gdi::TColor LowZoneColor() const { return FLowZoneColor; }
  void SetLowZoneColor(gdi::TColor Value);
  gdi::TColor OKZoneColor() const { return FOKZoneColor; }
  void SetOKZoneColor(gdi::TColor Value);
  gdi::TColor TickColor() const { return FTickColor; }
  void SetTickColor(gdi::TColor Value);
  bool ShowTicks() const { return FShowTicks; }
  void SetShowTicks(bool Value);
  bool ShowFrame() const { return FShowFrame; }
  void SetShowFrame(bool Value);
  bool EnableZoneEvents() const { return FEnableZoneEvents; }
  void SetEnableZoneEvents(bool Value) { FEnableZoneEvents = Value; }

  // The font of the dial image's canvas, in which all the meter's text is drawn. Changing it through
  // this reference neither re-measures the text height nor redraws; SetFont does both.
  gdi::TFont& Font() override;
  const gdi::TFont& Font() const override;
  void SetFont(const gdi::TFont& Value);

  // The zone thresholds in value units.
  float LowThreshold() const { return FLowThreshold; }
  float HighThreshold() const { return FHighThreshold; }

  // Copies the dial's picture onto the control.
  void Paint() override;

  // ---- The properties in Qt's types ----
  // The published setter after one conversion. Qt Designer saves the caption as text and the colours
  // as <color>s, which uic's code restores with these setters; it saves the other properties by
  // name, for setProperty.

  // The caption in Windows-1252, the code page of the dial's font: a character outside it
  // becomes '?'.
  QString caption() const;
  void setCaption(const QString& Text);
  // A system colour reads as the desktop colour it stands for; a QColor is stored as a plain
  // colour, its alpha ignored.
  QColor highZoneColor() const;
  void setHighZoneColor(const QColor& Value);
  QColor lowZoneColor() const;
  void setLowZoneColor(const QColor& Value);
  QColor okZoneColor() const;
  void setOKZoneColor(const QColor& Value);
  QColor tickColor() const;
  void setTickColor(const QColor& Value);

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
  // Enforces the minimum size, raises onResize, lays the dial out and rebuilds it at the control's
  // size, then shows it.
  void HandlePaintMessage() override;

 private:
  friend class TAnalogMeterPrivate;

  bool Assigned(void (TAnalogMeter::*Event)(QObject*)) const;
  void Redraw();
  uint8_t ThresholdToPercent(float Threshold) const;
  float PercentToThreshold(uint8_t Percent) const;
  void ChangeLowZone(uint8_t Value, bool MovedByHighZone);
  void ChangeHighZone(uint8_t Value, bool MovedByLowZone);

  // The layout and the picture.
  std::unique_ptr<TAnalogMeterPrivate> d;
  int32_t FOldValue;
  bool FEnableZoneEvents;
  std::string FCaption;
  int32_t FMin;
  int32_t FMax;
  int32_t FValue;
  int32_t FAngularRange;
  int32_t FTickCount;
  float FLowThreshold;
  float FHighThreshold;
  bool FShowFrame;
  bool FShowTicks;
  bool FShowValue;
  gdi::TColor FTickColor;
  gdi::TColor FHighZoneColor;
  gdi::TColor FLowZoneColor;
  gdi::TColor FOKZoneColor;
};

}  // namespace AnalogMeter
