#include "platform/vcl/Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <functional>
#include <optional>
#include <utility>

namespace vcl {

namespace {

// An icon made on its first use, and from then on answering as the made icon's own engine does. The
// made icon is one of pixmaps, as a style's icons are: its engine draws the pixmap for the
// rectangle's device pixels, and its actual size is that of the pixmap it gives for a size.
class TIconOnFirstUse final : public QIconEngine {
 public:
  explicit TIconOnFirstUse(std::function<QIcon()> Make) : FMake(std::move(Make)) {}

  QIconEngine* clone() const override { return new TIconOnFirstUse(*this); }

  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override {
    const QPaintDevice* Device = Painter->device();
    const qreal Ratio = Device != nullptr ? Device->devicePixelRatio() : qApp->devicePixelRatio();
    Painter->drawPixmap(Rect, pixmap(Rect.size() * Ratio, Mode, State));
  }
  // At a ratio of 1 an icon asks its engine for the size as given.
  QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
    return Icon().pixmap(Size, 1.0, Mode, State);
  }
  QSize actualSize(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
    return pixmap(Size, Mode, State).size();
  }
  QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override {
    return Icon().availableSizes(Mode, State);
  }
  bool isNull() override { return Icon().isNull(); }

 private:
  const QIcon& Icon() {
    if (!FIcon) FIcon = FMake();
    return *FIcon;
  }

  std::function<QIcon()> FMake;
  std::optional<QIcon> FIcon;
};

}  // namespace

// QApplication::style() makes the style Qt chooses (and warns of a -style it does not know).
TApplicationStyle::TApplicationStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon TApplicationStyle::standardIcon(StandardPixmap Pixmap, const QStyleOption* Option,
                                      const QWidget* Widget) const {
  if (Pixmap != SP_ToolBarHorizontalExtensionButton)
    return QProxyStyle::standardIcon(Pixmap, Option, Widget);
  // What the base style reads of the option, kept as a plain option (the caller's, of whatever
  // kind, is gone by then); the base style and the widget may be gone too.
  std::optional<QStyleOption> Kept;
  if (Option != nullptr) {
    Kept.emplace(*Option);
    Kept->type = QStyleOption::SO_Default;
    Kept->version = QStyleOption::Version;
  }
  const QPointer<QStyle> Base = baseStyle();
  const QPointer<const QWidget> For = Widget;
  return QIcon(new TIconOnFirstUse([=] {
    if (Base == nullptr) return QIcon();
    return Base->standardIcon(Pixmap, Kept ? &*Kept : nullptr, For.data());
  }));
}

}  // namespace vcl
