#pragma once
// How a control's picture, drawn in logical pixels, is put on a screen that has a device-pixel
// ratio (QT_SCALE_FACTOR, a high-density screen). Each picture pixel becomes a Factor x Factor
// block of exactly its colour; where the ratio is not a whole number, the blocks are then scaled by
// Remainder with every device pixel the average of the picture it covers, weighted by area. Each
// picture pixel thus brings the same amount of its colour to the screen wherever it falls, so dots
// of one size show at one size and lines of one width at one width; at a whole ratio the picture is
// replicated exactly.
//
// Replicating into blocks and then averaging by area equals averaging by area at the whole ratio,
// so both steps are done in one pass over per-axis tables of weights. At a whole ratio that pass
// writes rows: a picture row with its pixels repeated, or the device row above again. Between
// ratios it is done in two: picture rows summed across into each device column, then those sums
// summed down into each device row.
#include <QImage>
#include <QRect>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/Graphics.h"

class QPainter;

namespace vcl {

struct TDeviceScale {
  int32_t Factor = 1;      // the nearest whole ratio, at least 1: blocks of Factor x Factor pixels
  double Remainder = 1.0;  // the ratio over Factor: 1 at a whole ratio, else a smooth scale

  bool operator==(const TDeviceScale&) const = default;
};

// The scale for Ratio device pixels to a logical pixel. A ratio that is not a positive finite
// number is taken as 1.
TDeviceScale DeviceScaleFor(double Ratio);

// Weights are in 1/256 of a device pixel; the weights of one device pixel sum to 256.
constexpr uint32_t kWholeWeight = 256;

struct TAxisTap {
  int32_t Source;   // a picture pixel on the axis
  uint32_t Weight;  // how much of the device pixel it covers
};

// One axis of a picture on the device: for each device pixel from First on, the picture pixels it
// covers. The taps of device pixel First + D are Taps[Start[D]] up to Taps[Start[D + 1]].
struct TAxisMap {
  int32_t First = 0;
  std::vector<size_t> Start{0};
  std::vector<TAxisTap> Taps;

  int32_t Count() const { return static_cast<int32_t>(Start.size()) - 1; }
};

// The device pixels [first, last) that a picture of Size logical pixels covers when its edge lies
// at device position Origin, rounded as Qt rounds a widget's edges (halves up).
std::pair<int32_t, int32_t> DeviceSpan(int32_t Size, TDeviceScale Scale, double Origin);

// The weights of device pixels [First, Last) on an axis of Size picture pixels whose edge lies at
// Origin. A device pixel only partly on the picture takes the picture's edge pixel for the rest.
TAxisMap MapAxis(int32_t Size, TDeviceScale Scale, double Origin, int32_t First, int32_t Last);

// Writes the device pixels Part (within the axes' span, X.First and Y.First its first column and
// row) as opaque pixels (0xFFRRGGBB) of Picture through the two axes, row by row PixelsPerLine
// apart from Target on. The axes must lie on the picture (taps within its width and height).
void ScaleToDevice(const gdi::TBitmap& Picture, const TAxisMap& X, const TAxisMap& Y,
                   const QRect& Part, uint32_t* Target, ptrdiff_t PixelsPerLine);

// What one scaling writes into besides the device pixels: at a whole ratio the runs of one picture
// pixel along a device row; between ratios a ring of picture rows summed across, and the rows one
// device row adds down with their weights.
struct TScaleBuffers {
  std::vector<std::pair<int32_t, int32_t>> Runs;  // (picture pixel, device pixels)
  std::vector<uint64_t> Across;
  std::vector<std::pair<const uint64_t*, uint32_t>> Down;
};

// The device pixels of a picture, kept from one paint to the next by whoever shows it (a control,
// for its surface) with the axis maps of its whole span: what its owner says changed since they
// were made (all of it on a new device mapping) is scaled again, with a device pixel more on each
// side for the smoothing between whole ratios, and the rest is kept.
class TDevicePicture {
 public:
  // Part of the picture (picture coordinates) changed; an empty Part: all of it.
  void Stale(const QRect& Part);
  // Brings the device pixels up to date for Picture through Device, a scaling and a translation
  // (logical to device pixels). False when the picture covers no device pixel.
  bool Update(const gdi::TBitmap& Picture, const QTransform& Device);
  // The device pixels, and the device rectangle they cover.
  const QImage& Image() const { return FImage; }
  const QRect& Rect() const { return FRect; }

  // Puts Picture on Painter's device at the painter's logical origin, at its logical size, as
  // above, brought up to date first; only the part within Exposed (logical) is drawn. Through a
  // rotating or mirroring transform (a control in a graphics view) the picture goes to Qt at its
  // own size and Qt maps it, smoothed.
  void Show(QPainter& Painter, const gdi::TBitmap& Picture, const QRect& Exposed);

 private:
  QImage FImage;
  QTransform FDevice;
  QRect FRect;
  TAxisMap FX, FY;
  bool FCurrent = false;  // FImage is the picture as it was, but for FStale
  QRect FStale;
  TScaleBuffers FBuffers;
};

}  // namespace vcl
