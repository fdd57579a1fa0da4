#include "platform/vcl/Forms.h"

#include <QLayout>
#include <QWidget>
#include <array>

#include "platform/gdi/Color.h"
#include "platform/vcl/SysUtils.h"

namespace vcl {

namespace {

// The classic frame around a form's client area: borders of 4 pixels on each side, caption and
// menu bar of 19 pixels each.
constexpr int32_t kFrameWidth = 4 + 4;
constexpr int32_t kFrameHeight = 4 + 19 + 19 + 4;

struct TDesktopColor {
  gdi::TColor SystemColor;
  QPalette::ColorRole Role;
};

constexpr std::array<TDesktopColor, 6> kDesktopColors = {{
    {gdi::clBtnFace, QPalette::Window},         // faces of forms, as Qt paints the form
    {gdi::clWindow, QPalette::Base},            // background of edit fields and lists
    {gdi::clBtnShadow, QPalette::Dark},         // shaded side of 3-D edges
    {gdi::clBtnHighlight, QPalette::Light},     // lit side of 3-D edges
    {gdi::cl3DLight, QPalette::Midlight},       // inner lit edge
    {gdi::clWindowText, QPalette::Text},        // text on windows
}};

}  // namespace

void SetFormSize(QMainWindow& Form, int32_t Width, int32_t Height) {
  QWidget* Client = Form.centralWidget();
  if (Client == nullptr) {
    Client = new QWidget(&Form);
    Form.setCentralWidget(Client);
  }
  Client->setFixedSize(std::max(Width - kFrameWidth, 0), std::max(Height - kFrameHeight, 0));
  // The window takes the size of its menu bar and client area and cannot be resized.
  Form.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void SetChecked(QAction& Item, bool Checked) {
  if (Checked) Item.setCheckable(true);
  Item.setChecked(Checked);
  Item.setCheckable(Checked);
}

gdi::TSystemColors WindowColors(const QWidget& Widget) {
  return DesktopColors(Widget.palette(),
                       Widget.isActiveWindow() ? QPalette::Active : QPalette::Inactive);
}

gdi::TSystemColors DesktopColors(const QPalette& Palette, QPalette::ColorGroup Group) {
  gdi::TSystemColors Colors = gdi::DefaultSystemColors();
  for (const TDesktopColor& Entry : kDesktopColors)
    Colors[Entry.SystemColor & 0xFF] = FromQColor(Palette.color(Group, Entry.Role));
  return Colors;
}

}  // namespace vcl
