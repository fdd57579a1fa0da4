#pragma once
// Non-windowed controls on Qt widgets. A control keeps its on-screen picture (its surface) as a
// bitmap: a paint request from the window system runs the control's paint-message handling and then
// shows the surface; drawing on Canvas() outside a paint request (a control calling its own Paint())
// reaches the screen at once. On a screen with a device-pixel ratio the surface is shown as
// ShowPicture (DeviceScale.h) puts it: exact at whole ratios, evenly smoothed between them.
//
// A control draws with the colours of its own palette: system colours on its canvases resolve
// through the desktop's colours of the palette, in the colour group Qt paints its window with.
#include <QImage>
#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/gdi/Graphics.h"
#include "platform/vcl/DeviceScale.h"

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

// What a control's picture machinery (TGraphicHost) asks of the control it serves.
class TPaintHandler {
 public:
  // What a paint request runs before the surface is shown.
  virtual void HandlePaintMessage() = 0;
  // Form loading sets a font's sub-properties as the dynamic properties "Font.Name",
  // "Font.Height", "Font.Color" and "Font.Style" (in a .ui file: stdset="0"). They are written to
  // FontProperty(), the control's font or nullptr for a control without one, and
  // FontPropertyChanged() follows.
  virtual gdi::TFont* FontProperty() { return nullptr; }
  virtual void FontPropertyChanged() {}

 protected:
  ~TPaintHandler() = default;
};

// The picture machinery of a non-windowed control, held by the widget it shows on: the surface,
// the canvas onto it, the colours it resolves, and the paint requests. The widget hands its paint,
// resize, change and other events to it; a control class can thus be a plain QWidget and keep all
// of this behind its private class.
class TGraphicHost {
 public:
  TGraphicHost(QWidget& Control, TPaintHandler& Handler);
  TGraphicHost(const TGraphicHost&) = delete;
  TGraphicHost& operator=(const TGraphicHost&) = delete;

  QWidget& Control() const { return FControl; }

  // The size and position setters of the VCL: a size below 0 is stored as 0, and a size or
  // position is kept within what Qt's widget geometry holds.
  void SetLeft(int32_t Value);
  void SetTop(int32_t Value);
  void SetWidth(int32_t Value);
  void SetHeight(int32_t Value);
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);

  // The background colour; with ParentColor it follows the parent's (the form's clBtnFace).
  gdi::TColor Color() const;
  void SetColor(gdi::TColor Value);
  bool ParentColor() const;
  void SetParentColor(bool Value);

  // The system colours the control draws with now: its palette's desktop colours (DesktopColors)
  // in the colour group of its window, active or inactive.
  gdi::TSystemColors SystemColors() const;
  // The scheme every canvas of the control resolves system colours through, read afresh from
  // SystemColors(); Canvas() reads it too. A control that composes its picture on a bitmap of its
  // own hands this to that bitmap's canvas before it draws.
  const gdi::TSystemColors& DrawingColors();

  // A canvas onto the control's own surface, sized to the control (empty while the control is
  // larger than a bitmap holds, see gdi::BitmapFits), resolving system colours through
  // DrawingColors(). Drawing on it outside a paint request reaches the screen at once.
  gdi::TCanvas& Canvas();
  // The picture the control last put on screen.
  const gdi::TBitmap& Surface() const { return FSurface; }
  // The surface for a control that redraws part of it and shows that part through ShowPart, or
  // all of it through SurfaceDrawn: drawing on it shows nothing by itself until Canvas() is asked
  // for again.
  gdi::TBitmap& SurfaceForPart();
  // Asks Qt to show Part (control coordinates) of the surface at the next paint, without a paint
  // message for the control.
  void ShowPart(const QRect& Part);
  // After drawing the whole of SurfaceForPart(): shows it as drawing on Canvas() would, at once
  // outside a paint request.
  void SurfaceDrawn();

  // Requests a repaint (a paint message follows from the event loop).
  void Invalidate();

  // The widget's event handlers call these.
  void PaintEvent(QPaintEvent* Event);
  void ResizeEvent();
  // Before the widget's own handling of Event.
  void Event(QEvent* Event);
  void ChangeEvent(QEvent* Event);

 private:
  // The surface at the control's size, with the colours of now.
  gdi::TBitmap& FitSurface();
  // After drawing on Canvas(): shows what the drawing wrote.
  void SurfaceChanged();
  // Shows Part of the surface again: at once outside a paint request, else when it ends.
  void ShowChanged(const QRect& Part);
  void SetFontProperty(const QByteArray& Name, const QVariant& Value);
  void ShowSurface(QPainter& Painter, const QRect& Exposed);

  QWidget& FControl;
  TPaintHandler& FHandler;
  gdi::TSystemColors FColors;  // what the control's canvases resolve system colours through
  // What FColors were read from: the palette's cache key, and whether the window was active.
  using TColorsSource = std::optional<std::pair<qint64, bool>>;
  TColorsSource FColorsSource;
  gdi::TBitmap FSurface;
  gdi::TColor FColor = gdi::clBtnFace;
  bool FParentColor = true;
  bool FInPaintMessage = false;  // running the paint-message handling
  bool FShowingSurface = false;  // a synchronous repaint that only shows the surface
  bool FPaintPending = false;    // a paint request (Invalidate, resize) not yet handled
  bool FReportedTooLarge = false;  // the size is beyond what a bitmap holds, and that was said
  bool FDrawingParts = false;    // the surface was last handed out by SurfaceForPart
  QRegion FPartsToShow;          // parts of the surface asked for by ShowPart, not yet shown
  QRect FStale;                  // parts of the surface changed since the device picture was made
  // The surface as last put on the device, and what it was put there with: a paint that finds
  // neither the surface nor the device changed copies it again.
  QImage FShown;
  QTransform FShownDevice;
  QRect FShownRect;
  TAxisMap FShownX, FShownY;
  bool FShownCurrent = false;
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
