#pragma once
// The picture machinery of a non-windowed control, apart from what shows it: the surface bitmap,
// the canvas onto it, the colours it resolves, and the paint requests. A host binds it to the
// object the control lives in (a widget, TGraphicHost in Controls.h; a Qt Quick item), which
// states the control's size and palette and puts the surface on screen; the control's picture
// code sees only this, so that every host shows the same pixels.
#include <QRect>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/gdi/Graphics.h"

namespace vcl {

// What a control's picture machinery asks of the control it serves.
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

class TPictureHost {
 public:
  explicit TPictureHost(TPaintHandler& Handler);
  TPictureHost(const TPictureHost&) = delete;
  TPictureHost& operator=(const TPictureHost&) = delete;

  // The control's size. A size below 0 is stored as 0, and a size is kept within what the host's
  // geometry holds.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual void SetWidth(int32_t Value) = 0;
  virtual void SetHeight(int32_t Value) = 0;

  // The background colour; with ParentColor it follows the parent's (the form's clBtnFace).
  gdi::TColor Color() const;
  void SetColor(gdi::TColor Value);
  bool ParentColor() const;
  void SetParentColor(bool Value);

  // The system colours the control draws with now: its palette's desktop colours (DesktopColors)
  // in the colour group of its window, active or inactive.
  virtual gdi::TSystemColors SystemColors() const = 0;
  // What SystemColors() are read from: the palette's cache key, which changes with any of its
  // colours, and whether the window is active.
  using TColorsSource = std::pair<qint64, bool>;
  virtual TColorsSource ColorsSource() const = 0;
  // The scheme every canvas of the control resolves system colours through, read again from
  // SystemColors() when their source changed; Canvas() reads it too. A control that composes its
  // picture on a bitmap of its own hands this to that bitmap's canvas before it draws.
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
  // Asks for Part (control coordinates) of the surface to be shown at the next paint, without a
  // paint message for the control.
  void ShowPart(const QRect& Part);
  // After drawing the whole of SurfaceForPart(): shows it as drawing on Canvas() would, at once
  // outside a paint request.
  void SurfaceDrawn();

  // Requests a repaint (a paint message follows from the event loop).
  void Invalidate();

 protected:
  ~TPictureHost() = default;

  // What binds the machinery to the host. Part of the surface changed (all of it: an empty
  // rectangle) and must reach the screen: at the next paint, or now from ShowNow().
  virtual void SurfaceStale(const QRect& Part) = 0;
  // Asks for a paint (the paint message runs then, as PaintPending() says).
  virtual void RequestPaint() = 0;
  // Asks for Part of the surface to be shown without a paint message.
  virtual void RequestShow(const QRect& Part) = 0;
  // Shows Part of the surface now, or as soon as the host can; no paint message runs for it.
  virtual void ShowNow(const QRect& Part) = 0;
  // The control's class name, for what it says on standard error.
  virtual const char* ClassName() const = 0;

  // A paint request (Invalidate, a resize) not yet handled; ShowingSurface(): a show that ShowNow
  // asked for, which runs no paint message.
  bool PaintPending() const { return FPaintPending; }
  void SetPaintPending() { FPaintPending = true; }
  bool ShowingSurface() const { return FShowingSurface; }
  // Whether what SystemColors() are read from changed since DrawingColors() last read them.
  bool ColorsOutdated() const { return FColorsSource != ColorsSource(); }
  // The paint-message handling of a paint request.
  void RunPaintMessage();
  // The surface at the control's size, with the colours of now.
  gdi::TBitmap& FitSurface();
  TPaintHandler& Handler() const { return FHandler; }

 private:
  // After drawing on Canvas(): shows what the drawing wrote.
  void SurfaceChanged();
  // Shows Part of the surface again: at once outside a paint request, else when it ends.
  void ShowChanged(const QRect& Part);

  TPaintHandler& FHandler;
  gdi::TSystemColors FColors;  // what the control's canvases resolve system colours through
  std::optional<TColorsSource> FColorsSource;  // what FColors were read from
  gdi::TBitmap FSurface;
  gdi::TColor FColor = gdi::clBtnFace;
  bool FParentColor = true;
  bool FInPaintMessage = false;    // running the paint-message handling
  bool FShowingSurface = false;    // a synchronous show that only shows the surface
  bool FPaintPending = false;      // a paint request (Invalidate, resize) not yet handled
  bool FReportedTooLarge = false;  // the size is beyond what a bitmap holds, and that was said
  bool FDrawingParts = false;      // the surface was last handed out by SurfaceForPart
};

}  // namespace vcl
