#include "platform/vcl/DeviceScale.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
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

namespace {

// Device pixels [Offset, Offset + Count) of an axis map.
struct TAxisSpan {
  const size_t* Start;
  const TAxisTap* Taps;
  int32_t Count;

  const TAxisTap* Begin(int32_t D) const { return Taps + Start[D]; }
  const TAxisTap* End(int32_t D) const { return Taps + Start[D + 1]; }
  // At a whole ratio every device pixel is one picture pixel.
  bool OneTapEach() const { return Start[Count] - Start[0] == static_cast<size_t>(Count); }
};

TAxisSpan SpanOf(const TAxisMap& Map, int32_t Offset, int32_t Count) {
  return {Map.Start.data() + Offset, Map.Taps.data(), Count};
}

constexpr uint32_t kOpaque = 0xFF000000u;

// Picture pixels made opaque, four at a time.
void CopyOpaque(const gdi::TDibPixel* From, int32_t Count, uint32_t* To) {
  using TFour = uint32_t __attribute__((vector_size(16)));
  int32_t I = 0;
  for (; I + 4 <= Count; I += 4) {
    TFour Four;
    std::memcpy(&Four, From + I, sizeof Four);
    Four |= kOpaque;
    std::memcpy(To + I, &Four, sizeof Four);
  }
  for (; I < Count; ++I) To[I] = kOpaque | From[I];
}

// Device row by device row at a whole ratio: a picture row with each pixel repeated along its
// run, or the device row above again where both show the same picture row.
void ReplicateRows(const gdi::TBitmap& Picture, TAxisSpan X, TAxisSpan Y, uint32_t* Target,
                   ptrdiff_t PixelsPerLine, TScaleBuffers& Buffers) {
  // Ratio 1: the row as it is. Neighbouring device columns show the same or the next picture
  // column, so the columns are all apart only when the last is Count - 1 after the first.
  const int32_t FirstSource = X.Count > 0 ? X.Begin(0)->Source : 0;
  const bool Copy = X.Count > 0 && X.Begin(X.Count - 1)->Source - FirstSource == X.Count - 1;
  auto& Runs = Buffers.Runs;
  Runs.clear();
  for (int32_t Column = 0; !Copy && Column < X.Count; ++Column) {
    const int32_t Source = X.Begin(Column)->Source;
    if (Runs.empty() || Runs.back().first != Source) Runs.emplace_back(Source, 0);
    ++Runs.back().second;
  }
  for (int32_t Row = 0; Row < Y.Count; ++Row) {
    uint32_t* Out = Target + Row * PixelsPerLine;
    const int32_t SourceRow = Y.Begin(Row)->Source;
    if (Row > 0 && Y.Begin(Row - 1)->Source == SourceRow) {
      std::copy_n(Out - PixelsPerLine, X.Count, Out);
      continue;
    }
    const gdi::TDibPixel* Line = Picture.ScanLine(SourceRow);
    if (Copy) {
      CopyOpaque(Line + FirstSource, X.Count, Out);
      continue;
    }
    for (const auto& [Source, Count] : Runs) Out = std::fill_n(Out, Count, kOpaque | Line[Source]);
  }
}

// Between whole ratios a pixel's red, green and blue are worked on side by side in one 64-bit
// word: across a row in lanes of 16 bits (blue from bit 0, green from 16, red from 32), down the
// rows in lanes of 32 (blue and red in one word, green in another). A lane never carries into the
// next: across, the weights of a device pixel add up to 256, so a lane holds at most 256 * 255;
// down, at most 256 * 256 * 255.
uint64_t InLanes(gdi::TDibPixel Pixel) {
  return (Pixel & 0xFFu) | uint64_t{Pixel & 0xFF00u} << 8 | uint64_t{Pixel & 0xFF0000u} << 16;
}

// A picture row summed across the taps of each device column.
void SumAcross(const gdi::TDibPixel* Line, TAxisSpan X, uint64_t* Sums) {
  for (int32_t Column = 0; Column < X.Count; ++Column) {
    uint64_t Sum = 0;
    for (const TAxisTap* Tap = X.Begin(Column); Tap != X.End(Column); ++Tap)
      Sum += Tap->Weight * InLanes(Line[Tap->Source]);
    Sums[Column] = Sum;
  }
}

// The lanes of a pixel's sums as vectors, the unused fourth lane last; a device pixel's channels
// become its bytes in the order of a 0xAARRGGBB pixel in memory.
using TLanes16 = uint16_t __attribute__((vector_size(8)));
using TLanes32 = uint32_t __attribute__((vector_size(16)));
using TBytes = uint8_t __attribute__((vector_size(4)));

uint32_t Opaque(TBytes Channels) {
  uint32_t Pixel;
  std::memcpy(&Pixel, &Channels, sizeof Pixel);
  return kOpaque | Pixel;
}

// A device row that one picture row covers alone, with weight 256: each sum across rounded.
void RoundOneRow(const uint64_t* Sums, int32_t Count, uint32_t* Out) {
  for (int32_t Column = 0; Column < Count; ++Column) {
    TLanes16 Lanes;
    std::memcpy(&Lanes, Sums + Column, sizeof Lanes);
    Out[Column] = Opaque(__builtin_convertvector((Lanes + 128) >> 8, TBytes));
  }
}

// A device row over several picture rows: their sums across added down with their weights (at
// most 256 * 256 * 255 a lane), then rounded.
void AddDown(const std::vector<std::pair<const uint64_t*, uint32_t>>& Rows, int32_t Count,
             uint32_t* Out) {
  constexpr uint32_t Half = 1u << 15;
  for (int32_t Column = 0; Column < Count; ++Column) {
    TLanes32 Sum = {Half, Half, Half, Half};
    for (const auto& [Sums, Weight] : Rows) {
      TLanes16 Lanes;
      std::memcpy(&Lanes, Sums + Column, sizeof Lanes);
      Sum += __builtin_convertvector(Lanes, TLanes32) * Weight;
    }
    Out[Column] = Opaque(__builtin_convertvector(Sum >> 16, TBytes));
  }
}

// Each picture row a device row needs is summed across once, into a ring holding as many rows as
// one device row covers at most; then the rows' sums are added down with their weights and
// rounded to the nearest.
void SmoothRows(const gdi::TBitmap& Picture, TAxisSpan X, TAxisSpan Y, uint32_t* Target,
                ptrdiff_t PixelsPerLine, TScaleBuffers& Buffers) {
  const auto RowLength = static_cast<size_t>(X.Count);
  int32_t Depth = 1;
  for (int32_t Row = 0; Row < Y.Count; ++Row)
    Depth = std::max(Depth, (Y.End(Row) - 1)->Source - Y.Begin(Row)->Source + 1);
  Buffers.Across.resize(RowLength * static_cast<size_t>(Depth));
  const auto Across = [&](int32_t SourceRow) {
    return Buffers.Across.data() + RowLength * static_cast<size_t>(SourceRow % Depth);
  };
  // Picture rows below this one are summed across; device rows never go back up the picture.
  int32_t NextRow = 0;
  auto& Down = Buffers.Down;
  for (int32_t Row = 0; Row < Y.Count; ++Row) {
    Down.clear();
    for (const TAxisTap* Tap = Y.Begin(Row); Tap != Y.End(Row); ++Tap) {
      if (Tap->Source >= NextRow) {
        SumAcross(Picture.ScanLine(Tap->Source), X, Across(Tap->Source));
        NextRow = Tap->Source + 1;
      }
      Down.emplace_back(Across(Tap->Source), Tap->Weight);
    }
    uint32_t* Out = Target + Row * PixelsPerLine;
    if (Down.size() == 1)
      RoundOneRow(Down.front().first, X.Count, Out);
    else
      AddDown(Down, X.Count, Out);
  }
}

void Scale(const gdi::TBitmap& Picture, TAxisSpan X, TAxisSpan Y, uint32_t* Target,
           ptrdiff_t PixelsPerLine, TScaleBuffers& Buffers) {
  if (X.OneTapEach() && Y.OneTapEach())
    ReplicateRows(Picture, X, Y, Target, PixelsPerLine, Buffers);
  else
    SmoothRows(Picture, X, Y, Target, PixelsPerLine, Buffers);
}

}  // namespace

void ScaleToDevice(const gdi::TBitmap& Picture, const TAxisMap& X, const TAxisMap& Y,
                   const QRect& Part, uint32_t* Target, ptrdiff_t PixelsPerLine) {
  TScaleBuffers Buffers;
  Scale(Picture, SpanOf(X, Part.left() - X.First, Part.width()),
        SpanOf(Y, Part.top() - Y.First, Part.height()), Target, PixelsPerLine, Buffers);
}

void TDevicePicture::Stale(const QRect& Part) {
  if (Part.isEmpty())
    FCurrent = false;
  else
    FStale |= Part;
}

bool TDevicePicture::Update(const gdi::TBitmap& Picture, const QTransform& Device) {
  const int32_t W = Picture.Width();
  const int32_t H = Picture.Height();
  if (W <= 0 || H <= 0) return false;
  const TDeviceScale ScaleX = DeviceScaleFor(Device.m11());
  const TDeviceScale ScaleY = DeviceScaleFor(Device.m22());
  const auto [Left, Right] = DeviceSpan(W, ScaleX, Device.dx());
  const auto [Top, Bottom] = DeviceSpan(H, ScaleY, Device.dy());
  const QRect Whole(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1));
  if (Whole.isEmpty()) return false;
  // The device pixels and the axis maps of all of them are kept per size, ratio and origin.
  const bool NewDevice = Device != FDevice || Whole != FRect || FImage.isNull();
  if (NewDevice) {
    FImage = QImage(Whole.size(), QImage::Format_RGB32);
    FDevice = Device;
    FRect = Whole;
    FX = MapAxis(W, ScaleX, Device.dx(), Left, Right);
    FY = MapAxis(H, ScaleY, Device.dy(), Top, Bottom);
  }
  const QRect Stale = NewDevice || !FCurrent ? QRect(0, 0, W, H) : FStale;
  // The device pixels that a stale picture pixel reaches, with one more on each side for the
  // smoothing of a fractional ratio.
  const QRect Rescale =
      Device.mapRect(QRectF(Stale)).toAlignedRect().adjusted(-1, -1, 1, 1) & Whole;
  if (!Rescale.isEmpty()) {
    const ptrdiff_t PixelsPerLine = FImage.bytesPerLine() / 4;
    uint32_t* Target = reinterpret_cast<uint32_t*>(FImage.bits()) +
                       (Rescale.top() - Top) * PixelsPerLine + (Rescale.left() - Left);
    Scale(Picture, SpanOf(FX, Rescale.left() - Left, Rescale.width()),
          SpanOf(FY, Rescale.top() - Top, Rescale.height()), Target, PixelsPerLine, FBuffers);
  }
  FCurrent = true;
  FStale = QRect();
  return true;
}

void TDevicePicture::Show(QPainter& Painter, const gdi::TBitmap& Picture, const QRect& Exposed) {
  const QTransform Device = Painter.deviceTransform();
  if (Device.type() > QTransform::TxScale || !(Device.m11() > 0) || !(Device.m22() > 0)) {
    if (!Update(Picture, QTransform())) return;
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(QRect(0, 0, Picture.Width(), Picture.Height()), FImage);
    return;
  }
  if (!Update(Picture, Device)) return;
  const QRect Shown = FRect & Device.mapRect(QRectF(Exposed)).toAlignedRect();
  if (Shown.isEmpty()) return;
  // Device pixels one for one: the painter's own mapping undone.
  Painter.setWorldTransform(Device.inverted(), true);
  Painter.drawImage(Shown.topLeft(), FImage, Shown.translated(-FRect.topLeft()));
}

}  // namespace vcl
