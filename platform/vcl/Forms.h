#pragma once
// Window helpers shared by both programs' forms.
#include <QAction>
#include <QMainWindow>
#include <QPalette>
#include <cstdint>

#include "platform/gdi/Color.h"

namespace vcl {

// A form's Width x Height is its outer size with the classic frame (4 + 4 pixels), caption (19) and
// menu bar (19): the client area is Width - 8 by Height - 46. Fixes the central area to that size.
void SetFormSize(QMainWindow& Form, int32_t Width, int32_t Height);

// Sets a menu entry's check mark. A VCL menu shows a mark beside a checked entry and nothing beside
// an unchecked one, where Qt's styles draw an empty box beside every checkable entry: only a
// checked entry is checkable.
void SetChecked(QAction& Item, bool Checked);

// The system colours of a palette for the raster: the default scheme with the desktop's colours
// (button face, window, shadow, highlight, 3-D light, window text) in Group, active or inactive,
// which a desktop's scheme may tell apart. The button face is the colour Qt paints a form with, so
// that a control on a form shows no box of another colour.
gdi::TSystemColors DesktopColors(const QPalette& Palette,
                                 QPalette::ColorGroup Group = QPalette::Active);
// The desktop's colours of Widget's palette as Qt paints Widget's window now: active or inactive.
gdi::TSystemColors WindowColors(const QWidget& Widget);

}  // namespace vcl
