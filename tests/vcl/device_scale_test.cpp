// The rule that puts a control's picture on a screen with a device-pixel ratio.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/vcl/DeviceScale.h"

namespace vcl {
namespace {

TEST(DeviceScale, TheNearestWholeFactorThenASmoothRemainder) {
  struct TCase {
    double Ratio;
    TDeviceScale Expected;
  };
  const TCase Cases[] = {
      {1, {1, 1}},          {2, {2, 1}},      {3, {3, 1}},  // whole: blocks alone
      {1.25, {1, 1.25}},    {1.5, {2, 0.75}}, {1.75, {2, 0.875}},
      {0.5, {1, 0.5}},                                       // below 1: a reduction
      {0, {1, 1}},          {-2, {1, 1}},                    // no ratio: as it is
      {std::numeric_limits<double>::quiet_NaN(), {1, 1}},
      {std::numeric_limits<double>::infinity(), {1, 1}},
      {1e300, {65536, 1e300 / 65536}},                       // bounded, still the same ratio
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(DeviceScaleFor(Case.Ratio), Case.Expected) << Case.Ratio;
}

// Each device pixel is wholly accounted for, and each picture pixel inside the picture brings as
// much as its extent on the device wherever it falls; at whole ratios every device pixel is exactly
// one picture pixel.
TEST(DeviceScale, EveryPicturePixelCoversItsExtentWhereverItFalls) {
  constexpr int32_t Size = 23;
  for (const double Ratio : {1.0, 2.0, 3.0, 1.25, 1.5, 1.75, 0.5, 1.1})
    for (const double Origin : {0.0, 1.0, 0.5, 1.25, -3.75}) {
      SCOPED_TRACE(testing::Message() << "ratio " << Ratio << ", origin " << Origin);
      const TDeviceScale Scale = DeviceScaleFor(Ratio);
      const auto [First, Last] = DeviceSpan(Size, Scale, Origin);
      EXPECT_EQ(First, std::floor(Origin + 0.5));
      EXPECT_EQ(Last, std::floor(Origin + Size * Ratio + 0.5));
      const TAxisMap Map = MapAxis(Size, Scale, Origin, First, Last);
      ASSERT_EQ(Map.Count(), Last - First);
      std::vector<double> Brought(Size, 0.0);
      for (int32_t D = 0; D < Map.Count(); ++D) {
        uint32_t Sum = 0;
        for (size_t T = Map.Start[D]; T < Map.Start[D + 1]; ++T) {
          const TAxisTap Tap = Map.Taps[T];
          ASSERT_GE(Tap.Source, 0);
          ASSERT_LT(Tap.Source, Size);
          Sum += Tap.Weight;
          Brought[Tap.Source] += Tap.Weight / double{kWholeWeight};
        }
        EXPECT_EQ(Sum, kWholeWeight) << "device pixel " << First + D;
      }
      // The edge pixels also take what overhangs the picture's rounded span.
      for (int32_t I = 1; I + 1 < Size; ++I) EXPECT_NEAR(Brought[I], Ratio, 1.0 / kWholeWeight);
      const bool Whole = Ratio == std::floor(Ratio) && Origin == std::floor(Origin);
      if (!Whole) continue;
      for (int32_t D = 0; D < Map.Count(); ++D) {
        ASSERT_EQ(Map.Start[D + 1] - Map.Start[D], 1u);
        EXPECT_EQ(Map.Taps[Map.Start[D]].Source, D / static_cast<int32_t>(Ratio));
      }
    }
}

TEST(DeviceScale, AnEmptyPictureCoversNothing) {
  EXPECT_EQ(DeviceSpan(0, DeviceScaleFor(1.5), 3.0), std::make_pair(3, 3));
  EXPECT_EQ(MapAxis(0, DeviceScaleFor(1.5), 0, 0, 4).Count(), 0);
}

// The area-weighted rule as one pass over both tables, pixel by pixel: what the scaling must equal
// wherever it takes a quicker road.
std::vector<uint32_t> ReferenceScale(const gdi::TBitmap& Picture, const TAxisMap& X,
                                     const TAxisMap& Y) {
  std::vector<uint32_t> Out;
  for (int32_t Row = 0; Row < Y.Count(); ++Row)
    for (int32_t Column = 0; Column < X.Count(); ++Column) {
      uint32_t Sum[3] = {};
      for (size_t RowTap = Y.Start[Row]; RowTap < Y.Start[Row + 1]; ++RowTap)
        for (size_t Tap = X.Start[Column]; Tap < X.Start[Column + 1]; ++Tap) {
          const uint32_t Pixel = Picture.ScanLine(Y.Taps[RowTap].Source)[X.Taps[Tap].Source];
          for (int Channel = 0; Channel < 3; ++Channel)
            Sum[Channel] += Y.Taps[RowTap].Weight *
                            (X.Taps[Tap].Weight * ((Pixel >> (16 - 8 * Channel)) & 0xFF));
        }
      uint32_t Device = 0xFF000000u;
      for (int Channel = 0; Channel < 3; ++Channel)
        Device |= (Sum[Channel] + (1u << 15)) >> 16 << (16 - 8 * Channel);
      Out.push_back(Device);
    }
  return Out;
}

// A test picture: noise, where every channel value meets every weight, or (Seed 0) a dial's kind of
// picture, flat areas cut by one-pixel lines in black and white.
struct TPicture {
  int32_t W, H;
  uint32_t Seed;
};

void Draw(const TPicture& Kind, gdi::TBitmap& Picture) {
  Picture.SetSize(Kind.W, Kind.H);
  std::mt19937 Random(Kind.Seed);
  for (int32_t Y = 0; Y < Kind.H; ++Y)
    for (int32_t X = 0; X < Kind.W; ++X)
      Picture.ScanLine(Y)[X] = Kind.Seed != 0                ? Random() & 0xFFFFFF
                               : X % 7 == 3 || Y == X / 2 ? 0x000000
                               : Y % 5 == 0                 ? 0xFFFFFF
                                                            : 0xC0C0C0;
}

std::vector<uint32_t> Scaled(const gdi::TBitmap& Picture, const TAxisMap& X, const TAxisMap& Y) {
  constexpr ptrdiff_t Margin = 3;  // the rows are apart by more than their width
  std::vector<uint32_t> Target(static_cast<size_t>((X.Count() + Margin) * Y.Count()), 0);
  ScaleToDevice(Picture, X, Y, QRect(X.First, Y.First, X.Count(), Y.Count()), Target.data(),
                X.Count() + Margin);
  std::vector<uint32_t> Out;
  for (int32_t Row = 0; Row < Y.Count(); ++Row)
    for (int32_t Column = 0; Column < X.Count(); ++Column)
      Out.push_back(Target[static_cast<size_t>(Row * (X.Count() + Margin) + Column)]);
  return Out;
}

constexpr double kRatios[] = {1, 1.25, 1.5, 1.75, 2, 3, 0.5, 1.1};

TEST(DeviceScale, RowsAndTwoPassesGiveTheAreaWeightedRuleExactly) {
  for (const TPicture Kind : {TPicture{37, 29, 1}, TPicture{41, 23, 0}, TPicture{1, 1, 2}}) {
    gdi::TBitmap Picture;
    Draw(Kind, Picture);
    for (const double Ratio : kRatios)
      for (const double Origin : {0.0, 2.0, 0.5, -3.25}) {
        SCOPED_TRACE(testing::Message() << Picture.Width() << " x " << Picture.Height()
                                        << ", ratio " << Ratio << ", origin " << Origin);
        const TDeviceScale Scale = DeviceScaleFor(Ratio);
        const auto [Left, Right] = DeviceSpan(Picture.Width(), Scale, Origin);
        const auto [Top, Bottom] = DeviceSpan(Picture.Height(), Scale, Origin / 2);
        // The whole span, and a part of it away from the picture's edges.
        for (const int32_t Inset : {0, 3}) {
          if (Right - Left <= 2 * Inset || Bottom - Top <= 2 * Inset) continue;
          const TAxisMap X = MapAxis(Picture.Width(), Scale, Origin, Left + Inset, Right - Inset);
          const TAxisMap Y =
              MapAxis(Picture.Height(), Scale, Origin / 2, Top + Inset, Bottom - Inset);
          EXPECT_EQ(Scaled(Picture, X, Y), ReferenceScale(Picture, X, Y)) << "inset " << Inset;
        }
      }
  }
}

// What kept device pixels put on a device of Ratio through a painter moved by Offset logical
// pixels, read back from the device; only Exposed is shown, the rest keeps the device's grey.
QImage Shown(TDevicePicture& Kept, const gdi::TBitmap& Picture, double Ratio, QPointF Offset,
             const QRect& Exposed) {
  const int Side = static_cast<int>(std::ceil((Picture.Width() + 4) * Ratio));
  QImage Device(Side, Side, QImage::Format_RGB32);
  Device.setDevicePixelRatio(Ratio);
  Device.fill(0xFF808080u);
  {
    QPainter Painter(&Device);
    Painter.translate(Offset);
    Kept.Show(Painter, Picture, Exposed);
  }
  return Device;
}

// The device pixels of Picture shown at Ratio and Offset within Exposed, by the rule itself.
QImage Expected(const gdi::TBitmap& Picture, double Ratio, QPointF Offset, const QRect& Exposed) {
  const int Side = static_cast<int>(std::ceil((Picture.Width() + 4) * Ratio));
  QImage Device(Side, Side, QImage::Format_RGB32);
  Device.fill(0xFF808080u);
  const TDeviceScale Scale = DeviceScaleFor(Ratio);
  const auto [Left, Right] = DeviceSpan(Picture.Width(), Scale, Offset.x() * Ratio);
  const auto [Top, Bottom] = DeviceSpan(Picture.Height(), Scale, Offset.y() * Ratio);
  const QRect Part = QRect(Left, Top, Right - Left, Bottom - Top) &
                     QRectF((QPointF(Exposed.topLeft()) + Offset) * Ratio,
                            QSizeF(Exposed.size()) * Ratio).toAlignedRect();
  if (Part.isEmpty()) return Device;
  const TAxisMap X = MapAxis(Picture.Width(), Scale, Offset.x() * Ratio, Part.left(),
                             Part.right() + 1);
  const TAxisMap Y = MapAxis(Picture.Height(), Scale, Offset.y() * Ratio, Part.top(),
                             Part.bottom() + 1);
  const std::vector<uint32_t> Pixels = ReferenceScale(Picture, X, Y);
  for (int Row = 0; Row < Part.height(); ++Row)
    for (int Column = 0; Column < Part.width(); ++Column)
      Device.setPixel(Part.left() + Column, Part.top() + Row,
                      Pixels[static_cast<size_t>(Row * Part.width() + Column)]);
  return Device;
}

// One kept device picture shows picture after picture, as a control does from paint to paint:
// whatever it keeps follows the picture's content (as its owner tells it), its size, the ratio,
// the offset and the exposed part.
TEST(DeviceScale, KeptDevicePixelsKeepNothingThatOutlivesWhatTheyWereMadeFor) {
  struct TPaint {
    TPicture Kind;
    double Ratio;
    QPointF Offset;
    QRect Exposed;
  };
  const QRect All(0, 0, 1000, 1000);
  const TPaint Paints[] = {
      {{31, 31, 3}, 1.5, {0, 0}, All},
      {{31, 31, 4}, 1.5, {0, 0}, All},          // new content, same size
      {{31, 31, 4}, 1.5, {0, 0}, {5, 7, 9, 4}},  // a part exposed
      {{31, 31, 4}, 1.5, {0, 0}, All},            // then the whole again
      {{31, 31, 0}, 1.5, {0, 0}, {5, 7, 9, 4}},  // another picture, the same part
      {{31, 31, 4}, 2, {0, 0}, All},            // another ratio
      {{31, 31, 0}, 2, {2, 1}, {1, 1, 20, 25}},    // moved
      {{33, 30, 0}, 1, {1, 0}, All},               // another size
      {{33, 30, 0}, 1, {1, 0}, {30, 2, 10, 10}},   // a part beyond the right edge
      {{33, 30, 5}, 1.75, {1, 1}, All},
      {{33, 30, 5}, 1.25, {0, 0}, {-5, -5, 3, 3}},
  };
  TDevicePicture Kept;
  gdi::TBitmap Picture;
  for (const TPaint& Paint : Paints) {
    Draw(Paint.Kind, Picture);
    Kept.Stale(QRect());  // drawn afresh
    SCOPED_TRACE(testing::Message() << "ratio " << Paint.Ratio << ", offset " << Paint.Offset.x()
                                    << ", " << Paint.Offset.y());
    const QImage Device = Shown(Kept, Picture, Paint.Ratio, Paint.Offset, Paint.Exposed);
    const QImage Wanted = Expected(Picture, Paint.Ratio, Paint.Offset, Paint.Exposed);
    ASSERT_EQ(Device.size(), Wanted.size());
    for (int Y = 0; Y < Wanted.height(); ++Y)
      for (int X = 0; X < Wanted.width(); ++X)
        ASSERT_EQ(Device.pixel(X, Y), Wanted.pixel(X, Y)) << X << ", " << Y;
  }
}

}  // namespace
}  // namespace vcl
