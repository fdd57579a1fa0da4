#pragma once
// Colours as the VCL holds them: red in the low byte, green, blue; a system colour has the high byte
// 0x80 and the system colour index in its low byte and is resolved through a scheme of system
// colours when it is drawn.
#include <array>
#include <cstdint>

namespace gdi {

using TColor = uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clBtnText = 0x80000012;
inline constexpr TColor clBtnHighlight = 0x80000014;
inline constexpr TColor cl3DDkShadow = 0x80000015;
inline constexpr TColor cl3DLight = 0x80000016;

// Plain colours of the system colour indexes 0..31.
using TSystemColors = std::array<TColor, 32>;

// The classic Windows colours: the scheme of a canvas that was given no other, which tests rely on.
// A control hands its canvases the colours of its own palette.
const TSystemColors& DefaultSystemColors();

// A plain colour unchanged; a system colour resolved through Scheme.
inline TColor ColorToRGB(TColor Color, const TSystemColors& Scheme = DefaultSystemColors()) {
  if ((Color & 0xFF000000) == clSystemColor) return Scheme[Color & 0x1F];
  return Color & 0xFFFFFF;
}

// Pixels are stored as in a 32-bit DIB: 0x00RRGGBB (blue in the low byte).
using TDibPixel = uint32_t;
constexpr TDibPixel RGBToDib(TColor RGB) {
  return ((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF);
}
constexpr TColor DibToRGB(TDibPixel Pixel) { return RGBToDib(Pixel & 0xFFFFFF); }
inline TDibPixel ColorToDib(TColor Color, const TSystemColors& Scheme) {
  return RGBToDib(ColorToRGB(Color, Scheme));
}

}  // namespace gdi
