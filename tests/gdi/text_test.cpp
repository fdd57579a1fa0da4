// Text on the raster: the metrics of the "MS Sans Serif" stand-in, the text box, the fallback family,
// and the glyph pixels against Wine's GDI (oracle_text/text.map, made by oracle_text/make_fixture.py).
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/gdi/Graphics.h"
#include "tests/Requirements.h"

namespace gdi {
namespace {

const std::filesystem::path kOracleDir = std::filesystem::path(__FILE__).parent_path() / "oracle_text";
const std::filesystem::path kOwnStrike =
    std::filesystem::path(__FILE__).parent_path() / "../../platform/gdi/fonts/ms_sans_serif_24.bdf";

#define REQUIRE_STAND_IN() ASSERT_TRUE(test_requirements::StandInFontInstalled())

TFont MsSansSerif(int32_t Height) {
  TFont Font;
  Font.SetName("MS Sans Serif");
  Font.SetHeight(Height);
  return Font;
}

// The text box: one line of the cell height, as wide as the sum of the advances. Heights -11, -13
// and -16 take the stand-in's strikes (cells 13, 16, 20), -19 the project's own 24-pixel strike.
TEST(Text, MetricsOfTheStrikes) {
  REQUIRE_STAND_IN();
  struct Case {
    int32_t Height;
    const char* Text;
    int32_t Width;
    int32_t CellHeight;
  };
  const Case Cases[] = {
      {-11, "345\xB0", 22, 13},  // the travel text of the reading window
      {-11, "S", 7, 13},
      {-11, "0", 6, 13},
      {-11, "\xB0", 4, 13},
      {-11, "Course :", 39, 13},  // labels of the reading window
      {-11, "Angle :", 33, 13},
      {-13, "0", 7, 16},
      {-16, "0", 9, 20},
      {-19, "0", 10, 24},  // the angle of the reading window
      {-19, "345.0\xB0", 50, 24},
      {-19, "-1 234,5\xB0", 70, 24},
      // Positive heights ask for the cell height.
      {13, "0", 6, 13},
      {20, "0", 9, 20},
      {23, "0", 9, 20},
      {24, "0", 10, 24},
      // Smaller than every strike: the smallest; taller than every strike: the tallest.
      {-8, "0", 6, 13},
      {-100, "0", 10, 24},
      {-11, "", 0, 13},
  };
  TBitmap Bitmap;
  TCanvas& Canvas = Bitmap.Canvas();
  for (const Case& C : Cases) {
    Canvas.Font().Assign(MsSansSerif(C.Height));
    EXPECT_EQ(Canvas.TextWidth(C.Text), C.Width) << C.Height << " \"" << C.Text << '"';
    EXPECT_EQ(Canvas.TextHeight(C.Text), C.CellHeight) << C.Height << " \"" << C.Text << '"';
  }
  const font::TFace& Face = font::FaceOf(MsSansSerif(-11));
  EXPECT_EQ(Face.Ascent(), 11);
  EXPECT_EQ(Face.Descent(), 2);
}

// What an angle shows: digits, blank, decimal separators, minus and degree sign.
const std::string kAngleCharacters = " 0123456789.,-\xB0";

// The project's own strike: cell 24 with character height 19, a glyph for every character of an
// angle, digits 10 wide.
TEST(Text, TwentyFourPixelStrikeHoldsTheCharactersOfAnAngle) {
  FT_Library Library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&Library), 0);
  FT_Face Face = nullptr;
  ASSERT_EQ(FT_New_Face(Library, kOwnStrike.c_str(), 0, &Face), 0) << kOwnStrike;
  EXPECT_STREQ(Face->family_name, "MS Sans Serif");
  ASSERT_EQ(Face->num_fixed_sizes, 1);
  ASSERT_EQ(FT_Select_Size(Face, 0), 0);
  EXPECT_EQ(Face->size->metrics.ascender, 19 * 64);
  EXPECT_EQ(Face->size->metrics.descender, -5 * 64);
  for (char C : kAngleCharacters) {
    const char32_t Unicode = font::UnicodeOf(static_cast<uint8_t>(C));
    EXPECT_NE(FT_Get_Char_Index(Face, Unicode), 0u)
        << "no glyph for U+" << std::hex << static_cast<uint32_t>(Unicode);
  }
  EXPECT_EQ(FT_Get_Char_Index(Face, U'A'), 0u);
  FT_Done_Face(Face);
  FT_Done_FreeType(Library);
}

// Height -19 draws an angle with that strike; any other character at that size is drawn as before
// the strike existed, by the 20-pixel strike below it, on the same baseline. (Blank and period
// are drawn alike in both strikes.)
TEST(Text, HeightNineteenDrawsAnglesWithItsOwnStrikeOtherCharactersFallBack) {
  REQUIRE_STAND_IN();
  font::TFontEngine Engine;
  const auto GlyphAt = [&Engine](int32_t Height, char C) {
    return Engine.FaceOf(MsSansSerif(Height)).Glyph(static_cast<uint8_t>(C));
  };
  for (char C : kAngleCharacters) {
    const font::TGlyph Own = GlyphAt(-19, C);
    if (C != ' ' && C != '.') {
      EXPECT_NE(Own, GlyphAt(-16, C)) << C;
    }
    if (C >= '0' && C <= '9') {
      EXPECT_EQ(Own.Advance, 10) << C;
    }
    for (const font::TRun& Run : Own.Runs) {  // inside the cell: ascent 19, descent 5
      EXPECT_GE(Run.Y, -19) << C;
      EXPECT_LT(Run.Y, 5) << C;
      EXPECT_GE(Run.X1, 0) << C;
      EXPECT_LE(Run.X2, Own.Advance) << C;
    }
  }
  for (char C : std::string("AeS+%:\xE9")) EXPECT_EQ(GlyphAt(-19, C), GlyphAt(-16, C)) << C;
  EXPECT_EQ(Engine.FaceOf(MsSansSerif(-19)).Ascent(), 19);
  EXPECT_EQ(Engine.FaceOf(MsSansSerif(-19)).Descent(), 5);
}

// The engine keeps the faces of the fonts used last, up to its capacity, however many sizes are
// asked: the face unused longest goes first. The font file stays open: a face made again, at any
// size, reopens nothing.
TEST(Text, FontEngineKeepsTheFacesUsedLastUpToItsCapacity) {
  font::TFontEngine Engine(3);
  const auto Sans = [](int32_t Height) {
    TFont Font;
    Font.SetName("DejaVu Sans");
    Font.SetHeight(Height);
    return Font;
  };
  for (int32_t Height : {-10, -11, -12, -10, -13}) Engine.FaceOf(Sans(Height));
  EXPECT_EQ(Engine.KeptFaces(), 3u);
  EXPECT_TRUE(Engine.Keeps(Sans(-10))) << "used again before -13 came";
  EXPECT_FALSE(Engine.Keeps(Sans(-11))) << "unused longest";
  EXPECT_TRUE(Engine.Keeps(Sans(-12)));
  EXPECT_TRUE(Engine.Keeps(Sans(-13)));

  for (int32_t Height = 1; Height <= 400; ++Height) {
    const int32_t Asked = Height % 2 == 0 ? -Height : Height * 1000;
    EXPECT_GT(Engine.FaceOf(Sans(Asked)).Glyph('0').Advance, 0) << Asked;
    ASSERT_LE(Engine.KeptFaces(), 3u) << Asked;
  }
  EXPECT_EQ(Engine.FileOpens(), 1u);
  // A face that went is opened again, the same as before.
  EXPECT_FALSE(Engine.Keeps(Sans(-11)));
  EXPECT_EQ(Engine.FaceOf(Sans(-11)).Glyph('0'), font::TFontEngine().FaceOf(Sans(-11)).Glyph('0'));
}

// Faces of one file at different sizes share the open file: each renders at its own size (and a
// bitmap family's at its own strikes) whichever face rendered last, as a face alone in its engine.
TEST(Text, FacesSharingAFileRenderAtTheirOwnSizes) {
  REQUIRE_STAND_IN();
  const std::vector<std::string> Families = {"DejaVu Sans", "MS Sans Serif"};
  const int32_t Heights[] = {-11, -16, -19, 40};
  for (const std::string& Family : Families) {
    const auto FontOf = [&Family](int32_t Height) {
      TFont Font;
      Font.SetName(Family);
      Font.SetHeight(Height);
      return Font;
    };
    font::TFontEngine Shared;
    std::vector<std::unique_ptr<font::TFontEngine>> Alone;
    for (size_t I = 0; I < std::size(Heights); ++I)
      Alone.push_back(std::make_unique<font::TFontEngine>());
    for (char C : std::string("0Ag\xB0"))  // each character at every size in turn
      for (size_t I = 0; I < std::size(Heights); ++I) {
        const TFont Font = FontOf(Heights[I]);
        EXPECT_EQ(Shared.FaceOf(Font).Glyph(static_cast<uint8_t>(C)),
                  Alone[I]->FaceOf(Font).Glyph(static_cast<uint8_t>(C)))
            << Family << ' ' << Heights[I] << ' ' << C;
      }
    EXPECT_EQ(Shared.FileOpens(), Alone.front()->FileOpens()) << Family;
  }
}

TEST(Text, StrikeChoice) {
  const std::vector<font::TStrike> Strikes = {{11, 13}, {13, 16}, {16, 20}};
  struct Case {
    int32_t Height;
    int32_t Strike;
  };
  const Case Cases[] = {
      {-11, 0}, {-12, 0}, {-13, 1}, {-16, 2}, {-19, 2}, {-100, 2}, {-5, 0},  // character heights
      {13, 0},  {15, 0},  {16, 1},  {19, 1},  {20, 2},  {24, 2},   {2, 0},   // cell heights
  };
  for (const Case& C : Cases) EXPECT_EQ(font::ChooseStrike(Strikes, C.Height), C.Strike) << C.Height;
  EXPECT_EQ(font::ChooseStrike({}, -11), -1);
}

// Counts the pixels of each colour in a rectangle.
int32_t CountPixels(const TCanvas& Canvas, const TRect& R, TColor Color) {
  int32_t Count = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X) Count += Canvas.Pixels(X, Y) == Color;
  return Count;
}

TEST(Text, SolidBrushFillsTheTextBoxClearBrushOnlyGlyphs) {
  REQUIRE_STAND_IN();
  TBitmap Opaque;
  TBitmap Clear;
  for (TBitmap* B : {&Opaque, &Clear}) {
    B->SetSize(40, 20);
    B->Canvas().Brush().SetColor(clRed);
    B->Canvas().FillRect(Rect(0, 0, 40, 20));
    B->Canvas().Font().Assign(MsSansSerif(-11));
    B->Canvas().Font().SetColor(clBlue);
  }
  Opaque.Canvas().Brush().SetColor(clYellow);
  Opaque.Canvas().TextOut(5, 3, "345\xB0");
  Clear.Canvas().Brush().SetStyle(bsClear);
  Clear.Canvas().TextOut(5, 3, "345\xB0");

  const TRect Box = Rect(5, 3, 5 + 22, 3 + 13);
  const int32_t Ink = CountPixels(Opaque.Canvas(), Box, clBlue);
  EXPECT_GT(Ink, 20);
  // The box holds glyphs and background colour only; nothing outside it changes.
  EXPECT_EQ(CountPixels(Opaque.Canvas(), Box, clYellow) + Ink, 22 * 13);
  EXPECT_EQ(CountPixels(Opaque.Canvas(), Rect(0, 0, 40, 20), clRed), 40 * 20 - 22 * 13);
  // Without a brush the same glyph pixels land on the untouched background.
  EXPECT_EQ(CountPixels(Clear.Canvas(), Rect(0, 0, 40, 20), clBlue), Ink);
  EXPECT_EQ(CountPixels(Clear.Canvas(), Rect(0, 0, 40, 20), clRed), 40 * 20 - Ink);
  for (int32_t Y = 0; Y < 20; ++Y)
    for (int32_t X = 0; X < 40; ++X)
      EXPECT_EQ(Opaque.Canvas().Pixels(X, Y) == clBlue, Clear.Canvas().Pixels(X, Y) == clBlue);
}

TEST(Text, GlyphColourResolvesSystemColours) {
  REQUIRE_STAND_IN();
  TBitmap Bitmap;
  Bitmap.SetSize(10, 13);
  Bitmap.Canvas().Brush().SetStyle(bsClear);
  Bitmap.Canvas().Font().Assign(MsSansSerif(-11));  // clWindowText
  Bitmap.Canvas().TextOut(0, 0, "0");
  EXPECT_GT(CountPixels(Bitmap.Canvas(), Rect(0, 0, 10, 13), ColorToRGB(clWindowText)), 0);
}

TEST(Text, UnknownFamilyFallsBackToDejaVuSansWithOneMessage) {
  TBitmap Bitmap;
  TCanvas& Canvas = Bitmap.Canvas();
  TFont Missing;
  Missing.SetName("Tavrin No Such Family");
  TFont Fallback;
  Fallback.SetName("DejaVu Sans");

  testing::internal::CaptureStderr();
  for (int32_t Height : {-11, -16}) {
    Missing.SetHeight(Height);
    Fallback.SetHeight(Height);
    Canvas.Font().Assign(Missing);
    const int32_t Width = Canvas.TextWidth("Tavrin 345\xB0");
    const int32_t CellHeight = Canvas.TextHeight("Tavrin");
    Canvas.Font().Assign(Fallback);
    EXPECT_GT(Width, 0);
    EXPECT_EQ(Width, Canvas.TextWidth("Tavrin 345\xB0"));
    EXPECT_EQ(CellHeight, Canvas.TextHeight("Tavrin"));
  }
  const std::string Messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Messages,
            "Font \"Tavrin No Such Family\" is not installed; its text is drawn with DejaVu Sans.\n");
}

TEST(Text, Cp1252MapsToUnicode) {
  EXPECT_EQ(font::UnicodeOf('A'), U'A');
  EXPECT_EQ(font::UnicodeOf(0xB0), U'\u00B0');
  EXPECT_EQ(font::UnicodeOf(0x80), U'\u20AC');
  EXPECT_EQ(font::UnicodeOf(0x9F), U'\u0178');
  EXPECT_EQ(font::UnicodeOf(0x81), U'\u0081');  // no character: the control code
  for (int Code = 0; Code < 256; ++Code) {
    uint8_t Back = 0;
    ASSERT_TRUE(font::Cp1252Of(font::UnicodeOf(static_cast<uint8_t>(Code)), Back));
    EXPECT_EQ(Back, Code);
  }
  uint8_t Code = 0;
  EXPECT_FALSE(font::Cp1252Of(U'\u4E2D', Code));
  EXPECT_FALSE(font::Cp1252Of(U'\u0080', Code));  // 0x80 is the euro sign
}

// --- Against the oracle ---------------------------------------------------------------------------

// Replaces \xHH escapes, as the oracle reads them.
std::string Unescape(const std::string& Text) {
  std::string Result;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text.compare(I, 2, "\\x") == 0 && I + 3 < Text.size()) {
      Result += static_cast<char>(std::stoi(Text.substr(I + 2, 2), nullptr, 16));
      I += 3;
    } else {
      Result += Text[I];
    }
  }
  return Result;
}

// Draws the oracle's text script on Bitmap: size, font, textcolor, bkmode, bkcolor, textout.
void DrawTextSheet(const std::filesystem::path& Path, TBitmap& Bitmap) {
  std::ifstream File(Path);
  ASSERT_TRUE(File) << Path;
  TCanvas& Canvas = Bitmap.Canvas();
  TColor Background = clWhite;
  std::string Line;
  while (std::getline(File, Line)) {
    std::istringstream In(Line);
    std::string Op;
    In >> Op;
    if (Op.empty() || Op[0] == '#') continue;
    if (Op == "size") {
      int32_t W = 0;
      int32_t H = 0;
      In >> W >> H;
      Bitmap.SetSize(W, H);
    } else if (Op == "font") {
      std::string Rest;
      std::getline(In >> std::ws, Rest);
      const size_t Space = Rest.rfind(' ');
      Canvas.Font().SetName(Rest.substr(0, Space));
      Canvas.Font().SetHeight(std::stoi(Rest.substr(Space + 1)));
    } else if (Op == "textcolor") {
      std::string C;
      In >> C;
      Canvas.Font().SetColor(static_cast<TColor>(std::stoul(C, nullptr, 16)));
    } else if (Op == "bkcolor") {
      std::string C;
      In >> C;
      Background = static_cast<TColor>(std::stoul(C, nullptr, 16));
      if (Canvas.Brush().Style() == bsSolid) Canvas.Brush().SetColor(Background);
    } else if (Op == "bkmode") {
      std::string Mode;
      In >> Mode;
      if (Mode == "opaque")
        Canvas.Brush().SetColor(Background);
      else
        Canvas.Brush().SetStyle(bsClear);
    } else if (Op == "textout") {
      int32_t X = 0;
      int32_t Y = 0;
      std::string Text;
      In >> X >> Y;
      In.get();  // the blank before the text
      std::getline(In, Text);
      Canvas.TextOut(X, Y, Unescape(Text));
    } else {
      FAIL() << "unknown operation: " << Line;
    }
  }
}

char MapCharacter(TColor Color) {
  switch (Color) {
    case clWhite: return '.';
    case clBlack: return '#';
    case clRed: return 'r';
    case clYellow: return 'o';
    default: return '?';
  }
}

TEST(Text, PixelsEqualTheOracle) {
  REQUIRE_STAND_IN();
  TBitmap Bitmap;
  DrawTextSheet(kOracleDir / "text.txt", Bitmap);
  std::ifstream Map(kOracleDir / "text.map");
  ASSERT_TRUE(Map);
  std::vector<std::string> Expected;
  for (std::string Row; std::getline(Map, Row);) Expected.push_back(Row);
  ASSERT_EQ(static_cast<int32_t>(Expected.size()), Bitmap.Height());

  int32_t Different = 0;
  std::ostringstream FirstRows;
  for (int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
    ASSERT_EQ(static_cast<int32_t>(Expected[Y].size()), Bitmap.Width());
    std::string Row;
    for (int32_t X = 0; X < Bitmap.Width(); ++X) Row += MapCharacter(Bitmap.Canvas().Pixels(X, Y));
    for (int32_t X = 0; X < Bitmap.Width(); ++X) Different += Row[X] != Expected[Y][X];
    if (Row != Expected[Y] && FirstRows.tellp() < 2000)
      FirstRows << "row " << Y << "\n  raster " << Row << "\n  oracle " << Expected[Y] << '\n';
  }
  EXPECT_EQ(Different, 0) << FirstRows.str();
}

}  // namespace
}  // namespace gdi
