#include "platform/gdi/Clip.h"

#include <algorithm>
#include <cstring>

namespace gdi::clip {

namespace {

// A rectangle already cut to a bitmap, whose sides therefore hold in 32 bits.
TRect Written(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom) {
  return Rect(static_cast<int32_t>(Left), static_cast<int32_t>(Top), static_cast<int32_t>(Right),
              static_cast<int32_t>(Bottom));
}

// Rows up to this many pixels wide are filled pixel by pixel.
constexpr size_t SmallWidth = 16;

// Count pixels of one colour: a few one by one, then the filled part copied onto the rest in
// doubling blocks, which the library copies many pixels at a time.
void FillPixels(TDibPixel* Pixels, size_t Count, TDibPixel Color) {
  const size_t Seed = std::min<size_t>(Count, 8);
  for (size_t I = 0; I < Seed; ++I) Pixels[I] = Color;
  for (size_t Done = Seed; Done < Count;) {
    const size_t Block = std::min(Done, Count - Done);
    std::memcpy(Pixels + Done, Pixels, Block * sizeof(TDibPixel));
    Done += Block;
  }
}

}  // namespace

void Pixel(TBitmap& Bitmap, int64_t X, int64_t Y, TDibPixel Color) {
  if (X < 0 || Y < 0 || X >= Bitmap.Width() || Y >= Bitmap.Height()) return;
  Bitmap.ScanLine(static_cast<int32_t>(Y))[X] = Color;
  Bitmap.NoteWritten(Written(X, Y, X + 1, Y + 1));
}

void Span(TBitmap& Bitmap, int64_t X1, int64_t X2, int64_t Y, TDibPixel Color) {
  if (Y < 0 || Y >= Bitmap.Height()) return;
  X1 = std::max<int64_t>(X1, 0);
  X2 = std::min<int64_t>(X2, Bitmap.Width());
  if (X1 >= X2) return;
  FillPixels(Bitmap.ScanLine(static_cast<int32_t>(Y)) + X1, static_cast<size_t>(X2 - X1), Color);
  Bitmap.NoteWritten(Written(X1, Y, X2, Y + 1));
}

void Fill(TBitmap& Bitmap, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, TDibPixel Color) {
  Top = std::max<int64_t>(Top, 0);
  Bottom = std::min<int64_t>(Bottom, Bitmap.Height());
  Left = std::max<int64_t>(Left, 0);
  Right = std::min<int64_t>(Right, Bitmap.Width());
  if (Top >= Bottom || Left >= Right) return;
  Bitmap.NoteWritten(Written(Left, Top, Right, Bottom));
  const size_t Width = static_cast<size_t>(Right - Left);
  if (Width <= SmallWidth) {
    // A few pixels per row (the dots of a character cell): plain stores beat block copies.
    for (int64_t Y = Top; Y < Bottom; ++Y) {
      TDibPixel* Row = Bitmap.ScanLine(static_cast<int32_t>(Y)) + Left;
      for (size_t X = 0; X < Width; ++X) Row[X] = Color;
    }
    return;
  }
  // The first row filled, the others copied from it.
  Span(Bitmap, Left, Right, Top, Color);
  const TDibPixel* First = Bitmap.ScanLine(static_cast<int32_t>(Top)) + Left;
  const size_t Bytes = Width * sizeof(TDibPixel);
  for (int64_t Y = Top + 1; Y < Bottom; ++Y)
    std::memcpy(Bitmap.ScanLine(static_cast<int32_t>(Y)) + Left, First, Bytes);
}

void Fill(TBitmap& Bitmap, const TRect& Rect, TDibPixel Color) {
  Fill(Bitmap, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Color);
}

void Copy(TBitmap& Dest, TPoint DestAt, TPoint Size, const TBitmap& Source, TPoint SourceAt) {
  // Cut the source rectangle to the source, then the destination to the destination, moving both
  // corners together; 64 bits keep every sum exact.
  int64_t DX = DestAt.X, DY = DestAt.Y, SX = SourceAt.X, SY = SourceAt.Y;
  int64_t W = Size.X, H = Size.Y;
  auto Cut = [](int64_t& At, int64_t& Other, int64_t& Length, int64_t Limit) {
    if (At < 0) {
      Length += At;
      Other -= At;
      At = 0;
    }
    Length = std::min(Length, Limit - At);
  };
  Cut(SX, DX, W, Source.Width());
  Cut(SY, DY, H, Source.Height());
  Cut(DX, SX, W, Dest.Width());
  Cut(DY, SY, H, Dest.Height());
  if (W <= 0 || H <= 0) return;
  Dest.NoteWritten(Written(DX, DY, DX + W, DY + H));
  // Rows in the order that never reads a row already overwritten when Dest is Source.
  const bool Upwards = &Dest == &Source && DY > SY;
  for (int64_t I = 0; I < H; ++I) {
    const int64_t Row = Upwards ? H - 1 - I : I;
    const TDibPixel* From = Source.ScanLine(static_cast<int32_t>(SY + Row)) + SX;
    TDibPixel* To = Dest.ScanLine(static_cast<int32_t>(DY + Row)) + DX;
    std::memmove(To, From, static_cast<size_t>(W) * sizeof(TDibPixel));  // rows may overlap
  }
}

}  // namespace gdi::clip
