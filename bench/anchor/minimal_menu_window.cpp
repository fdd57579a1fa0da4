// The floor of a window with a menu bar: the minimal window of minimal_window.cpp inside a
// QMainWindow whose menu bar holds the programs' two menus, as Qt makes it. Against the minimal
// window it shows what Qt's menu bar costs by itself at start and in memory (its fonts are loaded
// before the window is mapped, as the bar's height needs them); the programs must have one.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  QMainWindow Window;
  Window.setWindowTitle(QStringLiteral("Tavrin"));
  QMenu* File = Window.menuBar()->addMenu(QStringLiteral("&Fichier"));
  for (const char* Item : {"Port $378", "Port $278"}) File->addAction(Item)->setCheckable(true);
  File->addSeparator();
  File->addAction(QStringLiteral("&Quitter"));
  QMenu* Models = Window.menuBar()->addMenu(QStringLiteral("&Rotatif"));
  for (const char* Item : {"KRW 40-90", "KRW 40-180", "KRW 40-270", "KRW 40-345", "KRW 40-360"})
    Models->addAction(Item)->setCheckable(true);
  auto* Label = new QLabel(&Window);
  Window.setCentralWidget(Label);
  Window.resize(146, 208);
  int Tenths = 0;
  QTimer Timer;
  QObject::connect(&Timer, &QTimer::timeout,
                   [&] { Label->setNum((Tenths = (Tenths + 1) % 3450) / 10.0); });
  Timer.start(100);
  Window.show();
  return QApplication::exec();
}
