// quick_panel: Main.qml in a window. With --check it shows the window once, looks at each control
// of Tavrin.Controls in it (there, sized, and drawn: more than one colour) and exits, saying what
// it found; a failure exits with status 1. With --screenshot=FILE it saves a picture of the window
// after four seconds of readings and exits.
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <set>

namespace {

bool Check(QQuickWindow& Window) {
  const QImage Shown = Window.grabWindow();
  const qreal Ratio = Shown.devicePixelRatio();
  bool Ok = true;
  for (const char* Name : {"dial", "display", "chart"}) {
    const auto* Item = Window.findChild<QQuickItem*>(Name);
    if (Item == nullptr) {
      std::fprintf(stderr, "quick_panel: no %s in the window\n", Name);
      Ok = false;
      continue;
    }
    const QRect Place =
        QRectF(Item->mapToScene(QPointF(0, 0)) * Ratio, Item->size() * Ratio).toRect();
    std::set<QRgb> Colours;
    for (int Y = Place.top(); Y <= Place.bottom() && Y < Shown.height(); ++Y)
      for (int X = Place.left(); X <= Place.right() && X < Shown.width(); ++X)
        Colours.insert(Shown.pixel(X, Y));
    std::printf("%s: %s, %.0f x %.0f, %zu colours\n", Name, Item->metaObject()->className(),
                Item->width(), Item->height(), Colours.size());
    if (Place.isEmpty() || Colours.size() < 2) Ok = false;
  }
  return Ok;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication Application(argc, argv);
  QQmlApplicationEngine Engine;
  Engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
  if (Engine.rootObjects().isEmpty()) return 1;
  auto* Window = qobject_cast<QQuickWindow*>(Engine.rootObjects().constFirst());
  if (Window == nullptr) return 1;
  if (Application.arguments().contains(QStringLiteral("--check"))) return Check(*Window) ? 0 : 1;
  for (const QString& Argument : Application.arguments())
    if (Argument.startsWith(QStringLiteral("--screenshot="))) {
      const QString File = Argument.section(QLatin1Char('='), 1);
      QTimer::singleShot(4000, Window, [Window, File] {
        const bool Saved = Window->grabWindow().save(File);
        if (!Saved) std::fprintf(stderr, "quick_panel: cannot write %s\n", qPrintable(File));
        QGuiApplication::exit(Saved ? 0 : 1);
      });
    }
  return QGuiApplication::exec();
}
