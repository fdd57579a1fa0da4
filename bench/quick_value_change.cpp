// A shown value change of the 130 x 130 dial in QML against the same change of the widget: the
// item's value written through its property, then the frame of its window that Qt Quick's software
// renderer draws for it (the window's update request served at once: QT_QPA_UPDATE_IDLE_TIME 0);
// the widget's Value written, then repaint(). Both go to their window's backing store. The two
// alternate in one run, each measured by the whole process's CPU time, at the screen's
// device-pixel ratio (make bench also runs it at QT_SCALE_FACTOR 1.5).
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/DialValueChange.h"

namespace {

void WidgetValueChange(benchmark::State& State) { bench::DialValueChanges(State); }
BENCHMARK(WidgetValueChange)->MeasureProcessCPUTime()->Repetitions(5);

void QmlValueChange(benchmark::State& State) {
  QQuickView View;
  View.engine()->addImportPath(TAVRIN_QML_DIR);
  QQmlComponent Component(View.engine());
  Component.setData("import Tavrin.Controls\nAnalogMeter { width: 130; height: 130;"
                    " angularRange: 345; max: 3450; caption: '345\u00B0' }",
                    QUrl("qrc:/bench.qml"));
  QObject* Dial = Component.create();
  if (Dial == nullptr) {
    State.SkipWithError(qPrintable(Component.errorString()));
    return;
  }
  View.setContent(QUrl(), &Component, Dial);
  int64_t Frames = 0;
  QObject::connect(&View, &QQuickWindow::frameSwapped, [&Frames] { ++Frames; });
  View.show();
  const auto Frame = [&Frames] {
    for (const int64_t Before = Frames; Frames == Before;)
      QCoreApplication::processEvents(QEventLoop::AllEvents);
  };
  Frame();
  int Value = 1724;
  for (auto _ : State) {
    Value ^= 1;
    Dial->setProperty("value", Value);
    Frame();
  }
}
BENCHMARK(QmlValueChange)->MeasureProcessCPUTime()->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  std::printf("device-pixel ratio: %s\n",
              qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? "1"
                                                             : qgetenv("QT_SCALE_FACTOR").data());
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  // The repetitions of both in a random order, so that neither runs on a quieter machine.
  std::vector<char*> Arguments(argv, argv + argc);
  char Interleaving[] = "--benchmark_enable_random_interleaving=true";
  Arguments.insert(Arguments.begin() + 1, Interleaving);
  int Count = static_cast<int>(Arguments.size());
  return bench::RunBenchmarks(Count, Arguments.data(),
                              {{"QmlValueChange/repeats:5/process_time", "WidgetValueChange/repeats:5/process_time",
                                "dial value change, QML / widget (goal 1.5 x)"}});
}
