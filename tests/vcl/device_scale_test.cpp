// The rule that puts a control's picture on a screen with a device-pixel ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

}  // namespace
}  // namespace vcl
