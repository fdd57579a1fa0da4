#pragma once
// The style the window programs draw with: the desktop's own (or the one -style names), but for one
// icon, which it makes when the icon is first drawn rather than when it is asked for.
#include <QProxyStyle>

namespace vcl {

// Qt's menu bar makes the button it shows when its menus do not fit as the menu bar is made, and
// asks the style for the button's icon then. Qt finds the format of that icon's image files by
// asking every image plugin (SVG, JPEG, GIF, ICO), which loads them and their libraries: about
// 0.7 MB and a millisecond at every start, for a button that a window wide enough for its menus
// never shows. This style hands out that icon unmade; it is made by the base style, with the same
// layout direction and widget, the first time it is drawn or measured.
class TApplicationStyle final : public QProxyStyle {
 public:
  // The base style is the one Qt would have made for the application: the desktop's, or the one
  // -style or QT_STYLE_OVERRIDE names.
  TApplicationStyle();

  QIcon standardIcon(StandardPixmap Pixmap, const QStyleOption* Option = nullptr,
                     const QWidget* Widget = nullptr) const override;
};

}  // namespace vcl
