#pragma once
// Small helpers for the raster's tests: pictures as rows of characters.
#include <string>
#include <vector>

#include "platform/gdi/Graphics.h"

namespace gdi::testing {

// Row strings of the bitmap: '.' white, '#' black, 'r' red, 'y' yellow, '?' any other colour.
inline std::vector<std::string> Picture(const TBitmap& Bitmap) {
  std::vector<std::string> Rows;
  for (int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
    std::string Row;
    for (int32_t X = 0; X < Bitmap.Width(); ++X) {
      switch (Bitmap.Canvas().Pixels(X, Y)) {
        case clWhite: Row += '.'; break;
        case clBlack: Row += '#'; break;
        case clRed: Row += 'r'; break;
        case clYellow: Row += 'y'; break;
        default: Row += '?';
      }
    }
    Rows.push_back(Row);
  }
  return Rows;
}

// A fresh white bitmap.
inline void Reset(TBitmap& Bitmap, int32_t Width, int32_t Height) {
  Bitmap.SetSize(0, 0);
  Bitmap.SetSize(Width, Height);
  Bitmap.Canvas().Pen() = TPen();
  Bitmap.Canvas().Brush() = TBrush();
}

}  // namespace gdi::testing
