// What the running programs are measured against: a minimal Qt Widgets window, titled as they are
// and of the demonstration's size, whose one label shows a new number every 100 ms.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  QLabel Label;
  Label.setWindowTitle(QStringLiteral("Tavrin"));
  Label.resize(146, 208);
  int Tenths = 0;
  QTimer Timer;
  QObject::connect(&Timer, &QTimer::timeout,
                   [&] { Label.setNum((Tenths = (Tenths + 1) % 3450) / 10.0); });
  Timer.start(100);
  Label.show();
  return QApplication::exec();
}
