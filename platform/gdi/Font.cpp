#include "platform/gdi/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace gdi::font {

namespace {

// Windows-1252 bytes 0x80 .. 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// The folder of Wine's fonts (Debian package fonts-wine), where the "MS Sans Serif" stand-in lives.
constexpr const char* kWineFontDir = "/usr/share/wine/fonts";
constexpr const char* kFallbackFamily = "DejaVu Sans";
// A height of 0 asks for the default size, 8 points at 96 pixels per inch.
constexpr int32_t kDefaultHeight = -11;

// Fontconfig does not scan Wine's folder, and Debian rejects fonts without outlines: accept the
// bitmap-only TrueType "MS Sans Serif", and keep the folder's Windows FNT files (another
// "MS Sans Serif" among them) out, so that the family resolves to one file only.
constexpr const char* kStandInRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <selectfont>
    <acceptfont>
      <pattern>
        <patelt name="family"><string>MS Sans Serif</string></patelt>
        <patelt name="fontformat"><string>TrueType</string></patelt>
      </pattern>
    </acceptfont>
    <rejectfont><glob>/usr/share/wine/fonts/*.fon</glob></rejectfont>
  </selectfont>
</fontconfig>
)";

int32_t RoundedPixels(FT_Pos Value26Dot6) { return static_cast<int32_t>((Value26Dot6 + 32) >> 6); }

bool Lit(const FT_Bitmap& Bitmap, unsigned Row, unsigned Column) {
  const unsigned char* Line = Bitmap.buffer + static_cast<ptrdiff_t>(Row) * Bitmap.pitch;
  if (Bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (Line[Column / 8] >> (7 - Column % 8)) & 1;
  return Line[Column] >= 128;  // a grey strike: half coverage and more is ink
}

// The lit pixels of a rendered glyph as runs, relative to the origin on the baseline.
std::vector<TRun> RunsOf(const FT_GlyphSlot Slot) {
  std::vector<TRun> Runs;
  const FT_Bitmap& Bitmap = Slot->bitmap;
  for (unsigned Row = 0; Row < Bitmap.rows; ++Row) {
    const auto Y = static_cast<int16_t>(static_cast<int32_t>(Row) - Slot->bitmap_top);
    unsigned Column = 0;
    while (Column < Bitmap.width) {
      if (!Lit(Bitmap, Row, Column)) {
        ++Column;
        continue;
      }
      const unsigned Start = Column;
      while (Column < Bitmap.width && Lit(Bitmap, Row, Column)) ++Column;
      Runs.push_back({Y, static_cast<int16_t>(Slot->bitmap_left + static_cast<int32_t>(Start)),
                      static_cast<int16_t>(Slot->bitmap_left + static_cast<int32_t>(Column))});
    }
  }
  return Runs;
}

// A FreeType face set to one pixel size: the strike chosen by ChooseStrike for a bitmap font, or the
// size GDI gives a scalable font (an em of h pixels for -h; the Windows ascent plus descent scaled
// to h pixels for +h).
class TFreeTypeFace final : public TFace {
 public:
  TFreeTypeFace(FT_Face Face, int32_t Height) : FFace(Face) {
    if (Height == 0) Height = kDefaultHeight;
    if (FT_IS_SCALABLE(Face))
      SetScalableSize(Height);
    else
      SetStrike(Height);
  }
  ~TFreeTypeFace() override { FT_Done_Face(FFace); }
  TFreeTypeFace(const TFreeTypeFace&) = delete;
  TFreeTypeFace& operator=(const TFreeTypeFace&) = delete;

 protected:
  TGlyph Render(char32_t Unicode) override {
    if (FT_Load_Char(FFace, Unicode, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return {};
    return {RoundedPixels(FFace->glyph->advance.x), RunsOf(FFace->glyph)};
  }

 private:
  void SetStrike(int32_t Height) {
    std::vector<TStrike> Strikes;
    std::vector<std::pair<int32_t, int32_t>> Metrics;  // ascent, descent of each strike
    for (int I = 0; I < FFace->num_fixed_sizes; ++I) {
      FT_Select_Size(FFace, I);
      const int32_t Ascent = RoundedPixels(FFace->size->metrics.ascender);
      const int32_t Descent = -RoundedPixels(FFace->size->metrics.descender);
      // GDI reports the internal leading of these strikes equal to their descent, so that the
      // character height (cell minus internal leading) is the ascent: 11, 13, 16 for cells 13, 16, 20.
      Strikes.push_back({Ascent, Ascent + Descent});
      Metrics.emplace_back(Ascent, Descent);
    }
    const int32_t Chosen = ChooseStrike(Strikes, Height);
    if (Chosen < 0) return;
    FT_Select_Size(FFace, Chosen);
    std::tie(FAscent, FDescent) = Metrics[static_cast<size_t>(Chosen)];
  }

  void SetScalableSize(int32_t Height) {
    const double Em = FFace->units_per_EM;
    double WinAscent = static_cast<double>(FFace->ascender);
    double WinDescent = -static_cast<double>(FFace->descender);
    if (const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2))) {
      WinAscent = Os2->usWinAscent;
      WinDescent = Os2->usWinDescent;
    }
    const double Asked = Height < 0 ? -static_cast<double>(Height)
                                    : std::round(Height * Em / (WinAscent + WinDescent));
    const double Pixels = std::clamp(Asked, 1.0, static_cast<double>(MaxPixelSize));
    FT_Set_Pixel_Sizes(FFace, 0, static_cast<FT_UInt>(Pixels));
    FAscent = static_cast<int32_t>(std::lround(WinAscent * Pixels / Em));
    FDescent = static_cast<int32_t>(std::lround(WinDescent * Pixels / Em));
  }

  FT_Face FFace;
};

// What is left when no font file at all can be opened: text of no width and no height.
class TEmptyFace final : public TFace {
 protected:
  TGlyph Render(char32_t) override { return {}; }
};

class TFontEngine {
 public:
  TFontEngine() {
    if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
    FConfig = FcInitLoadConfigAndFonts();
    if (FConfig != nullptr) {
      FcConfigParseAndLoadFromMemory(FConfig, reinterpret_cast<const FcChar8*>(kStandInRules),
                                     FcTrue);
      FcConfigAppFontAddDir(FConfig, reinterpret_cast<const FcChar8*>(kWineFontDir));
    }
  }
  ~TFontEngine() {
    FFaces.clear();  // before the library that holds them
    if (FLibrary != nullptr) FT_Done_FreeType(FLibrary);
    if (FConfig != nullptr) FcConfigDestroy(FConfig);
  }
  TFontEngine(const TFontEngine&) = delete;
  TFontEngine& operator=(const TFontEngine&) = delete;

  // The faces of the fonts used last are kept; opening one more lets the one unused longest go.
  TFace& FaceOf(const TFont& Font) {
    const TKey Key{Font.Name(), Font.Height(), Font.Style()};
    auto Found = FFaces.find(Key);
    if (Found == FFaces.end()) {
      if (FFaces.size() >= KeptFaces)
        FFaces.erase(std::min_element(FFaces.begin(), FFaces.end(), [](const auto& A, const auto& B) {
          return A.second.LastUse < B.second.LastUse;
        }));
      Found = FFaces.emplace(Key, TKept{Open(Font), 0}).first;
    }
    Found->second.LastUse = ++FUses;
    return *Found->second.Face;
  }

 private:
  std::unique_ptr<TFace> Open(const TFont& Font) {
    FcPattern* Match = MatchFamily(Font.Name(), Font.Style());
    if (Match != nullptr && !HasFamily(Match, Font.Name())) {
      if (FWarned.insert(Font.Name()).second)
        std::cerr << "Font \"" << Font.Name() << "\" is not installed; its text is drawn with "
                  << kFallbackFamily << ".\n";
      FcPatternDestroy(Match);
      Match = MatchFamily(kFallbackFamily, Font.Style());
    }
    FT_Face Face = OpenMatch(Match);
    if (Match != nullptr) FcPatternDestroy(Match);
    if (Face == nullptr) {
      if (FWarned.insert(std::string()).second)
        std::cerr << "No font file can be opened; text is not drawn.\n";
      return std::make_unique<TEmptyFace>();
    }
    return std::make_unique<TFreeTypeFace>(Face, Font.Height());
  }

  FcPattern* MatchFamily(const std::string& Family, TFontStyles Style) {
    if (FConfig == nullptr) return nullptr;
    FcPattern* Pattern = FcPatternCreate();
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
    FcPatternAddInteger(Pattern, FC_WEIGHT, (Style & fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(Pattern, FC_SLANT, (Style & fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(FConfig, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    FcPattern* Match = FcFontMatch(FConfig, Pattern, &Result);
    FcPatternDestroy(Pattern);
    return Match;
  }

  static bool HasFamily(FcPattern* Match, const std::string& Family) {
    FcChar8* Name = nullptr;
    for (int I = 0; FcPatternGetString(Match, FC_FAMILY, I, &Name) == FcResultMatch; ++I)
      if (FcStrCmpIgnoreCase(Name, reinterpret_cast<const FcChar8*>(Family.c_str())) == 0)
        return true;
    return false;
  }

  FT_Face OpenMatch(FcPattern* Match) {
    FcChar8* File = nullptr;
    int Index = 0;
    if (FLibrary == nullptr || Match == nullptr ||
        FcPatternGetString(Match, FC_FILE, 0, &File) != FcResultMatch)
      return nullptr;
    FcPatternGetInteger(Match, FC_INDEX, 0, &Index);
    FT_Face Face = nullptr;
    if (FT_New_Face(FLibrary, reinterpret_cast<const char*>(File), Index, &Face) != 0)
      return nullptr;
    return Face;
  }

  FT_Library FLibrary = nullptr;
  FcConfig* FConfig = nullptr;
  using TKey = std::tuple<std::string, int32_t, TFontStyles>;
  struct TKept {
    std::unique_ptr<TFace> Face;
    uint64_t LastUse;
  };
  static constexpr size_t KeptFaces = 32;
  std::map<TKey, TKept> FFaces;
  uint64_t FUses = 0;
  std::set<std::string> FWarned;  // families already reported missing
};

}  // namespace

char32_t UnicodeOf(uint8_t Code) {
  return Code >= 0x80 && Code <= 0x9F ? kCp1252High[Code - 0x80] : Code;
}

bool Cp1252Of(char32_t Unicode, uint8_t& Code) {
  if (Unicode < 0x80 || (Unicode >= 0xA0 && Unicode <= 0xFF)) {
    Code = static_cast<uint8_t>(Unicode);
    return true;
  }
  const auto* Found = std::find(kCp1252High.begin(), kCp1252High.end(), Unicode);
  if (Found == kCp1252High.end()) return false;
  Code = static_cast<uint8_t>(0x80 + (Found - kCp1252High.begin()));
  return true;
}

const TGlyph& TFace::Glyph(uint8_t Code) {
  std::unique_ptr<TGlyph>& Slot = FGlyphs[Code];
  if (!Slot) Slot = std::make_unique<TGlyph>(Render(UnicodeOf(Code)));
  return *Slot;
}

int64_t TFace::TextWidth(std::string_view Text) {
  int64_t Width = 0;
  for (char C : Text) Width += Glyph(static_cast<uint8_t>(C)).Advance;
  return Width;
}

TFace& FaceOf(const TFont& Font) {
  static TFontEngine Engine;
  return Engine.FaceOf(Font);
}

int32_t ChooseStrike(const std::vector<TStrike>& Strikes, int32_t Height) {
  const auto Measure = [Height](const TStrike& S) { return Height < 0 ? S.CharHeight : S.CellHeight; };
  const int64_t Wanted = Height < 0 ? -int64_t{Height} : Height;
  int32_t Best = -1;
  for (size_t I = 0; I < Strikes.size(); ++I) {
    const int32_t Size = Measure(Strikes[I]);
    if (Best < 0) {
      Best = static_cast<int32_t>(I);
      continue;
    }
    const int32_t BestSize = Measure(Strikes[static_cast<size_t>(Best)]);
    const bool Fits = Size <= Wanted;
    const bool BestFits = BestSize <= Wanted;
    // A strike that fits beats one that does not; among fitting strikes the taller wins, among
    // strikes that are all too tall the smaller.
    if ((Fits && !BestFits) || (Fits && BestFits && Size > BestSize) ||
        (!Fits && !BestFits && Size < BestSize))
      Best = static_cast<int32_t>(I);
  }
  return Best;
}

}  // namespace gdi::font
