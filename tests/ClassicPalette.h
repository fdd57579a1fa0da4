#pragma once
// The classic Windows colours as a desktop palette: a control under it draws with the scheme the
// tests' expected pictures are stated in (gdi::DefaultSystemColors).
#include <QApplication>
#include <QPalette>

#include "platform/gdi/Color.h"

namespace classic_palette {

inline QColor Classic(gdi::TColor SystemColor) {
  const gdi::TColor RGB = gdi::ColorToRGB(SystemColor);
  return QColor(RGB & 0xFF, (RGB >> 8) & 0xFF, (RGB >> 16) & 0xFF);
}

// The roles a control reads its system colours from, in every colour group.
inline QPalette ClassicPalette() {
  QPalette Palette = QApplication::palette();
  Palette.setColor(QPalette::Window, Classic(gdi::clBtnFace));
  Palette.setColor(QPalette::Base, Classic(gdi::clWindow));
  Palette.setColor(QPalette::Dark, Classic(gdi::clBtnShadow));
  Palette.setColor(QPalette::Light, Classic(gdi::clBtnHighlight));
  Palette.setColor(QPalette::Midlight, Classic(gdi::cl3DLight));
  Palette.setColor(QPalette::Text, Classic(gdi::clWindowText));
  return Palette;
}

// The classic palette on the whole application while the object lives.
class TClassicDesktop {
 public:
  TClassicDesktop() : FSaved(QApplication::palette()) { QApplication::setPalette(ClassicPalette()); }
  ~TClassicDesktop() { QApplication::setPalette(FSaved); }
  TClassicDesktop(const TClassicDesktop&) = delete;
  TClassicDesktop& operator=(const TClassicDesktop&) = delete;

 private:
  QPalette FSaved;
};

}  // namespace classic_palette
