#include "platform/gdi/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <filesystem>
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
// bitmap-only TrueType "MS Sans Serif" and the project's own strikes of the family (BDF), and keep
// Wine's Windows FNT files (another "MS Sans Serif" among them) out, so that the family's strikes
// are those of these files.
constexpr const char* kStandInRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <selectfont>
    <acceptfont>
      <pattern>
        <patelt name="family"><string>MS Sans Serif</string></patelt>
        <patelt name="fontformat"><string>TrueType</string></patelt>
      </pattern>
      <pattern>
        <patelt name="family"><string>MS Sans Serif</string></patelt>
        <patelt name="fontformat"><string>BDF</string></patelt>
      </pattern>
    </acceptfont>
    <rejectfont><glob>/usr/share/wine/fonts/*.fon</glob></rejectfont>
  </selectfont>
</fontconfig>
)";

// The folder of the project's own strikes: beside the running program as installed
// (<prefix>/bin/../share/tavrin/fonts, wherever the prefix is), in the source tree for programs
// and tests run from the build tree, and in the install the build was configured for (a plugin
// loaded by another program). The first that exists; empty when none does.
std::filesystem::path OwnFontDir() {
  std::error_code Error;
  std::vector<std::filesystem::path> Candidates;
  const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
  if (!Error) Candidates.push_back(Program.parent_path().parent_path() / "share/tavrin/fonts");
#ifdef TAVRIN_SOURCE_FONT_DIR
  Candidates.emplace_back(TAVRIN_SOURCE_FONT_DIR);
#endif
  Candidates.emplace_back(TAVRIN_INSTALLED_FONT_DIR);
  for (const std::filesystem::path& Dir : Candidates)
    if (std::filesystem::is_directory(Dir, Error)) return Dir;
  return {};
}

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

struct TFaceCloser {
  void operator()(FT_Face Face) const { FT_Done_Face(Face); }
};
using TOwnedFace = std::unique_ptr<FT_FaceRec_, TFaceCloser>;

// A font at one pixel size: a scalable file at the size GDI gives it (an em of h pixels for -h;
// the Windows ascent plus descent scaled to h pixels for +h), or a bitmap family's files, each set
// to a strike. The strike that ChooseStrike picks among all the files' strikes gives the metrics;
// the other files follow, each at the strike the same choice picks among those left. A character
// is drawn by the first of them that has it, so that a file holding a few characters at one size
// leaves the others to the strikes the family had without it.
class TFreeTypeFace final : public TFace {
 public:
  // Files: one scalable file, or one or more bitmap files of a family.
  TFreeTypeFace(std::vector<TOwnedFace> Files, int32_t Height) {
    if (Height == 0) Height = kDefaultHeight;
    if (FT_IS_SCALABLE(Files.front().get())) {
      FFiles = std::move(Files);
      SetScalableSize(Height);
    } else {
      RankStrikes(std::move(Files), Height);
    }
  }

 protected:
  TGlyph Render(char32_t Unicode) override {
    if (FFiles.empty()) return {};  // bitmap files without a strike
    FT_Face From = FFiles.front().get();
    for (const TOwnedFace& File : FFiles)
      if (FT_Get_Char_Index(File.get(), Unicode) != 0) {
        From = File.get();
        break;
      }
    if (FT_Load_Char(From, Unicode, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return {};
    return {RoundedPixels(From->glyph->advance.x), RunsOf(From->glyph)};
  }

 private:
  void RankStrikes(std::vector<TOwnedFace> Files, int32_t Height) {
    struct TCandidate {
      size_t File;
      int Size;
      int32_t Ascent;
      int32_t Descent;
    };
    std::vector<TCandidate> Candidates;
    std::vector<TStrike> Strikes;
    for (size_t F = 0; F < Files.size(); ++F)
      for (int I = 0; I < Files[F]->num_fixed_sizes; ++I) {
        FT_Select_Size(Files[F].get(), I);
        const FT_Size_Metrics& Metrics = Files[F]->size->metrics;
        const int32_t Ascent = RoundedPixels(Metrics.ascender);
        const int32_t Descent = -RoundedPixels(Metrics.descender);
        Candidates.push_back({F, I, Ascent, Descent});
        // GDI reports the internal leading of these strikes equal to their descent, so that the
        // character height (cell minus internal leading) is the ascent: 11, 13, 16, 19 for cells
        // 13, 16, 20, 24.
        Strikes.push_back({Ascent, Ascent + Descent});
      }
    while (!Strikes.empty()) {
      const TCandidate Chosen = Candidates[static_cast<size_t>(ChooseStrike(Strikes, Height))];
      FT_Select_Size(Files[Chosen.File].get(), Chosen.Size);
      if (FFiles.empty()) {
        FAscent = Chosen.Ascent;
        FDescent = Chosen.Descent;
      }
      FFiles.push_back(std::move(Files[Chosen.File]));
      for (size_t I = Candidates.size(); I-- > 0;)
        if (Candidates[I].File == Chosen.File) {
          Candidates.erase(Candidates.begin() + static_cast<ptrdiff_t>(I));
          Strikes.erase(Strikes.begin() + static_cast<ptrdiff_t>(I));
        }
    }
  }

  void SetScalableSize(int32_t Height) {
    const FT_Face Face = FFiles.front().get();
    const double Em = Face->units_per_EM;
    double WinAscent = static_cast<double>(Face->ascender);
    double WinDescent = -static_cast<double>(Face->descender);
    if (const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2))) {
      WinAscent = Os2->usWinAscent;
      WinDescent = Os2->usWinDescent;
    }
    const double Asked = Height < 0 ? -static_cast<double>(Height)
                                    : std::round(Height * Em / (WinAscent + WinDescent));
    const double Pixels = std::clamp(Asked, 1.0, static_cast<double>(MaxPixelSize));
    FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(Pixels));
    FAscent = static_cast<int32_t>(std::lround(WinAscent * Pixels / Em));
    FDescent = static_cast<int32_t>(std::lround(WinDescent * Pixels / Em));
  }

  std::vector<TOwnedFace> FFiles;  // in the order they are asked for a character
};

// What is left when no font file at all can be opened: text of no width and no height.
class TEmptyFace final : public TFace {
 protected:
  TGlyph Render(char32_t) override { return {}; }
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

class TFontEngine::TImpl {
 public:
  explicit TImpl(size_t Capacity) : FCapacity(std::max<size_t>(Capacity, 1)) {
    if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
    FConfig = FcInitLoadConfigAndFonts();
    if (FConfig != nullptr) {
      FcConfigParseAndLoadFromMemory(FConfig, reinterpret_cast<const FcChar8*>(kStandInRules),
                                     FcTrue);
      FcConfigAppFontAddDir(FConfig, reinterpret_cast<const FcChar8*>(kWineFontDir));
      const std::filesystem::path Own = OwnFontDir();
      if (!Own.empty())
        FcConfigAppFontAddDir(FConfig, reinterpret_cast<const FcChar8*>(Own.c_str()));
    }
  }
  ~TImpl() {
    FFaces.clear();  // before the library that holds them
    if (FLibrary != nullptr) FT_Done_FreeType(FLibrary);
    if (FConfig != nullptr) FcConfigDestroy(FConfig);
  }
  TImpl(const TImpl&) = delete;
  TImpl& operator=(const TImpl&) = delete;

  TFace& FaceOf(const TFont& Font) {
    auto Found = FFaces.find(KeyOf(Font));
    if (Found == FFaces.end()) {
      if (FFaces.size() >= FCapacity)
        FFaces.erase(std::min_element(
            FFaces.begin(), FFaces.end(),
            [](const auto& A, const auto& B) { return A.second.LastUse < B.second.LastUse; }));
      Found = FFaces.emplace(KeyOf(Font), TKept{Open(Font), 0}).first;
    }
    Found->second.LastUse = ++FUses;
    return *Found->second.Face;
  }

  size_t KeptFaces() const { return FFaces.size(); }
  bool Keeps(const TFont& Font) const { return FFaces.count(KeyOf(Font)) != 0; }

 private:
  using TKey = std::tuple<std::string, int32_t, TFontStyles>;
  static TKey KeyOf(const TFont& Font) { return {Font.Name(), Font.Height(), Font.Style()}; }

  std::unique_ptr<TFace> Open(const TFont& Font) {
    FcPattern* Match = MatchFamily(Font.Name(), Font.Style());
    if (Match != nullptr && !HasFamily(Match, Font.Name())) {
      if (FWarned.insert(Font.Name()).second)
        std::cerr << "Font \"" << Font.Name() << "\" is not installed; its text is drawn with "
                  << kFallbackFamily << ".\n";
      FcPatternDestroy(Match);
      Match = MatchFamily(kFallbackFamily, Font.Style());
    }
    std::vector<TOwnedFace> Files;
    if (TOwnedFace Matched = OpenFile(Match)) {
      if (FT_IS_SCALABLE(Matched.get()))
        Files.push_back(std::move(Matched));
      else
        Files = OpenFamilyStrikes(Match);
      if (Files.empty()) Files.push_back(std::move(Matched));
    }
    if (Match != nullptr) FcPatternDestroy(Match);
    if (Files.empty()) {
      if (FWarned.insert(std::string()).second)
        std::cerr << "No font file can be opened; text is not drawn.\n";
      return std::make_unique<TEmptyFace>();
    }
    return std::make_unique<TFreeTypeFace>(std::move(Files), Font.Height());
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

  // The file of a fontconfig pattern, opened; null when there is none or it cannot be opened.
  TOwnedFace OpenFile(FcPattern* Pattern) {
    FcChar8* File = nullptr;
    int Index = 0;
    if (FLibrary == nullptr || Pattern == nullptr ||
        FcPatternGetString(Pattern, FC_FILE, 0, &File) != FcResultMatch)
      return nullptr;
    FcPatternGetInteger(Pattern, FC_INDEX, 0, &Index);
    FT_Face Face = nullptr;
    if (FT_New_Face(FLibrary, reinterpret_cast<const char*>(File), Index, &Face) != 0)
      return nullptr;
    return TOwnedFace(Face);
  }

  // Every bitmap file of a matched bitmap font's family, weight and slant, opened: a bitmap family
  // may keep its sizes in several files, and GDI chooses among all of them.
  std::vector<TOwnedFace> OpenFamilyStrikes(FcPattern* Match) {
    FcPattern* Pattern = FcPatternCreate();
    for (const char* Object : {FC_FAMILY, FC_WEIGHT, FC_SLANT}) {
      FcValue Value;
      if (FcPatternGet(Match, Object, 0, &Value) == FcResultMatch)
        FcPatternAdd(Pattern, Object, Value, FcTrue);
    }
    FcPatternAddBool(Pattern, FC_SCALABLE, FcFalse);
    FcObjectSet* Objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* Found = FcFontList(FConfig, Pattern, Objects);
    std::vector<TOwnedFace> Files;
    for (int I = 0; Found != nullptr && I < Found->nfont; ++I)
      if (TOwnedFace File = OpenFile(Found->fonts[I])) Files.push_back(std::move(File));
    if (Found != nullptr) FcFontSetDestroy(Found);
    FcObjectSetDestroy(Objects);
    FcPatternDestroy(Pattern);
    return Files;
  }

  struct TKept {
    std::unique_ptr<TFace> Face;
    uint64_t LastUse;
  };
  const size_t FCapacity;
  FT_Library FLibrary = nullptr;
  FcConfig* FConfig = nullptr;
  std::map<TKey, TKept> FFaces;
  uint64_t FUses = 0;
  std::set<std::string> FWarned;  // families already reported missing
};

TFontEngine::TFontEngine(size_t Capacity) : FImpl(std::make_unique<TImpl>(Capacity)) {}
TFontEngine::~TFontEngine() = default;
TFace& TFontEngine::FaceOf(const TFont& Font) { return FImpl->FaceOf(Font); }
size_t TFontEngine::KeptFaces() const { return FImpl->KeptFaces(); }
bool TFontEngine::Keeps(const TFont& Font) const { return FImpl->Keeps(Font); }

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
