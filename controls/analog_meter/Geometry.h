#pragma once
// The dial's geometry as pure functions. Dial angles are degrees measured at the dial centre from
// straight down, growing clockwise on the screen: 0 points down, 90 left, 180 up, 270 right. A
// semi-axes pair holds the horizontal (X) and vertical (Y) semi-axis of an ellipse centred on the
// dial centre.
#include <cstdint>

#include "platform/gdi/Types.h"

namespace AnalogMeter {

// Distance from the centre to the ellipse R in the direction of angle A; 0 when a semi-axis is not
// positive.
float EllipseRadius(gdi::TPoint R, float A);
// Offsets from the centre of the point of ellipse R at angle A.
int32_t EllipseX(gdi::TPoint R, float A);
int32_t EllipseY(gdi::TPoint R, float A);
// (EllipseX(R, A), EllipseY(R, A)), the direction and radius evaluated once.
gdi::TPoint EllipsePoint(gdi::TPoint R, float A);
// The vertical semi-axis of the largest dial, Width / 2 wide, whose scale ends (at StartAngle and its
// mirror) still lie within Height of the dial's top.
int32_t FitVerticalRadius(int32_t Height, int32_t Width, float StartAngle);

// Where the dial lies in a control of a given size.
struct TDialLayout {
  int32_t CenterX = 0;
  int32_t CenterY = 0;
  gdi::TPoint OuterRadii;  // the outer ellipse, on which the zones lie
  gdi::TPoint InnerRadii;  // the inner (scale) ellipse
  int32_t Margin = 0;

  bool operator==(const TDialLayout&) const = default;
};
// The layout of a Width x Height dial whose scale starts at StartAngle, keeping a strip of
// TextHeight + 2 pixels under the dial for the value.
TDialLayout LayOutDial(int32_t Width, int32_t Height, int32_t TextHeight, float StartAngle);

// Dial angle of value X on a scale of AngularRange degrees from StartAngle for Min .. Max; the start
// of the scale when the range is empty.
float ValueToAngle(float X, int32_t Min, int32_t Max, int32_t AngularRange, float StartAngle);

}  // namespace AnalogMeter
