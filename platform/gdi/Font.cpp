#include "platform/gdi/Font.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// The folder a path's last part is in ("/" for a part at the root, "" for a path without a slash).
std::string ParentFolder(const std::string& Path) {
  const size_t Slash = Path.rfind('/');
  if (Slash == std::string::npos) return {};
  return Slash == 0 ? std::string("/") : Path.substr(0, Slash);
}

bool IsFolder(const std::string& Path) {
  struct stat Status {};
  return stat(Path.c_str(), &Status) == 0 && S_ISDIR(Status.st_mode);
}

// The folder of the project's own strikes: beside the running program as installed
// (<prefix>/bin/../share/tavrin/fonts, wherever the prefix is), in the source tree for programs
// and tests run from the build tree, and in the install the build was configured for (a plugin
// loaded by another program). The first that exists; empty when none does. Plain system calls:
// std::filesystem would map pages of the C++ library that nothing else in the programs uses.
std::string OwnFontDir() {
  std::vector<std::string> Candidates;
  char Program[PATH_MAX];
  const ssize_t Length = readlink("/proc/self/exe", Program, sizeof Program);
  if (Length > 0 && static_cast<size_t>(Length) < sizeof Program)
    Candidates.push_back(
        ParentFolder(ParentFolder(std::string(Program, static_cast<size_t>(Length)))) +
        "/share/tavrin/fonts");
#ifdef TAVRIN_SOURCE_FONT_DIR
  Candidates.emplace_back(TAVRIN_SOURCE_FONT_DIR);
#endif
  Candidates.emplace_back(TAVRIN_INSTALLED_FONT_DIR);
  for (const std::string& Dir : Candidates)
    if (IsFolder(Dir)) return Dir;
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
struct TSizeCloser {
  void operator()(FT_Size Size) const { FT_Done_Size(Size); }
};
using TOwnedSize = std::unique_ptr<FT_SizeRec_, TSizeCloser>;

// A font file, opened once for all the sizes drawn from it, and the strikes of a bitmap file,
// measured once: (character height, cell height) of each of its fixed sizes, in FreeType's order.
struct TFontFile {
  explicit TFontFile(TOwnedFace Opened) : Face(std::move(Opened)) {
    for (int I = 0; I < Face->num_fixed_sizes; ++I) {
      FT_Select_Size(Face.get(), I);
      const FT_Size_Metrics& Metrics = Face->size->metrics;
      const int32_t Ascent = RoundedPixels(Metrics.ascender);
      // GDI reports the internal leading of these strikes equal to their descent, so that the
      // character height (cell minus internal leading) is the ascent: 11, 13, 16, 19 for cells
      // 13, 16, 20, 24.
      Strikes.push_back({Ascent, Ascent - RoundedPixels(Metrics.descender)});
    }
  }

  TOwnedFace Face;
  std::vector<TStrike> Strikes;
};

// A size of its own on a shared face, made the face's active size; null when FreeType has no
// memory for it.
TOwnedSize NewActiveSize(FT_Face Face) {
  FT_Size Size = nullptr;
  if (FT_New_Size(Face, &Size) != 0) return nullptr;
  FT_Activate_Size(Size);
  return TOwnedSize(Size);
}

// A font at one pixel size: a scalable file at the size GDI gives it (an em of h pixels for -h;
// the Windows ascent plus descent scaled to h pixels for +h), or a bitmap family's files, each set
// to a strike. The strike that ChooseStrike picks among all the files' strikes gives the metrics;
// the other files follow, each at the strike the same choice picks among those left. A character
// is drawn by the first of them that has it, so that a file holding a few characters at one size
// leaves the others to the strikes the family had without it. The files are shared with the other
// sizes: each holds a FreeType size of its own, activated before it renders.
class TFreeTypeFace final : public TFace {
 public:
  // Files: one scalable file, or one or more bitmap files of a family; they outlive the face.
  TFreeTypeFace(const std::vector<TFontFile*>& Files, int32_t Height) {
    if (Height == 0) Height = kDefaultHeight;
    if (FT_IS_SCALABLE(Files.front()->Face.get()))
      SetScalableSize(Files.front()->Face.get(), Height);
    else
      RankStrikes(Files, Height);
  }

 protected:
  TGlyph Render(char32_t Unicode) override {
    if (FSizes.empty()) return {};  // bitmap files without a strike
    FT_Size From = FSizes.front().get();
    for (const TOwnedSize& Size : FSizes)
      if (FT_Get_Char_Index(Size->face, Unicode) != 0) {
        From = Size.get();
        break;
      }
    const FT_Face Face = From->face;
    if (FT_Activate_Size(From) != 0 ||
        FT_Load_Char(Face, Unicode, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
      return {};
    return {RoundedPixels(Face->glyph->advance.x), RunsOf(Face->glyph)};
  }

 private:
  void RankStrikes(const std::vector<TFontFile*>& Files, int32_t Height) {
    struct TCandidate {
      FT_Face Face;
      int Size;
    };
    std::vector<TCandidate> Candidates;
    std::vector<TStrike> Strikes;
    for (const TFontFile* File : Files)
      for (size_t I = 0; I < File->Strikes.size(); ++I) {
        Candidates.push_back({File->Face.get(), static_cast<int>(I)});
        Strikes.push_back(File->Strikes[I]);
      }
    while (!Strikes.empty()) {
      const auto Chosen = static_cast<size_t>(ChooseStrike(Strikes, Height));
      const FT_Face Face = Candidates[Chosen].Face;
      TOwnedSize Size = NewActiveSize(Face);
      if (Size && FT_Select_Size(Face, Candidates[Chosen].Size) == 0) {
        if (FSizes.empty()) {
          FAscent = Strikes[Chosen].CharHeight;
          FDescent = Strikes[Chosen].CellHeight - Strikes[Chosen].CharHeight;
        }
        FSizes.push_back(std::move(Size));
      }
      for (size_t I = Candidates.size(); I-- > 0;)
        if (Candidates[I].Face == Face) {
          Candidates.erase(Candidates.begin() + static_cast<ptrdiff_t>(I));
          Strikes.erase(Strikes.begin() + static_cast<ptrdiff_t>(I));
        }
    }
  }

  void SetScalableSize(FT_Face Face, int32_t Height) {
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
    FAscent = static_cast<int32_t>(std::lround(WinAscent * Pixels / Em));
    FDescent = static_cast<int32_t>(std::lround(WinDescent * Pixels / Em));
    TOwnedSize Size = NewActiveSize(Face);
    if (!Size) return;
    FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(Pixels));
    FSizes.push_back(std::move(Size));
  }

  std::vector<TOwnedSize> FSizes;  // one per file, in the order they are asked for a character
};

// What is left when no font file at all can be opened: text of no width and no height.
class TEmptyFace final : public TFace {
 protected:
  TGlyph Render(char32_t) override { return {}; }
};

// At most Capacity values by key; making one more lets the one unused longest go.
template <typename TKey, typename TValue>
class TRecentlyUsed {
 public:
  explicit TRecentlyUsed(size_t Capacity) : FCapacity(std::max<size_t>(Capacity, 1)) {}

  // The value kept for Key, or the one Make() returns, kept from now on.
  template <typename TMake>
  TValue& Get(const TKey& Key, TMake Make) {
    auto Found = FKept.find(Key);
    if (Found == FKept.end()) {
      if (FKept.size() >= FCapacity)
        FKept.erase(std::min_element(FKept.begin(), FKept.end(), [](const auto& A, const auto& B) {
          return A.second.LastUse < B.second.LastUse;
        }));
      Found = FKept.emplace(Key, TEntry{Make(), 0}).first;
    }
    Found->second.LastUse = ++FUses;
    return Found->second.Value;
  }

  size_t Size() const { return FKept.size(); }
  bool Contains(const TKey& Key) const { return FKept.count(Key) != 0; }
  void Clear() { FKept.clear(); }

 private:
  struct TEntry {
    TValue Value;
    uint64_t LastUse;
  };
  const size_t FCapacity;
  std::map<TKey, TEntry> FKept;
  uint64_t FUses = 0;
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
  explicit TImpl(size_t Capacity) : FFamilies(Capacity), FFaces(Capacity) {
    if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
    // The process's own configuration, which Qt reads as well: the system's configuration files
    // are parsed once, whoever asks first. The stand-in's folders and rule are added to it; the
    // families they bring are ones no desktop setting names.
    FConfig = FcConfigReference(nullptr);
    if (FConfig != nullptr) {
      FcConfigParseAndLoadFromMemory(FConfig, reinterpret_cast<const FcChar8*>(kStandInRules),
                                     FcTrue);
      FcConfigAppFontAddDir(FConfig, reinterpret_cast<const FcChar8*>(kWineFontDir));
      const std::string Own = OwnFontDir();
      if (!Own.empty())
        FcConfigAppFontAddDir(FConfig, reinterpret_cast<const FcChar8*>(Own.c_str()));
    }
  }
  ~TImpl() {
    FFaces.Clear();  // their sizes before the files, the files before the library
    FFamilies.Clear();
    FFiles.clear();
    if (FLibrary != nullptr) FT_Done_FreeType(FLibrary);
    if (FConfig != nullptr) FcConfigDestroy(FConfig);
  }
  TImpl(const TImpl&) = delete;
  TImpl& operator=(const TImpl&) = delete;

  TFace& FaceOf(const TFont& Font) {
    return *FFaces.Get({Font.Name(), Font.Height(), Font.Style()}, [&] {
      const std::vector<TFontFile*>& Files =
          FFamilies.Get({Font.Name(), Font.Style()}, [&] { return FilesOf(Font); });
      if (Files.empty()) return std::unique_ptr<TFace>(std::make_unique<TEmptyFace>());
      return std::unique_ptr<TFace>(std::make_unique<TFreeTypeFace>(Files, Font.Height()));
    });
  }

  size_t KeptFaces() const { return FFaces.Size(); }
  bool Keeps(const TFont& Font) const {
    return FFaces.Contains({Font.Name(), Font.Height(), Font.Style()});
  }
  size_t FileOpens() const { return FFileOpens; }

 private:
  // The files a family's font is drawn from, in the order TFreeTypeFace takes them; none when no
  // file can be opened.
  std::vector<TFontFile*> FilesOf(const TFont& Font) {
    FcPattern* Match = MatchFamily(Font.Name(), Font.Style());
    if (Match != nullptr && !HasFamily(Match, Font.Name())) {
      if (FWarned.insert(Font.Name()).second)
        std::fprintf(stderr, "Font \"%s\" is not installed; its text is drawn with %s.\n",
                     Font.Name().c_str(), kFallbackFamily);
      FcPatternDestroy(Match);
      Match = MatchFamily(kFallbackFamily, Font.Style());
    }
    std::vector<TFontFile*> Files;
    if (TFontFile* Matched = FileOf(Match)) {
      if (!FT_IS_SCALABLE(Matched->Face.get())) Files = FamilyStrikes(Match);
      if (Files.empty()) Files.push_back(Matched);
    }
    if (Match != nullptr) FcPatternDestroy(Match);
    if (Files.empty() && FWarned.insert(std::string()).second)
      std::fputs("No font file can be opened; text is not drawn.\n", stderr);
    return Files;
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

  // The file of a fontconfig pattern, opened on its first use; null when there is none or it
  // cannot be opened.
  TFontFile* FileOf(FcPattern* Pattern) {
    FcChar8* Path = nullptr;
    int Index = 0;
    if (FLibrary == nullptr || Pattern == nullptr ||
        FcPatternGetString(Pattern, FC_FILE, 0, &Path) != FcResultMatch)
      return nullptr;
    FcPatternGetInteger(Pattern, FC_INDEX, 0, &Index);
    auto [Kept, New] = FFiles.try_emplace({reinterpret_cast<const char*>(Path), Index});
    if (New) {
      ++FFileOpens;
      FT_Face Face = nullptr;
      if (FT_New_Face(FLibrary, Kept->first.first.c_str(), Index, &Face) == 0)
        Kept->second = std::make_unique<TFontFile>(TOwnedFace(Face));
    }
    return Kept->second.get();
  }

  // Every bitmap file of a matched bitmap font's family, weight and slant: a bitmap family may
  // keep its sizes in several files, and GDI chooses among all of them.
  std::vector<TFontFile*> FamilyStrikes(FcPattern* Match) {
    FcPattern* Pattern = FcPatternCreate();
    for (const char* Object : {FC_FAMILY, FC_WEIGHT, FC_SLANT}) {
      FcValue Value;
      if (FcPatternGet(Match, Object, 0, &Value) == FcResultMatch)
        FcPatternAdd(Pattern, Object, Value, FcTrue);
    }
    FcPatternAddBool(Pattern, FC_SCALABLE, FcFalse);
    FcObjectSet* Objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* Found = FcFontList(FConfig, Pattern, Objects);
    std::vector<TFontFile*> Files;
    for (int I = 0; Found != nullptr && I < Found->nfont; ++I)
      if (TFontFile* File = FileOf(Found->fonts[I])) Files.push_back(File);
    if (Found != nullptr) FcFontSetDestroy(Found);
    FcObjectSetDestroy(Objects);
    FcPatternDestroy(Pattern);
    return Files;
  }

  FT_Library FLibrary = nullptr;
  FcConfig* FConfig = nullptr;
  // Every file opened, by path and face index, null for one that could not be: a file stays open
  // while the engine lives (there are no more of them than fonts installed), so that the faces
  // that come and go make sizes from it and never open it again.
  std::map<std::pair<std::string, int>, std::unique_ptr<TFontFile>> FFiles;
  size_t FFileOpens = 0;
  // The files of the families (and styles) used last, and the faces of the fonts used last.
  TRecentlyUsed<std::pair<std::string, TFontStyles>, std::vector<TFontFile*>> FFamilies;
  TRecentlyUsed<std::tuple<std::string, int32_t, TFontStyles>, std::unique_ptr<TFace>> FFaces;
  std::set<std::string> FWarned;  // families already reported missing
};

TFontEngine::TFontEngine(size_t Capacity) : FImpl(std::make_unique<TImpl>(Capacity)) {}
TFontEngine::~TFontEngine() = default;
TFace& TFontEngine::FaceOf(const TFont& Font) { return FImpl->FaceOf(Font); }
size_t TFontEngine::KeptFaces() const { return FImpl->KeptFaces(); }
bool TFontEngine::Keeps(const TFont& Font) const { return FImpl->Keeps(Font); }
size_t TFontEngine::FileOpens() const { return FImpl->FileOpens(); }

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
