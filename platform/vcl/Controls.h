#pragma once
// Non-windowed controls on Qt widgets. A control keeps its on-screen picture (its surface) as a
// bitmap: a paint request from the window system runs the control's paint-message handling and then
// shows the surface; drawing on Canvas() outside a paint request (a control calling its own Paint())
// reaches the screen at once. On a screen with a device-pixel ratio the surface is shown as
// TDevicePicture (DeviceScale.h) puts it: exact at whole ratios, evenly smoothed between them.
//
// A control draws with the colours of its own palette: system colours on its canvases resolve
// through the desktop's colours of the palette, in the colour group Qt paints its window with.
#include <QImage>
#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/gdi/Graphics.h"
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/PictureHost.h"

namespace vcl {

// The colour a form or a program gives as Value: a number (0x80000008, $80000008, 255, or a
// negative int holding the same 32 bits), a colour name ("clBtnFace") or a QColor. False, with
// Color unchanged, when Value is none of them.
bool ColorOf(const QVariant& Value, gdi::TColor& Color);
// Sets a colour property of Control through Setter from what ColorOf takes; anything else is
// ignored.
template <typename TControl>
void SetColorProperty(TControl& Control, void (TControl::*Setter)(uint32_t),
                      const QVariant& Value) {
  gdi::TColor Color = 0;
  if (ColorOf(Value, Color)) (Control.*Setter)(Color);
}

// The picture machinery of a non-windowed control on a widget: the widget hands its paint,
// resize, change and other events to it; a control class can thus be a plain QWidget and keep all
// of this behind its private class.
class TGraphicHost final : public TPictureHost {
 public:
  TGraphicHost(QWidget& Control, TPaintHandler& Handler);

  QWidget& Control() const { return FControl; }

  // The size and position setters of the VCL: a size below 0 is stored as 0, and a size or
  // position is kept within what Qt's widget geometry holds.
  int32_t Width() const override;
  int32_t Height() const override;
  void SetLeft(int32_t Value);
  void SetTop(int32_t Value);
  void SetWidth(int32_t Value) override;
  void SetHeight(int32_t Value) override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);

  gdi::TSystemColors SystemColors() const override;
  TColorsSource ColorsSource() const override;

  // The widget's event handlers call these.
  void PaintEvent(QPaintEvent* Event);
  void ResizeEvent();
  // Before the widget's own handling of Event.
  void Event(QEvent* Event);
  void ChangeEvent(QEvent* Event);

 private:
  void SurfaceStale(const QRect& Part) override;
  void RequestPaint() override;
  void RequestShow(const QRect& Part) override;
  void ShowNow(const QRect& Part) override;
  const char* ClassName() const override;

  void SetFontProperty(const QByteArray& Name, const QVariant& Value);

  QWidget& FControl;
  QRegion FPartsToShow;          // parts of the surface asked for by ShowPart, not yet shown
  TDevicePicture FShown;         // the surface as last put on the device
};

class TGraphicControl : public QWidget, protected TPaintHandler {
  Q_OBJECT

 public:
  explicit TGraphicControl(QWidget* Owner = nullptr);
  ~TGraphicControl() override;

  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetLeft(int32_t Value) { FHost.SetLeft(Value); }
  void SetTop(int32_t Value) { FHost.SetTop(Value); }
  void SetWidth(int32_t Value) { FHost.SetWidth(Value); }
  void SetHeight(int32_t Value) { FHost.SetHeight(Value); }
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    FHost.SetBounds(ALeft, ATop, AWidth, AHeight);
  }

  gdi::TColor Color() const { return FHost.Color(); }
  void SetColor(gdi::TColor Value) { FHost.SetColor(Value); }
  bool ParentColor() const { return FHost.ParentColor(); }
  void SetParentColor(bool Value) { FHost.SetParentColor(Value); }
  gdi::TSystemColors SystemColors() const { return FHost.SystemColors(); }

  gdi::TCanvas& Canvas() { return FHost.Canvas(); }
  const gdi::TBitmap& Surface() const { return FHost.Surface(); }

  void Invalidate() { FHost.Invalidate(); }
  // Draws the control onto Canvas(); the base draws nothing.
  virtual void Paint();

 protected:
  // The base calls Paint().
  void HandlePaintMessage() override;
  const gdi::TSystemColors& DrawingColors() { return FHost.DrawingColors(); }

  bool event(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TGraphicHost FHost;
};

// A graphic control with a font of its own and an OnPaint event raised by Paint().
class TPaintBox : public TGraphicControl {
  Q_OBJECT

 public:
  explicit TPaintBox(QWidget* Owner = nullptr);

  // Virtual so that a control drawing with a font of its own (a canvas's font) can return it.
  virtual gdi::TFont& Font();
  virtual const gdi::TFont& Font() const;

  // Sets the canvas's font and brush from the control, then raises OnPaint.
  void Paint() override;

 signals:
  void OnPaint(QObject* Sender);

 protected:
  // Font sub-properties set by form loading change the font only: nothing is measured or redrawn.
  gdi::TFont* FontProperty() override;

 private:
  gdi::TFont FFont;
};

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// A text label drawn with the raster's fonts, so that its text matches the controls' text pixel for
// pixel. With AutoSize it takes the size of its text; right-justified it keeps its right edge and grows
// to the left, centred it keeps its centre.
class TLabel : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ CaptionText WRITE SetCaptionText)
  Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignmentValue)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

 public:
  explicit TLabel(QWidget* Owner = nullptr);

  const std::string& Caption() const;  // Windows-1252
  void SetCaption(const std::string& Value);
  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  bool AutoSize() const;
  void SetAutoSize(bool Value);
  gdi::TFont& Font();
  const gdi::TFont& Font() const;
  // Call after changing Font() so that an auto-sized label takes its new size.
  void FontChanged();

  void Paint() override;

 protected:
  gdi::TFont* FontProperty() override;
  void FontPropertyChanged() override;

 private:
  QString CaptionText() const;
  void SetCaptionText(const QString& Value);
  void SetAlignmentValue(int Value);
  void AdjustSize();

  std::string FCaption;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  gdi::TFont FFont;
};

}  // namespace vcl
