#pragma once
// Controls put on screens with a device-pixel ratio: a control rendered into an image at a ratio,
// and how much of an ink colour reaches each device pixel, so that sizes on screen can be measured.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>

#include "platform/gdi/Graphics.h"

namespace screen_testing {

// The control drawn into an image at Ratio device pixels to a logical pixel, Offset logical pixels
// from the image's corner: an odd offset puts the control's edges between device pixels at 1.5.
// The rest of the image is magenta.
inline QImage Render(QWidget& Control, double Ratio, int Offset) {
  const QSize Size = Control.size() + QSize(2 * Offset, 2 * Offset);
  QImage Image(static_cast<int>(std::ceil(Size.width() * Ratio)),
               static_cast<int>(std::ceil(Size.height() * Ratio)), QImage::Format_RGB32);
  Image.setDevicePixelRatio(Ratio);
  Image.fill(Qt::magenta);
  Control.render(&Image, QPoint(Offset, Offset));
  return Image;
}

// At a whole ratio, every device pixel is exactly the surface pixel it lies on.
inline void ExpectReplicated(const QImage& Image, const gdi::TBitmap& Surface, int Factor,
                             int Offset) {
  int Wrong = 0;
  for (int32_t Y = 0; Y < Surface.Height() * Factor; ++Y)
    for (int32_t X = 0; X < Surface.Width() * Factor; ++X) {
      const QRgb Expected = 0xFF000000u | Surface.ScanLine(Y / Factor)[X / Factor];
      if (Image.pixel(X + Offset * Factor, Y + Offset * Factor) != Expected && ++Wrong <= 5)
        ADD_FAILURE() << "device pixel " << X << ", " << Y << " of the control";
    }
  EXPECT_EQ(Wrong, 0);
}

// How much of Ink covers a device pixel over Paper: 0 paper, 1 ink, fractions between.
inline double Coverage(QRgb Pixel, QRgb Ink, QRgb Paper) {
  const double Span = qGreen(Paper) - qGreen(Ink);
  return (qGreen(Paper) - qGreen(Pixel)) / Span;
}

// The device pixels [first, last) on an axis that a logical span [From, To) of the control touches.
struct TDeviceRange {
  int First;
  int Last;
};
inline TDeviceRange Touched(double From, double To, double Ratio, int Offset) {
  return {static_cast<int>(std::floor((Offset + From) * Ratio)),
          static_cast<int>(std::ceil((Offset + To) * Ratio))};
}

}  // namespace screen_testing
