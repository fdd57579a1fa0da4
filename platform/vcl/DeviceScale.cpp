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

// Device row by device row at a whole ratio: a picture row with each pixel repeated along its
// run, or the device row above again where both show the same picture row.
void ReplicateRows(const gdi::TBitmap& Picture, TAxisSpan X, TAxisSpan Y, uint32_t* Target,
                   ptrdiff_t PixelsPerLine, TDeviceScaler::TBuffers& Buffers) {
  auto& Runs = Buffers.Runs;
  Runs.clear();
  for (int32_t Column = 0; Column < X.Count; ++Column) {
    const int32_t Source = X.Begin(Column)->Source;
    if (Runs.empty() || Runs.back().first != Source) Runs.emplace_back(Source, 0);
    ++Runs.back().second;
  }
  // Ratio 1: the row as it is.
  const int32_t FirstSource = X.Count > 0 ? Runs.front().first : 0;
  const bool Copy = X.Count > 0 && static_cast<int32_t>(Runs.size()) == X.Count &&
                    Runs.back().first - FirstSource == X.Count - 1;
  for (int32_t Row = 0; Row < Y.Count; ++Row) {
    uint32_t* Out = Target + Row * PixelsPerLine;
    const int32_t SourceRow = Y.Begin(Row)->Source;
    if (Row > 0 && Y.Begin(Row - 1)->Source == SourceRow) {
      std::copy_n(Out - PixelsPerLine, X.Count, Out);
      continue;
    }
    const gdi::TDibPixel* Line = Picture.ScanLine(SourceRow);
    if (Copy) {
      for (int32_t Column = 0; Column < X.Count; ++Column)
        Out[Column] = kOpaque | Line[FirstSource + Column];
      continue;
    }
    for (const auto& [Source, Count] : Runs) Out = std::fill_n(Out, Count, kOpaque | Line[Source]);
  }
}

// Red, green and blue of a picture row summed across the taps of each device column, in weight
// units: at most 256 * 255 each, so 16 bits hold them.
void SumAcross(const gdi::TDibPixel* Line, TAxisSpan X, uint16_t* Sums) {
  for (int32_t Column = 0; Column < X.Count; ++Column, Sums += 3) {
    uint32_t Red = 0, Green = 0, Blue = 0;
    for (const TAxisTap* Tap = X.Begin(Column); Tap != X.End(Column); ++Tap) {
      const gdi::TDibPixel Pixel = Line[Tap->Source];
      Red += Tap->Weight * ((Pixel >> 16) & 0xFF);
      Green += Tap->Weight * ((Pixel >> 8) & 0xFF);
      Blue += Tap->Weight * (Pixel & 0xFF);
    }
    Sums[0] = static_cast<uint16_t>(Red);
    Sums[1] = static_cast<uint16_t>(Green);
    Sums[2] = static_cast<uint16_t>(Blue);
  }
}

// Between whole ratios, in two passes: each picture row a device row needs is summed across once,
// into a ring holding as many rows as one device row covers at most; then the rows' sums are added
// down with their weights (at most 256 * 256 * 255, in 32 bits) and rounded to the nearest.
void SmoothRows(const gdi::TBitmap& Picture, TAxisSpan X, TAxisSpan Y, uint32_t* Target,
                ptrdiff_t PixelsPerLine, TDeviceScaler::TBuffers& Buffers) {
  const size_t RowLength = static_cast<size_t>(X.Count) * 3;
  int32_t Depth = 1;
  for (int32_t Row = 0; Row < Y.Count; ++Row)
    Depth = std::max(Depth, (Y.End(Row) - 1)->Source - Y.Begin(Row)->Source + 1);
  Buffers.Across.resize(RowLength * static_cast<size_t>(Depth));
  Buffers.Down.resize(RowLength);
  const auto Across = [&](int32_t SourceRow) {
    return Buffers.Across.data() + RowLength * static_cast<size_t>(SourceRow % Depth);
  };
  // Picture rows below this one are summed across; device rows never go back up the picture.
  int32_t NextRow = 0;
  constexpr uint32_t Whole = kWholeWeight * kWholeWeight;
  for (int32_t Row = 0; Row < Y.Count; ++Row) {
    std::fill(Buffers.Down.begin(), Buffers.Down.end(), 0u);
    for (const TAxisTap* Tap = Y.Begin(Row); Tap != Y.End(Row); ++Tap) {
      if (Tap->Source >= NextRow) {
        SumAcross(Picture.ScanLine(Tap->Source), X, Across(Tap->Source));
        NextRow = Tap->Source + 1;
      }
      const uint16_t* Sums = Across(Tap->Source);
      for (size_t I = 0; I < RowLength; ++I) Buffers.Down[I] += Tap->Weight * Sums[I];
    }
    const uint32_t* Sum = Buffers.Down.data();
    uint32_t* Out = Target + Row * PixelsPerLine;
    for (int32_t Column = 0; Column < X.Count; ++Column, Sum += 3)
      Out[Column] = kOpaque | (Sum[0] + Whole / 2) / Whole << 16 |
                    (Sum[1] + Whole / 2) / Whole << 8 | (Sum[2] + Whole / 2) / Whole;
  }
}

void Scale(const gdi::TBitmap& Picture, TAxisSpan X, TAxisSpan Y, uint32_t* Target,
           ptrdiff_t PixelsPerLine, TDeviceScaler::TBuffers& Buffers) {
  if (X.OneTapEach() && Y.OneTapEach())
    ReplicateRows(Picture, X, Y, Target, PixelsPerLine, Buffers);
  else
    SmoothRows(Picture, X, Y, Target, PixelsPerLine, Buffers);
}

}  // namespace

void ScaleToDevice(const gdi::TBitmap& Picture, const TAxisMap& X, const TAxisMap& Y,
                   uint32_t* Target, ptrdiff_t PixelsPerLine) {
  TDeviceScaler::TBuffers Buffers;
  Scale(Picture, SpanOf(X, 0, X.Count()), SpanOf(Y, 0, Y.Count()), Target, PixelsPerLine,
        Buffers);
}

const TAxisMap& TDeviceScaler::Mapped(TAxis& Axis, int32_t Size, TDeviceScale Scale,
                                      double Origin) {
  if (Axis.Size != Size || Axis.Scale != Scale || Axis.Origin != Origin) {
    const auto [First, Last] = DeviceSpan(Size, Scale, Origin);
    Axis = {Size, Scale, Origin, MapAxis(Size, Scale, Origin, First, Last)};
  }
  return Axis.Map;
}

void TDeviceScaler::Show(QPainter& Painter, const gdi::TBitmap& Picture, const QRect& Exposed) {
  const int32_t W = Picture.Width();
  const int32_t H = Picture.Height();
  if (W <= 0 || H <= 0) return;
  const QTransform Device = Painter.deviceTransform();
  const bool Mapping = Device.type() > QTransform::TxScale || !(Device.m11() > 0) ||
                       !(Device.m22() > 0);
  // Through a rotation or a mirror the picture goes to Qt at its own size, placed in logical
  // pixels; otherwise device pixels go one for one.
  const TAxisMap& X = Mapped(FX, W, Mapping ? TDeviceScale{} : DeviceScaleFor(Device.m11()),
                             Mapping ? 0 : Device.dx());
  const TAxisMap& Y = Mapped(FY, H, Mapping ? TDeviceScale{} : DeviceScaleFor(Device.m22()),
                             Mapping ? 0 : Device.dy());
  const QRect Span(X.First, Y.First, X.Count(), Y.Count());
  const QRect Shown =
      Mapping ? Span : Span & Device.mapRect(QRectF(Exposed)).toAlignedRect();
  if (Shown.isEmpty()) return;
  if (FImage.size() != Shown.size()) FImage = QImage(Shown.size(), QImage::Format_RGB32);
  Scale(Picture, SpanOf(X, Shown.left() - X.First, Shown.width()),
        SpanOf(Y, Shown.top() - Y.First, Shown.height()),
        reinterpret_cast<uint32_t*>(FImage.bits()), FImage.bytesPerLine() / 4, FBuffers);
  if (Mapping) {
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(QRect(0, 0, W, H), FImage);
    return;
  }
  // Device pixels one for one: the painter's own mapping undone.
  Painter.setWorldTransform(Device.inverted(), true);
  Painter.drawImage(Shown.topLeft(), FImage);
}

void ShowPicture(QPainter& Painter, const gdi::TBitmap& Picture, const QRect& Exposed) {
  TDeviceScaler().Show(Painter, Picture, Exposed);
}

}  // namespace vcl
