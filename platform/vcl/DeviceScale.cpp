#include "platform/vcl/DeviceScale.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vcl {

namespace {

// Whole factors beyond this are no screen's; the bound keeps the whole factor within 32 bits.
constexpr double kLargestFactor = 65536.0;

double Step(TDeviceScale Scale) { return Scale.Factor * Scale.Remainder; }

// A device position rounded to a whole pixel as Qt rounds a widget's edges, within 32 bits.
int32_t RoundedPixel(double Position) {
  constexpr double Low = std::numeric_limits<int32_t>::min();
  constexpr double High = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(std::floor(Position + 0.5), Low, High));
}

// A device position in weight units (1/256 pixel), rounded; every weight is a difference of two
// such positions, so the weights of one picture pixel add up to its rounded extent wherever it
// lies.
int64_t InWeightUnits(double Position) {
  constexpr double Limit = 0x1p60;
  return static_cast<int64_t>(std::clamp(std::floor(Position * kWholeWeight + 0.5), -Limit, Limit));
}

}  // namespace

TDeviceScale DeviceScaleFor(double Ratio) {
  if (!std::isfinite(Ratio) || Ratio <= 0) return {};
  const double Factor = std::clamp(std::floor(Ratio + 0.5), 1.0, kLargestFactor);
  return {static_cast<int32_t>(Factor), Ratio / Factor};
}

std::pair<int32_t, int32_t> DeviceSpan(int32_t Size, TDeviceScale Scale, double Origin) {
  const int32_t First = RoundedPixel(Origin);
  if (Size <= 0) return {First, First};
  return {First, std::max(First, RoundedPixel(Origin + Size * Step(Scale)))};
}

TAxisMap MapAxis(int32_t Size, TDeviceScale Scale, double Origin, int32_t First, int32_t Last) {
  TAxisMap Map;
  Map.First = First;
  if (Size <= 0) return Map;
  const double PixelStep = Step(Scale);
  // The left edge of picture pixel I; the picture's own edges reach out to cover any device pixel
  // it only partly covers.
  const auto Edge = [&](int32_t I) -> int64_t {
    if (I <= 0) return std::numeric_limits<int64_t>::min();
    if (I >= Size) return std::numeric_limits<int64_t>::max();
    return InWeightUnits(Origin + I * PixelStep);
  };
  for (int64_t D = First; D < Last; ++D) {
    const int64_t Low = D * kWholeWeight;
    const int64_t High = Low + kWholeWeight;
    const double Estimate = std::floor((static_cast<double>(D) - Origin) / PixelStep);
    auto I = static_cast<int32_t>(std::clamp(Estimate, 0.0, Size - 1.0));
    while (I > 0 && Edge(I) > Low) --I;
    while (Edge(I + 1) <= Low) ++I;
    for (; I < Size && Edge(I) < High; ++I) {
      const int64_t Covered = std::min(High, Edge(I + 1)) - std::max(Low, Edge(I));
      if (Covered > 0) Map.Taps.push_back({I, static_cast<uint32_t>(Covered)});
    }
    Map.Start.push_back(Map.Taps.size());
  }
  return Map;
}

void ScaleToDevice(const gdi::TBitmap& Picture, const TAxisMap& X, const TAxisMap& Y,
                   uint32_t* Target, ptrdiff_t PixelsPerLine) {
  const int32_t Columns = X.Count();
  // At a whole ratio each device pixel is one picture pixel: a copy.
  if (X.Taps.size() == static_cast<size_t>(Columns) &&
      Y.Taps.size() == static_cast<size_t>(Y.Count())) {
    for (int32_t Row = 0; Row < Y.Count(); ++Row) {
      const gdi::TDibPixel* Line = Picture.ScanLine(Y.Taps[Row].Source);
      uint32_t* Out = Target + Row * PixelsPerLine;
      for (int32_t Column = 0; Column < Columns; ++Column)
        Out[Column] = 0xFF000000u | Line[X.Taps[Column].Source];
    }
    return;
  }
  // Per device column, red, green and blue summed over the taps of the device row so far; at most
  // 256 * 256 * 255 each.
  std::vector<uint32_t> Sums(static_cast<size_t>(Columns) * 3);
  for (int32_t Row = 0; Row < Y.Count(); ++Row) {
    std::fill(Sums.begin(), Sums.end(), 0u);
    for (size_t RowTap = Y.Start[Row]; RowTap < Y.Start[Row + 1]; ++RowTap) {
      const gdi::TDibPixel* Line = Picture.ScanLine(Y.Taps[RowTap].Source);
      const uint32_t RowWeight = Y.Taps[RowTap].Weight;
      for (int32_t Column = 0; Column < Columns; ++Column) {
        uint32_t Red = 0, Green = 0, Blue = 0;
        for (size_t Tap = X.Start[Column]; Tap < X.Start[Column + 1]; ++Tap) {
          const gdi::TDibPixel Pixel = Line[X.Taps[Tap].Source];
          const uint32_t Weight = X.Taps[Tap].Weight;
          Red += Weight * ((Pixel >> 16) & 0xFF);
          Green += Weight * ((Pixel >> 8) & 0xFF);
          Blue += Weight * (Pixel & 0xFF);
        }
        uint32_t* Sum = &Sums[static_cast<size_t>(Column) * 3];
        Sum[0] += RowWeight * Red;
        Sum[1] += RowWeight * Green;
        Sum[2] += RowWeight * Blue;
      }
    }
    constexpr uint32_t Whole = kWholeWeight * kWholeWeight;
    const auto Channel = [](uint32_t Sum) { return (Sum + Whole / 2) / Whole; };
    uint32_t* Out = Target + Row * PixelsPerLine;
    for (int32_t Column = 0; Column < Columns; ++Column) {
      const uint32_t* Sum = &Sums[static_cast<size_t>(Column) * 3];
      Out[Column] = 0xFF000000u | Channel(Sum[0]) << 16 | Channel(Sum[1]) << 8 | Channel(Sum[2]);
    }
  }
}

void ShowPicture(QPainter& Painter, const gdi::TBitmap& Picture, const QRect& Exposed) {
  const int32_t W = Picture.Width();
  const int32_t H = Picture.Height();
  if (W <= 0 || H <= 0) return;
  const QTransform Device = Painter.deviceTransform();
  if (Device.type() > QTransform::TxScale || !(Device.m11() > 0) || !(Device.m22() > 0)) {
    QImage Image(W, H, QImage::Format_RGB32);
    ScaleToDevice(Picture, MapAxis(W, {}, 0, 0, W), MapAxis(H, {}, 0, 0, H),
                  reinterpret_cast<uint32_t*>(Image.bits()), Image.bytesPerLine() / 4);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(QRect(0, 0, W, H), Image);
    return;
  }
  const TDeviceScale ScaleX = DeviceScaleFor(Device.m11());
  const TDeviceScale ScaleY = DeviceScaleFor(Device.m22());
  const auto [Left, Right] = DeviceSpan(W, ScaleX, Device.dx());
  const auto [Top, Bottom] = DeviceSpan(H, ScaleY, Device.dy());
  const QRect Shown =
      QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1)) &
      Device.mapRect(QRectF(Exposed)).toAlignedRect();
  if (Shown.isEmpty()) return;
  QImage Image(Shown.size(), QImage::Format_RGB32);
  ScaleToDevice(Picture, MapAxis(W, ScaleX, Device.dx(), Shown.left(), Shown.right() + 1),
                MapAxis(H, ScaleY, Device.dy(), Shown.top(), Shown.bottom() + 1),
                reinterpret_cast<uint32_t*>(Image.bits()), Image.bytesPerLine() / 4);
  // Device pixels one for one: the painter's own mapping undone.
  Painter.setWorldTransform(Device.inverted(), true);
  Painter.drawImage(Shown.topLeft(), Image);
}

}  // namespace vcl
