// The raster against GDI itself: each sheet of tests/gdi/oracle was drawn once by Wine's GDI (see
// render.sh there); here the raster draws the same script and every case's cell is compared pixel by
// pixel. Set TAVRIN_GDI_SHEETS=<dir> to also get, per sheet, the oracle's picture, the raster's and the
// differences side by side, enlarged.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <map>
#include <string>

#include "OracleScript.h"
#include "platform/gdi/Graphics.h"

namespace gdi {
namespace {

const std::string OracleDir = TAVRIN_GDI_ORACLE_DIR;

// The share of identical pixels a case must reach: exact for everything made of straight edges.
double Required(const std::string& Kind) {
  if (Kind == "ellipse" || Kind == "pie" || Kind == "arc" || Kind == "dial" || Kind == "clip")
    return 99.5;
  return 100.0;
}

QImage ImageOf(const TBitmap& Bitmap) {
  QImage Image(Bitmap.Width(), Bitmap.Height(), QImage::Format_RGB32);
  for (int32_t Y = 0; Y < Bitmap.Height(); ++Y)
    std::copy_n(Bitmap.ScanLine(Y), Bitmap.Width(), reinterpret_cast<TDibPixel*>(Image.scanLine(Y)));
  return Image;
}

void SaveComparison(const std::string& Dir, const std::string& Name, const QImage& Oracle,
                    const QImage& Raster) {
  const int Scale = 4;
  const int W = Oracle.width(), H = Oracle.height();
  QImage Diff(W, H, QImage::Format_RGB32);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X)
      Diff.setPixel(X, Y, Oracle.pixel(X, Y) == Raster.pixel(X, Y) ? 0xFFFFFFFF : 0xFFFF00FF);
  QImage Out(3 * W * Scale + 2 * 8, H * Scale, QImage::Format_RGB32);
  Out.fill(0xFF808080);
  QPainter P(&Out);
  int X = 0;
  for (const QImage* Part : {&Oracle, &Raster, static_cast<const QImage*>(&Diff)}) {
    P.drawImage(QRect(X, 0, W * Scale, H * Scale), *Part);
    X += W * Scale + 8;
  }
  P.end();
  Raster.save(QString::fromStdString(Dir + "/" + Name + ".raster.png"));
  Out.save(QString::fromStdString(Dir + "/" + Name + ".compare.png"));
}

// A differing cell as characters, the oracle's on the left: one letter per colour, '.' for white.
void PrintCell(const oracle::TCase& Case, const QImage& Oracle, const QImage& Raster) {
  std::map<QRgb, char> Letters{{0xFFFFFFFF, '.'}, {0xFF000000, '#'}};
  auto Letter = [&](QRgb C) {
    auto [It, New] = Letters.try_emplace(C, static_cast<char>('a' + Letters.size() - 2));
    return It->second;
  };
  std::printf("%s\n", Case.Name.c_str());
  for (int Y = Case.Cell.Top; Y < Case.Cell.Bottom; ++Y) {
    std::string Left, Right;
    for (int X = Case.Cell.Left; X < Case.Cell.Right; ++X) {
      Left += Letter(Oracle.pixel(X, Y));
      Right += Letter(Raster.pixel(X, Y));
    }
    std::printf("  %s   %s\n", Left.c_str(), Right.c_str());
  }
}

// Cases known to differ more (oracle/deviations.txt): name -> share they must still reach.
std::map<std::string, double> KnownDeviations() {
  std::map<std::string, double> Floors;
  std::ifstream File(OracleDir + "/deviations.txt");
  std::string Line;
  while (std::getline(File, Line)) {
    std::istringstream In(Line);
    std::string Name;
    double Share;
    if (In >> Name && Name[0] != '#' && In >> Share) Floors[Name] = Share;
  }
  return Floors;
}

class OracleSheet : public testing::TestWithParam<const char*> {};

TEST_P(OracleSheet, CasesMatchTheOracle) {
  const std::string Name = GetParam();
  const oracle::TSheet Sheet = oracle::ReadSheet(OracleDir + "/" + Name + ".txt");
  QImage Oracle(QString::fromStdString(OracleDir + "/" + Name + ".png"));
  ASSERT_FALSE(Oracle.isNull()) << "missing render of " << Name;
  Oracle = Oracle.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(Oracle.width(), Sheet.Width);
  ASSERT_EQ(Oracle.height(), Sheet.Height);
  ASSERT_FALSE(Sheet.Cases.empty());

  TBitmap Bitmap;
  oracle::Draw(Sheet, Bitmap);
  const QImage Raster = ImageOf(Bitmap);
  if (const char* Dir = std::getenv("TAVRIN_GDI_SHEETS")) SaveComparison(Dir, Name, Oracle, Raster);

  const std::map<std::string, double> Deviations = KnownDeviations();
  struct TKindFigures {
    double Worst = 100;
    int Cases = 0, Identical = 0;
    double SameSum = 0, TotalSum = 0;
  };
  std::map<std::string, TKindFigures> ByKind;
  for (const oracle::TCase& Case : Sheet.Cases) {
    int Same = 0, Total = 0;
    for (int Y = Case.Cell.Top; Y < Case.Cell.Bottom; ++Y)
      for (int X = Case.Cell.Left; X < Case.Cell.Right; ++X, ++Total)
        Same += (Oracle.pixel(X, Y) & 0xFFFFFF) == (Raster.pixel(X, Y) & 0xFFFFFF);
    const double Share = 100.0 * Same / Total;
    if (Share < 100.0 && std::getenv("TAVRIN_GDI_ASCII")) PrintCell(Case, Oracle, Raster);
    const auto Known = Deviations.find(Case.Name);
    EXPECT_GE(Share, Known == Deviations.end() ? Required(Case.Kind) : Known->second)
        << Case.Name << ": " << Total - Same << " of " << Total << " pixels differ";
    TKindFigures& F = ByKind[Case.Kind];
    F.Worst = std::min(F.Worst, Share);
    ++F.Cases;
    F.Identical += Same == Total;
    F.SameSum += Same;
    F.TotalSum += Total;
  }
  for (const auto& [Kind, F] : ByKind) {
    char Text[160];
    std::snprintf(Text, sizeof Text, "%d cases, %d identical, %.3f%% of all pixels identical, worst case %.2f%%",
                  F.Cases, F.Identical, 100 * F.SameSum / F.TotalSum, F.Worst);
    RecordProperty("kind_" + Kind, Text);
    std::printf("  %-10s %s\n", Kind.c_str(), Text);
  }
}

// The cache changes what a drawing costs, never its pixels: each sheet drawn without a cache, and
// with every shape drawn three times over on a canvas with one (noted, recorded, then drawn from
// the record), comes out the same.
TEST_P(OracleSheet, CacheLeavesEveryPixelAsItIs) {
  const oracle::TSheet Sheet = oracle::ReadSheet(OracleDir + "/" + GetParam() + ".txt");
  TBitmap Uncached, Cached;
  Uncached.Canvas().SetCache(nullptr);
  oracle::Draw(Sheet, Uncached);
  oracle::Draw(Sheet, Cached, 3);
  ASSERT_EQ(Cached.Bits().size(), Uncached.Bits().size());
  const auto [Differs, Other] =
      std::mismatch(Cached.Bits().begin(), Cached.Bits().end(), Uncached.Bits().begin());
  const auto At = Differs - Cached.Bits().begin();
  EXPECT_TRUE(Differs == Cached.Bits().end())
      << "first differing pixel: (" << At % Sheet.Width << ", " << At / Sheet.Width << ")";
}

INSTANTIATE_TEST_SUITE_P(Sheets, OracleSheet,
                         testing::Values("rects", "lines", "ellipses", "ellipses-wide", "pies", "arc-rays",
                                         "dial", "clip-rect", "clip-ellipse", "clip-pie",
                                         "clip-line", "large-tall", "large-wide", "large-side"),
                         [](const auto& Info) {
                           std::string N = Info.param;
                           for (char& C : N)
                             if (C == '-') C = '_';
                           return N;
                         });

}  // namespace
}  // namespace gdi
