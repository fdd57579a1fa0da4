// The raster against QPainter on the two pictures the controls draw, and against the floor of
// filling and copying an image of the same size once; the ratios are printed after the runs.
#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <vector>

#include "bench/BenchMain.h"
#include "platform/gdi/Graphics.h"

namespace {

using namespace gdi;

constexpr int MeterSize = 130;
constexpr int LcdWidth = 90, LcdHeight = 32;

// The dial's geometry: scale box, zones, ticks and needle, as the analog meter lays them out.
constexpr int DialLeft = 8, DialRight = 122, Centre = 65;
constexpr int TickInner = 40, TickOuter = 56;

TPoint OnCircle(double Degrees, int Radius) {
  const double A = Degrees * std::numbers::pi / 180;
  return {Centre + static_cast<int32_t>(std::lround(Radius * std::cos(A))),
          Centre - static_cast<int32_t>(std::lround(Radius * std::sin(A)))};
}

// Skew (degrees) turns the zone boundaries, so that successive pictures differ in their shapes.
void DrawMeterRaster(TBitmap& Bitmap, double Skew = 0) {
  TCanvas& C = Bitmap.Canvas();
  C.Brush().SetColor(clBtnFace);  // 1 background
  C.FillRect(Rect(0, 0, MeterSize, MeterSize));
  C.Pen().SetColor(clBlack);  // 2 zones and the scale arc
  C.Pen().SetWidth(2);
  const TPoint E = OnCircle(Skew, 80), Z1 = OnCircle(60 + Skew, 80), Z2 = OnCircle(120 + Skew, 80),
               W = OnCircle(180 + Skew, 80);
  C.Brush().SetColor(clLime);
  C.Pie(DialLeft, DialLeft, DialRight, DialRight, E.X, E.Y, Z1.X, Z1.Y);
  C.Brush().SetColor(clYellow);
  C.Pie(DialLeft, DialLeft, DialRight, DialRight, Z1.X, Z1.Y, Z2.X, Z2.Y);
  C.Brush().SetColor(clRed);
  C.Pie(DialLeft, DialLeft, DialRight, DialRight, Z2.X, Z2.Y, W.X, W.Y);
  C.Arc(DialLeft, DialLeft, DialRight, DialRight, E.X, E.Y, W.X, W.Y);
  C.Pen().SetWidth(1);  // 3 face
  C.Brush().SetColor(clBtnFace);
  C.Ellipse(18, 18, 112, 112);
  for (int I = 0; I <= 10; ++I) {  // 4 ticks
    const TPoint A = OnCircle(I * 18.0, TickInner), B = OnCircle(I * 18.0, TickOuter);
    C.MoveTo(A.X, A.Y);
    C.LineTo(B.X, B.Y);
  }
  C.Brush().SetStyle(bsClear);  // 5 caption
  C.TextOut(50, 80, "345\xB0");
  C.Pen().SetColor(clRed);  // 6 needle
  C.Pen().SetWidth(2);
  const TPoint Tip = OnCircle(52, 52);
  C.MoveTo(Centre, Centre);
  C.LineTo(Tip.X, Tip.Y);
  C.Pen().SetColor(clBlack);  // 7 ring and hub
  C.Pen().SetWidth(3);
  C.Ellipse(57, 57, 74, 74);
  C.Pen().SetWidth(1);
  C.Brush().SetColor(clBlack);
  C.Ellipse(61, 61, 70, 70);
}

QColor Qt(TColor Color) {
  const TColor RGB = ColorToRGB(Color);
  return QColor(RGB & 0xFF, (RGB >> 8) & 0xFF, (RGB >> 16) & 0xFF);
}

void DrawMeterQPainter(QImage& Image) {
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing, false);
  P.fillRect(0, 0, MeterSize, MeterSize, Qt(clBtnFace));
  const QRect Dial(DialLeft, DialLeft, DialRight - DialLeft, DialRight - DialLeft);
  P.setPen(QPen(Qt::black, 2));
  const TColor Zones[] = {clLime, clYellow, clRed};
  for (int I = 0; I < 3; ++I) {
    P.setBrush(Qt(Zones[I]));
    P.drawPie(Dial, I * 60 * 16, 60 * 16);
  }
  P.drawArc(Dial, 0, 180 * 16);
  P.setPen(QPen(Qt::black, 1));
  P.setBrush(Qt(clBtnFace));
  P.drawEllipse(QRect(18, 18, 94, 94));
  for (int I = 0; I <= 10; ++I) {
    const TPoint A = OnCircle(I * 18.0, TickInner), B = OnCircle(I * 18.0, TickOuter);
    P.drawLine(A.X, A.Y, B.X, B.Y);
  }
  P.drawText(50, 91, QString::fromUtf8("345\u00B0"));
  P.setPen(QPen(Qt::red, 2));
  const TPoint Tip = OnCircle(52, 52);
  P.drawLine(Centre, Centre, Tip.X, Tip.Y);
  P.setPen(QPen(Qt::black, 3));
  P.setBrush(Qt::NoBrush);
  P.drawEllipse(QRect(57, 57, 17, 17));
  P.setPen(QPen(Qt::black, 1));
  P.setBrush(Qt::black);
  P.drawEllipse(QRect(61, 61, 9, 9));
}

// The LCD: a sunken border of a rectangle and a polyline, then 5 cells of 5 x 7 dots of 2 x 2 pixels.
template <typename Dot>
void ForEachDot(Dot&& Draw) {
  for (int Cell = 0; Cell < 5; ++Cell)
    for (int Row = 0; Row < 7; ++Row)
      for (int Column = 0; Column < 5; ++Column)
        Draw(4 + Cell * 17 + Column * 3, 4 + Row * 3, (Cell + Row + Column) % 3 == 0);
}

void DrawLcdRaster(TBitmap& Bitmap) {
  TCanvas& C = Bitmap.Canvas();
  C.Pen().SetWidth(1);
  C.Pen().SetColor(clBtnShadow);
  C.Brush().SetColor(clOlive);
  C.Rectangle(0, 0, LcdWidth, LcdHeight);
  C.Pen().SetColor(clBtnHighlight);
  const TPoint Border[] = {{1, LcdHeight - 2}, {1, 1}, {LcdWidth - 1, 1}};
  C.Polyline(Border);
  ForEachDot([&](int X, int Y, bool On) {
    const TColor Color = On ? clBlack : clGreen;
    C.Pen().SetColor(Color);
    C.Brush().SetColor(Color);
    C.Rectangle(X, Y, X + 2, Y + 2);
  });
}

void DrawLcdQPainter(QImage& Image) {
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing, false);
  P.setPen(Qt(clBtnShadow));
  P.setBrush(Qt(clOlive));
  P.drawRect(0, 0, LcdWidth - 1, LcdHeight - 1);
  P.setPen(Qt(clBtnHighlight));
  const QPoint Border[] = {{1, LcdHeight - 2}, {1, 1}, {LcdWidth - 1, 1}};
  P.drawPolyline(Border, 3);
  ForEachDot([&](int X, int Y, bool On) {
    const QColor Color = Qt(On ? clBlack : clGreen);
    P.setPen(Color);
    P.setBrush(Color);
    P.drawRect(X, Y, 1, 1);
  });
}

// The floor: one fill and one copy of an image of the picture's size.
void Floor(benchmark::State& State, int Width, int Height) {
  TBitmap Screen;
  Screen.SetSize(Width, Height);
  bench::FillAndCopy(State, Screen.Canvas(), Width, Height);
}

void BM_MeterRaster(benchmark::State& State) {
  TBitmap Bitmap;
  Bitmap.SetSize(MeterSize, MeterSize);
  for (auto _ : State) {
    DrawMeterRaster(Bitmap);
    benchmark::DoNotOptimize(Bitmap.Bits().data());
  }
}
// The same picture with its zones turned a little each time (100 different pictures): the shapes'
// spans cannot be reused from one picture to the next, as on a first draw.
void BM_MeterRasterNewShapes(benchmark::State& State) {
  TBitmap Bitmap;
  Bitmap.SetSize(MeterSize, MeterSize);
  int Turn = 0;
  for (auto _ : State) {
    DrawMeterRaster(Bitmap, 0.37 * (Turn++ % 100));
    benchmark::DoNotOptimize(Bitmap.Bits().data());
  }
}
void BM_MeterQPainter(benchmark::State& State) {
  QImage Image(MeterSize, MeterSize, QImage::Format_RGB32);
  for (auto _ : State) {
    DrawMeterQPainter(Image);
    benchmark::DoNotOptimize(Image.constBits());
  }
}
void BM_MeterFloor(benchmark::State& State) { Floor(State, MeterSize, MeterSize); }

void BM_LcdRaster(benchmark::State& State) {
  TBitmap Bitmap;
  Bitmap.SetSize(LcdWidth, LcdHeight);
  for (auto _ : State) {
    DrawLcdRaster(Bitmap);
    benchmark::DoNotOptimize(Bitmap.Bits().data());
  }
}
void BM_LcdQPainter(benchmark::State& State) {
  QImage Image(LcdWidth, LcdHeight, QImage::Format_RGB32);
  for (auto _ : State) {
    DrawLcdQPainter(Image);
    benchmark::DoNotOptimize(Image.constBits());
  }
}
void BM_LcdFloor(benchmark::State& State) { Floor(State, LcdWidth, LcdHeight); }

BENCHMARK(BM_MeterRaster);
BENCHMARK(BM_MeterRasterNewShapes);
BENCHMARK(BM_MeterQPainter);
BENCHMARK(BM_MeterFloor);
BENCHMARK(BM_LcdRaster);
BENCHMARK(BM_LcdQPainter);
BENCHMARK(BM_LcdFloor);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv,
      {{"BM_MeterRaster", "BM_MeterQPainter", "meter picture, raster / QPainter"},
       {"BM_MeterRasterNewShapes", "BM_MeterQPainter", "meter picture with new shapes, raster / QPainter"},
       {"BM_MeterRaster", "BM_MeterFloor", "meter picture, raster / fill-and-copy floor"},
       {"BM_MeterRasterNewShapes", "BM_MeterFloor", "meter picture with new shapes, raster / floor"},
       {"BM_LcdRaster", "BM_LcdQPainter", "LCD picture, raster / QPainter"},
       {"BM_LcdRaster", "BM_LcdFloor", "LCD picture, raster / fill-and-copy floor"}}); }
