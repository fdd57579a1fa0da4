// The application's style: a menu bar made under it loads no image plugin, and the icon it hands
// out unmade draws and measures as the base style's own.
#include <gtest/gtest.h>

#include <link.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QToolButton>
#include <string>

#include "platform/vcl/Style.h"

namespace vcl {
namespace {

// Whether a library from one of Qt's image plugin folders is loaded in this process.
bool ImagePluginLoaded() {
  bool Loaded = false;
  dl_iterate_phdr(
      [](dl_phdr_info* Info, size_t, void* Found) {
        const std::string Name = Info->dlpi_name != nullptr ? Info->dlpi_name : "";
        if (Name.find("/imageformats/") != std::string::npos ||
            Name.find("/iconengines/") != std::string::npos)
          *static_cast<bool*>(Found) = true;
        return 0;
      },
      &Loaded);
  return Loaded;
}

TEST(ApplicationStyle, MenuBarsMadeUnderItLoadNoImagePlugin) {
  if (ImagePluginLoaded()) GTEST_SKIP() << "an earlier test in this process loaded one";
  const QString Previous = QApplication::style()->name();
  QApplication::setStyle(new TApplicationStyle);
  {
    QMainWindow Form;
    Form.menuBar()->addMenu("&Fichier")->addAction("Quitter");
    Form.resize(146, 208);
    Form.show();
    QApplication::processEvents();
    EXPECT_FALSE(ImagePluginLoaded());
  }
  QApplication::setStyle(Previous);
}

// Device pixels of an icon drawn into a Size rectangle at a device pixel ratio.
QImage Drawn(const QIcon& Icon, QSize Size, qreal Ratio) {
  QImage Picture(Size * Ratio, QImage::Format_ARGB32_Premultiplied);
  Picture.setDevicePixelRatio(Ratio);
  Picture.fill(Qt::transparent);
  QPainter Painter(&Picture);
  Icon.paint(&Painter, QRect(QPoint(0, 0), Size));
  return Picture;
}

TEST(ApplicationStyle, TheIconMadeOnFirstUseIsTheBaseStylesIcon) {
  const TApplicationStyle Style;
  const QStyle::StandardPixmap Extension = QStyle::SP_ToolBarHorizontalExtensionButton;
  const QIcon Own = Style.baseStyle()->standardIcon(Extension);
  ASSERT_FALSE(Own.isNull());
  for (const bool Pixmaps : {true, false}) {  // asked for pixmaps first, or for a drawing
    const QIcon Made = Style.standardIcon(Extension);
    EXPECT_FALSE(Made.isNull());
    for (const int Extent : {4, 8, 12, 16, 20, 24, 32, 48}) {
      const QSize Size(Extent, Extent);
      for (const qreal Ratio : {1.0, 1.5, 2.0}) {
        const std::string Case = std::to_string(Extent) + " at " + std::to_string(Ratio);
        if (Pixmaps) {
          const QPixmap Expected = Own.pixmap(Size, Ratio);
          const QPixmap Got = Made.pixmap(Size, Ratio);
          EXPECT_EQ(Got.devicePixelRatio(), Expected.devicePixelRatio()) << Case;
          EXPECT_EQ(Got.toImage(), Expected.toImage()) << Case;
        }
        EXPECT_EQ(Drawn(Made, Size, Ratio), Drawn(Own, Size, Ratio)) << Case;
      }
      EXPECT_EQ(Made.actualSize(Size), Own.actualSize(Size)) << Extent;
    }
    EXPECT_EQ(Made.availableSizes(), Own.availableSizes());
  }
}

// A menu bar too narrow for its menus shows its extension button, drawn as under the base style.
TEST(ApplicationStyle, ANarrowMenuBarsExtensionButtonLooksAsUnderTheBaseStyle) {
  const QString Base = QApplication::style()->name();
  const auto Grab = [] {
    QMainWindow Form;
    for (const char* Title : {"&Fichier", "&Rotatif", "&Affichage", "&Aide"})
      Form.menuBar()->addMenu(Title);
    Form.resize(90, 60);
    Form.show();
    QApplication::processEvents();
    const auto* Button = Form.menuBar()->findChild<QToolButton*>();
    EXPECT_TRUE(Button != nullptr && Button->isVisible());
    return Form.menuBar()->grab().toImage();
  };
  const QImage Expected = Grab();
  QApplication::setStyle(new TApplicationStyle);
  const QImage Got = Grab();
  QApplication::setStyle(Base);
  EXPECT_EQ(Got, Expected);
}

}  // namespace
}  // namespace vcl
