#pragma once
// Non-windowed controls on Qt widgets. A control keeps its on-screen picture (its surface) as a
// bitmap: a paint request from the window system runs the control's paint-message handling and then
// shows the surface; drawing on Canvas() outside a paint request (a control calling its own Paint())
// reaches the screen at once. On a screen with a device-pixel ratio the surface is shown as
// ShowPicture (DeviceScale.h) puts it: exact at whole ratios, evenly smoothed between them.
//
// A control draws with the colours of its own palette: system colours on its canvases resolve
// through the desktop's colours of the palette, in the colour group Qt paints its window with.
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/gdi/Graphics.h"

namespace vcl {

class TGraphicControl : public QWidget {
  Q_OBJECT

 public:
  explicit TGraphicControl(QWidget* Owner = nullptr);
  ~TGraphicControl() override;

  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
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

  // A canvas onto the control's own surface, sized to the control (empty while the control is
  // larger than a bitmap holds, see gdi::BitmapFits), resolving system colours through
  // DrawingColors().
  gdi::TCanvas& Canvas();
  // The picture the control last put on screen.
  const gdi::TBitmap& Surface() const;

  // Requests a repaint (a paint message follows from the event loop).
  void Invalidate();
  // Draws the control onto Canvas(); the base draws nothing.
  virtual void Paint();

 protected:
  // What a paint request runs before the surface is shown; the base calls Paint().
  virtual void HandlePaintMessage();

  // The scheme every canvas of the control resolves system colours through, read afresh from
  // SystemColors(); Canvas() reads it too. A control that composes its picture on a bitmap of its
  // own hands this to that bitmap's canvas before it draws.
  const gdi::TSystemColors& DrawingColors();

  // Form loading sets a font's sub-properties as the dynamic properties "Font.Name", "Font.Height",
  // "Font.Color" and "Font.Style" (in a .ui file: stdset="0"). They are written to FontProperty(),
  // the control's font or nullptr for a control without one, and FontPropertyChanged() follows.
  virtual gdi::TFont* FontProperty();
  virtual void FontPropertyChanged();

  // The window's activation repaints the control when it changes its colours.
  bool event(QEvent* Event) override;
  // A change of palette or style repaints: controls follow the desktop's colours live.
  void changeEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void SurfaceChanged();
  void SetFontProperty(const QByteArray& Name, const QVariant& Value);

  gdi::TSystemColors FColors;  // what the control's canvases resolve system colours through
  gdi::TBitmap FSurface;
  gdi::TColor FColor = gdi::clBtnFace;
  bool FParentColor = true;
  bool FInPaintMessage = false;  // running the paint-message handling
  bool FShowingSurface = false;  // a synchronous repaint that only shows the surface
  bool FPaintPending = false;    // a paint request (Invalidate, resize) not yet handled
  bool FReportedTooLarge = false;  // the size is beyond what a bitmap holds, and that was said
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
