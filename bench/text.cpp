// Text on the raster, as the dial draws it every 100 ms: the value under the dial and the caption in
// "MS Sans Serif" -11, against QPainter::drawText on a QImage without antialiasing, and the cost of
// measuring (TextWidth) with the font already resolved.
#include <QFont>
#include <QImage>
#include <QPainter>

#include "bench/BenchMain.h"
#include "platform/gdi/Graphics.h"

namespace {

constexpr int kSize = 130;

void RasterTextOut(benchmark::State& State) {
  gdi::TBitmap Bitmap;
  Bitmap.SetSize(kSize, kSize);
  gdi::TCanvas& Canvas = Bitmap.Canvas();
  Canvas.Brush().SetColor(gdi::clBtnFace);
  for (auto _ : State) {
    Canvas.TextOut(65 - Canvas.TextWidth("Tavrin") / 2, 80, "Tavrin");  // caption on a solid box
    Canvas.Brush().SetStyle(gdi::bsClear);
    Canvas.TextOut(65 - Canvas.TextWidth("345") / 2, 110, "345");  // value, glyphs only
    Canvas.Brush().SetColor(gdi::clBtnFace);
    benchmark::DoNotOptimize(Bitmap.ScanLine(80));
  }
}
BENCHMARK(RasterTextOut);

void QPainterDrawText(benchmark::State& State) {
  QImage Image(kSize, kSize, QImage::Format_RGB32);
  QFont Font("MS Sans Serif");
  Font.setPixelSize(11);
  Font.setStyleStrategy(QFont::NoAntialias);
  for (auto _ : State) {
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setRenderHint(QPainter::TextAntialiasing, false);
    Painter.setFont(Font);
    const QFontMetrics Metrics = Painter.fontMetrics();
    QRect Box(65 - Metrics.horizontalAdvance("Tavrin") / 2, 80, Metrics.horizontalAdvance("Tavrin"),
              Metrics.height());
    Painter.fillRect(Box, QColor(192, 192, 192));
    Painter.drawText(Box.left(), 80 + Metrics.ascent(), "Tavrin");
    Painter.drawText(65 - Metrics.horizontalAdvance("345") / 2, 110 + Metrics.ascent(), "345");
    Painter.end();
    benchmark::DoNotOptimize(Image.constScanLine(80));
  }
}
BENCHMARK(QPainterDrawText);

void RasterTextWidth(benchmark::State& State) {
  gdi::TBitmap Bitmap;
  gdi::TCanvas& Canvas = Bitmap.Canvas();
  for (auto _ : State) benchmark::DoNotOptimize(Canvas.TextWidth("345\xB0 Tavrin"));
}
BENCHMARK(RasterTextWidth);

// 960 distinct fonts (four families, four styles, heights 5 to 64 pixels), each drawn once, then
// all of them again: many more fonts than the engine keeps faces for, so that every second drawing
// finds its face gone. The font files stay open from the first iteration on.
void DistinctFontsDrawnTwice(benchmark::State& State) {
  constexpr const char* kFamilies[] = {"MS Sans Serif", "DejaVu Sans", "DejaVu Serif",
                                       "DejaVu Sans Mono"};
  constexpr gdi::TFontStyles kStyles[] = {0, gdi::fsBold, gdi::fsItalic,
                                         gdi::fsBold | gdi::fsItalic};
  gdi::TBitmap Bitmap;
  Bitmap.SetSize(kSize, kSize);
  gdi::TCanvas& Canvas = Bitmap.Canvas();
  Canvas.Brush().SetStyle(gdi::bsClear);
  for (auto _ : State)
    for (int Round = 0; Round < 2; ++Round)
      for (const char* Family : kFamilies)
        for (gdi::TFontStyles Style : kStyles)
          for (int32_t Height = 5; Height <= 64; ++Height) {
            Canvas.Font().SetName(Family);
            Canvas.Font().SetStyle(Style);
            Canvas.Font().SetHeight(-Height);
            Canvas.TextOut(0, 0, "345\xB0");
            benchmark::DoNotOptimize(Bitmap.ScanLine(0));
          }
  State.SetItemsProcessed(State.iterations() * 2 * 960);
}
BENCHMARK(DistinctFontsDrawnTwice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv,
      {{"RasterTextOut", "QPainterDrawText", "raster text / QPainter text"}}); }
