#pragma once
// Bitmaps and canvases with the drawing rules of Win32 GDI: rectangles and ellipses exclude their right
// and bottom limits, width-1 lines do not paint their last point, Pie and Arc run counter-clockwise (as
// seen on the screen) from the ray through the first point to the ray through the second, a pen wider
// than 1 is centred on the path, and every drawing is clipped to the bitmap.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/Color.h"
#include "platform/gdi/Types.h"

namespace gdi {

enum TPenStyle : uint8_t { psSolid, psClear };
enum TBrushStyle : uint8_t { bsSolid, bsClear };

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;  // a set of TFontStyle bits

class TPen {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value) { FWidth = Value; }
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value) { FStyle = Value; }

 private:
  TColor FColor = clBlack;
  int32_t FWidth = 1;
  TPenStyle FStyle = psSolid;
};

class TBrush {
 public:
  TColor Color() const { return FColor; }
  // Setting the colour makes the brush solid.
  void SetColor(TColor Value) {
    FColor = Value;
    FStyle = bsSolid;
  }
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value) { FStyle = Value; }

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// Height < 0 asks for a character height of -Height pixels (cell height minus internal leading);
// Height > 0 asks for a cell height of Height pixels.
class TFont {
 public:
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value) { FHeight = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value) { FStyle = Value; }
  // Copies every attribute of Source.
  void Assign(const TFont& Source) { *this = Source; }
  bool operator==(const TFont&) const = default;

 private:
  std::string FName = "MS Sans Serif";
  int32_t FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle = 0;
};

class TBitmap;

namespace raster {
struct TCache;
}

// What the raster keeps from one drawing to the next: shapes it has recorded as spans, the rows of
// the last ellipse box, pen stamps and the polygon fill's buffers. A canvas draws with its own; a
// control that composes every picture on a fresh bitmap keeps one for all of them. Its contents
// are made on first use.
class TRasterCache {
 public:
  TRasterCache();
  ~TRasterCache();
  TRasterCache(const TRasterCache&) = delete;
  TRasterCache& operator=(const TRasterCache&) = delete;

  raster::TCache& State() { return FState ? *FState : Make(); }

 private:
  raster::TCache& Make();

  std::unique_ptr<raster::TCache> FState;
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap& Target) : FTarget(Target) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return FPen; }
  const TPen& Pen() const { return FPen; }
  TBrush& Brush() { return FBrush; }
  const TBrush& Brush() const { return FBrush; }
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  TPoint PenPos() const { return FPenPos; }

  // The cache the canvas draws with: its own, or the one SetCache gave it; nullptr draws without
  // any, every shape computed afresh (the same pixels, more work).
  TRasterCache* Cache() const { return FCache; }
  void SetCache(TRasterCache* Cache) { FCache = Cache; }

  // The scheme the canvas resolves system colours through when it draws: the default one, or the
  // one SetSystemColors gave it (a control hands its canvases the colours of its palette), which
  // must outlive the drawing. nullptr goes back to the default.
  const TSystemColors& SystemColors() const { return *FColors; }
  void SetSystemColors(const TSystemColors* Colors) {
    FColors = Colors != nullptr ? Colors : &DefaultSystemColors();
  }

  // Fills Rect (right and bottom excluded) with the brush, whatever the brush style.
  void FillRect(const TRect& Rect);
  void MoveTo(int32_t X, int32_t Y);
  // A line with the pen from the pen position to (X, Y); the pen position moves to (X, Y).
  void LineTo(int32_t X, int32_t Y);
  // Lines through the points in turn; the pen position is not used and not moved.
  void Polyline(std::span<const TPoint> Points);
  // Outlined with the pen and filled with the brush, inside (X1, Y1)-(X2, Y2).
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
           int32_t Y4);
  void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
           int32_t Y4);

  // Text bytes are Windows-1252. (X, Y) is the top-left corner of the text box; a solid brush fills
  // the box with its colour first, a clear brush leaves the background. Glyphs take Font().Color().
  void TextOut(int32_t X, int32_t Y, const std::string& Text);
  int32_t TextWidth(const std::string& Text);
  int32_t TextHeight(const std::string& Text);

  // The colour of a pixel; 0xFFFFFFFF outside the bitmap.
  TColor Pixels(int32_t X, int32_t Y) const;
  void SetPixel(int32_t X, int32_t Y, TColor Color);

  TBitmap& Bitmap() { return FTarget; }
  const TBitmap& Bitmap() const { return FTarget; }

  // Called after every drawing operation, as the VCL's TCanvas.OnChange.
  std::function<void()> OnChange;
  void Changed() {
    if (OnChange) OnChange();
  }

 private:
  TBitmap& FTarget;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
  TRasterCache FOwnCache;
  TRasterCache* FCache = &FOwnCache;
  const TSystemColors* FColors = &DefaultSystemColors();

  raster::TCache* RasterCache() { return FCache ? &FCache->State() : nullptr; }
};

// The largest picture a bitmap holds: 16384 pixels a side and 256 MB of pixels.
constexpr int32_t MaxBitmapSide = 16384;
constexpr int64_t MaxBitmapPixels = int64_t{256} * 1024 * 1024 / 4;
// Whether a bitmap of that size (sizes below 0 counting as 0) can be made.
bool BitmapFits(int32_t Width, int32_t Height);

// A 32-bit bitmap. A new bitmap is empty (0 x 0); a change of size leaves all pixels white. A size
// below 0 counts as 0; a picture larger than BitmapFits allows is not allocated: the bitmap becomes
// empty, and drawing on it draws nothing.
class TBitmap {
 public:
  TBitmap() : FCanvas(*this) {}
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetWidth(int32_t Value) { SetSize(Value, FHeight); }
  void SetHeight(int32_t Value) { SetSize(FWidth, Value); }
  void SetSize(int32_t Width, int32_t Height);

  TCanvas& Canvas() { return FCanvas; }
  const TCanvas& Canvas() const { return FCanvas; }

  // Rows of Width() pixels as 0x00RRGGBB, top row first.
  TDibPixel* ScanLine(int32_t Y) { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }
  const TDibPixel* ScanLine(int32_t Y) const {
    return FPixels.data() + static_cast<size_t>(Y) * FWidth;
  }
  const std::vector<TDibPixel>& Bits() const { return FPixels; }

  // The smallest rectangle holding every pixel written through the canvas, a block copy or a new
  // size since ForgetWritten(); empty when none was. A picture that redraws a part of itself shows
  // again only this. Writes through ScanLine() are not counted.
  const TRect& Written() const { return FWritten; }
  void ForgetWritten() { FWritten = {}; }
  // The one place that clips reports here each rectangle it writes, cut to the bitmap and never
  // empty. Called for every span: the sides are merged without branches.
  void NoteWritten(const TRect& Part) {
    if (FWritten.Right <= FWritten.Left) {
      FWritten = Part;
      return;
    }
    FWritten = {std::min(FWritten.Left, Part.Left), std::min(FWritten.Top, Part.Top),
                std::max(FWritten.Right, Part.Right), std::max(FWritten.Bottom, Part.Bottom)};
  }

 private:
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<TDibPixel> FPixels;
  TRect FWritten;
  TCanvas FCanvas;
};

enum TRasterOp : uint32_t { SRCCOPY = 0x00CC0020 };

// Copies W x H pixels from Source at (XSrc, YSrc) to Dest at (X, Y), clipped on both sides;
// then Dest.Changed().
void BitBlt(TCanvas& Dest, int32_t X, int32_t Y, int32_t W, int32_t H, const TCanvas& Source,
            int32_t XSrc, int32_t YSrc, TRasterOp Rop = SRCCOPY);

}  // namespace gdi
