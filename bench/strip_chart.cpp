// One appended reading shown: the strip chart (Append, then repaint) with a minute and with an hour
// of readings at 10 a second, side by side with the floor (a plain widget that scrolls a ready
// picture left by one column, draws the new column's segment and repaints) and with Qt Charts (a
// QLineSeries in a QChartView, animations off, the oldest point removed as one is appended).
// Process CPU time, since Qt may paint on worker threads.
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <utility>

#include "BenchMain.h"
#include "controls/strip_chart/StripChart.h"
#ifdef TAVRIN_QT_CHARTS
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#endif

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 150;
constexpr qint64 kStart = 1'700'000'000'000;
constexpr qint64 kPeriod = 100;  // ms between readings: 10 a second

// A sensor turned slowly to and fro.
double Angle(qint64 Reading) { return 180 + 170 * std::sin(static_cast<double>(Reading) * 0.01); }

void StripChartAppend(benchmark::State& State) {
  const qint64 Readings = State.range(0) * 1000 / kPeriod;
  StripChart::TStripChart Chart;
  Chart.resize(kWidth, kHeight);
  Chart.SetSpan(static_cast<int>(State.range(0)));
  Chart.show();
  qint64 I = 0;
  for (; I < Readings; ++I) Chart.Append(kStart + I * kPeriod, Angle(I));
  Chart.repaint();
  for (auto _ : State) {
    Chart.Append(kStart + I * kPeriod, Angle(I));
    Chart.repaint();
    ++I;
  }
}

// The least a scrolling trace costs: a ready picture moved left by a column, the new column's
// segment drawn, the picture shown.
class TFloor : public QWidget {
 public:
  TFloor() : FPicture(kWidth, kHeight, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    FPicture.fill(Qt::white);
  }
  void Add(double Value) {
    const int Y = static_cast<int>(std::lround((360 - Value) * (kHeight - 1) / 360));
    for (int Row = 0; Row < kHeight; ++Row) {
      auto* Line = reinterpret_cast<uint32_t*>(FPicture.scanLine(Row));
      std::memmove(Line, Line + 1, (kWidth - 1) * sizeof(uint32_t));
      const bool Trace = Row >= std::min(Y, FLastY) && Row <= std::max(Y, FLastY);
      Line[kWidth - 1] = Trace ? 0xFF0000C0u : 0xFFFFFFFFu;
    }
    FLastY = Y;
  }

 protected:
  void paintEvent(QPaintEvent* Event) override {
    QPainter Painter(this);
    Painter.drawImage(Event->rect().topLeft(), FPicture, Event->rect());
  }

 private:
  QImage FPicture;
  int FLastY = 0;
};

void FloorScrollOneColumn(benchmark::State& State) {
  TFloor Floor;
  Floor.resize(kWidth, kHeight);
  Floor.show();
  qint64 I = 0;
  for (auto _ : State) {
    Floor.Add(Angle(I++));
    Floor.repaint();
  }
}

#ifdef TAVRIN_QT_CHARTS
void QtChartsAppend(benchmark::State& State) {
  const qint64 Readings = State.range(0) * 1000 / kPeriod;
  auto* Series = new QLineSeries;
  QList<QPointF> Points;
  qint64 I = 0;
  for (; I < Readings; ++I) Points.append(QPointF(static_cast<double>(I), Angle(I)));
  Series->replace(Points);
  auto* Chart = new QChart;
  Chart->setAnimationOptions(QChart::NoAnimation);
  Chart->legend()->hide();
  Chart->addSeries(Series);
  auto* X = new QValueAxis;
  auto* Y = new QValueAxis;
  Y->setRange(0, 360);
  Chart->addAxis(X, Qt::AlignBottom);
  Chart->addAxis(Y, Qt::AlignLeft);
  Series->attachAxis(X);
  Series->attachAxis(Y);
  X->setRange(0, static_cast<double>(Readings - 1));
  QChartView View(Chart);
  View.resize(kWidth, kHeight);
  View.show();
  View.repaint();
  for (auto _ : State) {
    Series->remove(0);
    Series->append(static_cast<double>(I), Angle(I));
    X->setRange(static_cast<double>(I - Readings + 1), static_cast<double>(I));
    View.repaint();
    ++I;
  }
}
#endif

// Spans of a minute and an hour, in seconds.
BENCHMARK(StripChartAppend)->Arg(60)->Arg(3600)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorScrollOneColumn)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
#ifdef TAVRIN_QT_CHARTS
BENCHMARK(QtChartsAppend)->Arg(60)->Arg(3600)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(
      argc, argv,
      {{"StripChartAppend/60/process_time", "FloorScrollOneColumn/process_time",
        "Strip chart, a minute / floor"},
       {"StripChartAppend/3600/process_time", "FloorScrollOneColumn/process_time",
        "Strip chart, an hour / floor"},
       {"QtChartsAppend/60/process_time", "StripChartAppend/60/process_time",
        "Qt Charts / strip chart, a minute"},
       {"QtChartsAppend/3600/process_time", "StripChartAppend/3600/process_time",
        "Qt Charts / strip chart, an hour"}});
}
