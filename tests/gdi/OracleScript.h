#pragma once
// Runs the oracle's drawing scripts (tests/gdi/oracle/*.txt) on the raster, so that its pictures can be
// compared with the oracle's renders of the same scripts.
#include <string>
#include <vector>

#include "platform/gdi/Graphics.h"

namespace gdi::oracle {

// A cell of a sheet: "# case KIND NAME L T R B".
struct TCase {
  std::string Kind;
  std::string Name;
  TRect Cell;
};

struct TSheet {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<TCase> Cases;
  std::vector<std::string> Ops;  // the drawing lines, in order
};

// Throws std::runtime_error on an unreadable file or an unknown operation.
TSheet ReadSheet(const std::string& Path);
// Sizes Bitmap to the sheet and draws it, each operation Times times in a row except those that
// move the pen (a shape drawn again over itself looks the same, but the canvas's cache notes it,
// records it, then draws it from the record).
void Draw(const TSheet& Sheet, TBitmap& Bitmap, int Times = 1);

}  // namespace gdi::oracle
