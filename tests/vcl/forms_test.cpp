// Form sizes and the desktop's colours.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>

#include "platform/gdi/Color.h"
#include "platform/vcl/Forms.h"

namespace vcl {
namespace {

TEST(Forms, ClientAreaIsTheOuterSizeLessTheClassicFrameAndIsFixed) {
  QMainWindow Form;
  Form.menuBar()->addMenu("&Fichier");
  SetFormSize(Form, 150, 126);
  Form.show();
  ASSERT_NE(Form.centralWidget(), nullptr);
  EXPECT_EQ(Form.centralWidget()->size(), QSize(142, 80));
  EXPECT_EQ(Form.minimumSize(), Form.maximumSize());
  EXPECT_EQ(Form.height(), Form.menuBar()->height() + 80);
  Form.resize(400, 400);
  EXPECT_EQ(Form.centralWidget()->size(), QSize(142, 80));
}

TEST(Forms, DesktopColoursBecomeTheSystemColours) {
  QPalette Palette;
  // The face is the colour Qt paints the form with, not that of its buttons.
  Palette.setColor(QPalette::Window, QColor(1, 2, 3));
  Palette.setColor(QPalette::Button, QColor(19, 20, 21));
  Palette.setColor(QPalette::Base, QColor(4, 5, 6));
  Palette.setColor(QPalette::Dark, QColor(7, 8, 9));
  Palette.setColor(QPalette::Light, QColor(10, 11, 12));
  Palette.setColor(QPalette::Midlight, QColor(13, 14, 15));
  Palette.setColor(QPalette::Text, QColor(16, 17, 18));
  Palette.setColor(QPalette::Inactive, QPalette::Window, QColor(22, 23, 24));
  const gdi::TSystemColors Scheme = DesktopColors(Palette);
  EXPECT_EQ(gdi::ColorToRGB(gdi::clBtnFace, Scheme), 0x030201u);
  EXPECT_EQ(gdi::ColorToRGB(gdi::clWindow, Scheme), 0x060504u);
  EXPECT_EQ(gdi::ColorToRGB(gdi::clBtnShadow, Scheme), 0x090807u);
  EXPECT_EQ(gdi::ColorToRGB(gdi::clBtnHighlight, Scheme), 0x0C0B0Au);
  EXPECT_EQ(gdi::ColorToRGB(gdi::cl3DLight, Scheme), 0x0F0E0Du);
  EXPECT_EQ(gdi::ColorToRGB(gdi::clWindowText, Scheme), 0x121110u);
  // The other system colours keep their values.
  EXPECT_EQ(gdi::ColorToRGB(gdi::clBtnText, Scheme),
            gdi::DefaultSystemColors()[gdi::clBtnText & 0xFF]);
  // An inactive window's colours are its group's.
  EXPECT_EQ(gdi::ColorToRGB(gdi::clBtnFace, DesktopColors(Palette, QPalette::Inactive)), 0x181716u);
}

}  // namespace
}  // namespace vcl
