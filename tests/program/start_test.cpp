// The window programs as a user starts them: the command line before any window system, the
// window system missing, and the screenshot in every way it can go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/CommandLine.h"
#include "tests/ProgramRun.h"

namespace {

#include "packaging/tavrin.xpm"

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

using program_testing::Contents;
using program_testing::TRun;

// The child's environment is rebuilt from this process's own, so each program runs with the test's
// variables, and only those naming a window system can be withheld.
class Programs : public program_testing::TPrograms {
 protected:
  // Runs Program with Arguments (bytes as given), its output in files. Display: false takes away
  // every way to a window system.
  TRun Run(const char* Program, const std::vector<std::string>& Arguments, bool Display = true) {
    std::vector<std::string> Environment;
    // environ ends with a null pointer, which stops the walk; each entry is copied into a string
    // before the child is started.
    for (char** Variable = environ; *Variable != nullptr; ++Variable) {
      const std::string_view Entry(*Variable);
      // These three are how Qt finds a window system: an X server, a Wayland compositor, or a
      // platform plugin named outright.
      const bool WindowSystem = Entry.starts_with("DISPLAY=") ||
                                Entry.starts_with("WAYLAND_DISPLAY=") ||
                                Entry.starts_with("QT_QPA_PLATFORM=");
      // With Display true every entry is kept; with it false only these three are dropped, so
      // nothing else about the child's surroundings changes.
      if (!WindowSystem || Display) Environment.emplace_back(Entry);
    }
    // The offscreen plugin lets windows be created and drawn into, and screenshots taken, without
    // any real screen.
    if (Display) Environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    return TPrograms::Run(Program, Arguments, &Environment);
  }
};

// One line naming the program.
MATCHER_P(OneLineOf, Program, "") {
  // find returns the first newline, so this holds only when the one newline is the last byte:
  // "lecture_tavrin: x\n" matches, "lecture_tavrin: a\nb\n" does not (first newline at 17, size
  // 20). An empty string fails on the prefix.
  return arg.starts_with(std::string(Program) + ": ") && arg.find('\n') == arg.size() - 1;
}

TEST_F(Programs, HelpVersionAndPortListNeedNoWindowSystem) {
  for (const char* Program : {LECTURE_TAVRIN, DEMO_TAVRIN}) {
    // The name after the last slash; a path without one gives npos, which plus one wraps to 0 and
    // keeps the whole string.
    const std::string Name = std::string(Program).substr(std::string(Program).rfind('/') + 1);
    // Display false: help must be printed before any window system is looked for, so it works over
    // a bare terminal.
    const TRun Help = Run(Program, {"-h"}, false);
    EXPECT_EQ(Help.Status, 0);
    EXPECT_THAT(Help.Out, StartsWith("Usage: " + Name + " [OPTION]...\n"));
    for (const char* Option : {"--simulate[=POSITION]", "--screenshot=FILE", "-platform NAME",
                               "--version", "Exit status:"}) {
      EXPECT_THAT(Help.Out, HasSubstr(Option)) << Name;
    }
    EXPECT_EQ(Help.Err, "");
    // The long form must print the same bytes as the short one.
    EXPECT_EQ(Run(Program, {"--help"}, false).Out, Help.Out);

    const TRun Version = Run(Program, {"-v"}, false);
    EXPECT_EQ(Version.Status, 0);
    EXPECT_EQ(Version.Out, Name + " " + std::string(cli::Version) + "\n");
    // --list-ports only reports, before any window system too.
    const TRun Ports = Run(Program, {"--simulate", "--list-ports"}, false);
    EXPECT_EQ(Ports.Status, 0);
    EXPECT_EQ(Ports.Err, "");
  }
}

TEST_F(Programs, EndInOneLineWithStatus2WithoutAWindowSystem) {
  // With no window system, --simulate alone must end with status 2 and one line naming the
  // program.
  const TRun NoDisplay = Run(LECTURE_TAVRIN, {"--simulate"}, false);
  EXPECT_EQ(NoDisplay.Status, 2);
  EXPECT_THAT(NoDisplay.Err, OneLineOf("lecture_tavrin"));
  EXPECT_THAT(NoDisplay.Err, HasSubstr("no window system"));

  // Here a window system is offered, but -platform names a plugin that does not exist; the
  // one-line error must name it.
  const TRun Unknown = Run(DEMO_TAVRIN, {"-platform", "nosuchplugin"});
  EXPECT_EQ(Unknown.Status, 2);
  EXPECT_THAT(Unknown.Err, OneLineOf("demo_tavrin"));
  EXPECT_THAT(Unknown.Err, HasSubstr("nosuchplugin"));
}

TEST_F(Programs, RefuseABadCommandLineWithStatus2) {
  // The whole message is fixed: the option without its dashes, a pointer to --help, and nothing on
  // standard output.
  const TRun Bad = Run(LECTURE_TAVRIN, {"--simulate", "--frobnicate"}, false);
  EXPECT_EQ(Bad.Status, 2);
  EXPECT_EQ(Bad.Err, "lecture_tavrin: unknown option 'frobnicate' (see --help)\n");
  EXPECT_EQ(Bad.Out, "");
}

TEST_F(Programs, RefuseTheModelTheirMenuDisablesWithStatus2) {
  for (const char* Program : {LECTURE_TAVRIN, DEMO_TAVRIN}) {
    const std::string Name = std::string(Program).substr(std::string(Program).rfind('/') + 1);
    // Run without a window system, yet the message asked for is the model's refusal, not the
    // missing display's, so the model is refused before any window system is sought.
    const TRun Refused = Run(Program, {"--simulate", "--model=360"}, false);
    EXPECT_EQ(Refused.Status, 2);
    EXPECT_THAT(Refused.Err, OneLineOf(Name));
    EXPECT_THAT(Refused.Err, HasSubstr("cannot be chosen in these windows"));
  }
}

TEST_F(Programs, RefuseAScreenshotFileTheyCannotWriteBeforeShowingTheWindow) {
  struct TCase {
    std::string File;
    std::string Error;
  };
  const std::vector<TCase> Cases = {
      {Folder + "shot.xyz", "bad value '" + Folder + "shot.xyz' for --screenshot"},
      {Folder + "shot.", "expected a file name ending in ."},
      {Folder + "no-folder/shot.png",
       "cannot write the screenshot to " + Folder + "no-folder/shot.png: No such file"},
      {Folder, "cannot write the screenshot to " + Folder + ": Is a directory"},
  };
  // A display is offered here, so each of these refusals shows the file is checked before the
  // window appears: an unknown suffix, an empty one, a missing folder, a directory.
  for (const TCase& Case : Cases) {
    const TRun Refused = Run(LECTURE_TAVRIN, {"--simulate", "--screenshot=" + Case.File});
    EXPECT_EQ(Refused.Status, 2) << Case.File;
    EXPECT_THAT(Refused.Err, OneLineOf("lecture_tavrin"));
    EXPECT_THAT(Refused.Err, HasSubstr(Case.Error));
  }
}

TEST_F(Programs, ReportAScreenshotThatCannotBeWrittenWithStatus1) {
  // /dev/full opens for writing but every write fails with ENOSPC, so the early check passes and
  // the failure only comes when the picture is written, hence status 1 rather than 2.
  const TRun Full = Run(LECTURE_TAVRIN, {"--simulate", "--screenshot=/dev/full"});
  EXPECT_EQ(Full.Status, 1);
  // The offscreen window system may have said something before.
  EXPECT_THAT(Full.Err,
              EndsWith("lecture_tavrin: cannot write the screenshot to /dev/full: No space left "
                       "on device\n"));
}

// The windows speak French, and so do the messages they show (here a bus that is not there); the
// reader without windows keeps the English of its command line.
TEST_F(Programs, SpeakFrenchInTheirWindowsAndTheReaderEnglish) {
  // A path under the test's folder that no file takes, so opening the bus fails.
  const std::string Missing = Folder + "spidev0.0";
  const std::vector<std::string> Bus = {"--port-access=spidev", "--device=" + Missing};
  // The window run also writes a screenshot, which lets it end by itself with status 0 while the
  // bus error is shown.
  std::vector<std::string> Window = Bus;
  Window.push_back("--screenshot=" + Folder + "shot.png");
  const TRun Shown = Run(LECTURE_TAVRIN, Window);
  EXPECT_EQ(Shown.Status, 0);
  EXPECT_THAT(Shown.Err, HasSubstr("lecture_tavrin: Impossible de lire le convertisseur sur le bus "
                                   "SPI " + Missing + " : aucun fichier ou dossier de ce nom. "
                                   "Activez le bus SPI (sur un Raspberry Pi"));

  std::vector<std::string> Reader = Bus;
  Reader.push_back("--count=1");
  // The reader, asked for one reading it cannot get, ends with status 1 and English advice.
  const TRun Read = Run(TAVRIN_READ, Reader);
  EXPECT_EQ(Read.Status, 1);
  EXPECT_THAT(Read.Err, HasSubstr("tavrin_read: Cannot read the converter on the SPI bus at " +
                                  Missing + ": No such file or directory. Turn the SPI bus on"));
}

// Each program's advice for a port the kernel does not list names its own way to choose another.
// No machine has a port at $FFF0, with or without ports elsewhere.
TEST_F(Programs, AdviseChoosingAnotherPortTheirOwnWay) {
  const TRun Shown = Run(LECTURE_TAVRIN, {"--port=$FFF0", "--screenshot=" + Folder + "shot.png"});
  EXPECT_EQ(Shown.Status, 0);
  EXPECT_THAT(Shown.Err, HasSubstr("voyez les ports trouvés avec --list-ports, choisissez un autre "
                                   "port dans le menu Fichier, ou"));
  const TRun Read = Run(TAVRIN_READ, {"--port=$FFF0", "--count=1"});
  EXPECT_EQ(Read.Status, 1);
  EXPECT_THAT(Read.Err, HasSubstr("see the ports found with --list-ports, choose another port "
                                  "with --port, or"));
  // The reader's advice must not send the user to the windows' File menu.
  EXPECT_THAT(Read.Err, Not(HasSubstr("Fichier")));
}

// The windows' client areas, which the picture shows under the menu bar.
const QSize ReadingWindow(142, 80);
const QSize DemonstrationWindow(146, 189);

TEST_F(Programs, WriteTheScreenshotInTheFormatOfItsSuffixUnderTheNameGiven) {
  struct TCase {
    const char* Program;
    std::string File;  // bytes: a Latin-1 name is no UTF-8
    std::string Magic;
    QSize Window;
  };
  const std::vector<TCase> Cases = {
      {LECTURE_TAVRIN, "lecture.png", "\x89PNG", ReadingWindow},
      {DEMO_TAVRIN, "d\xe9mo.JPG", "\xff\xd8\xff", DemonstrationWindow},
      {LECTURE_TAVRIN, "\xe9t\xe9.bmp", "BM", ReadingWindow},
  };
  for (const TCase& Case : Cases) {
    // Each program shows a simulated position, so the screenshot has a reading in it.
    const TRun Saved = Run(Case.Program, {"--simulate=50", "--screenshot=" + Folder + Case.File});
    EXPECT_EQ(Saved.Status, 0) << Saved.Err;
    const std::string Picture = Contents(Folder + Case.File);
    // Each suffix must give its format's signature: PNG's eight-byte header, JPEG's start-of-image
    // marker, BMP's "BM"; the upper-case .JPG shows the suffix's case does not matter.
    EXPECT_THAT(Picture, StartsWith(Case.Magic)) << Case.File;
    const QImage Image = QImage::fromData(
        reinterpret_cast<const uchar*>(Picture.data()), static_cast<int>(Picture.size()));
    EXPECT_EQ(Image.width(), Case.Window.width()) << Case.File;
    // The width is the client area's, but the height must exceed it, because the picture includes
    // the menu bar above.
    EXPECT_GT(Image.height(), Case.Window.height()) << Case.File;
  }
}

TEST(Icon, Is32By32In16ColoursOrFewer) {
  const QImage Icon(tavrin_xpm);
  ASSERT_FALSE(Icon.isNull());
  EXPECT_EQ(Icon.size(), QSize(32, 32));
  std::set<QRgb> Colours;
  bool Transparent = false;
  for (int Y = 0; Y < Icon.height(); ++Y) {
    for (int X = 0; X < Icon.width(); ++X) {
      const QRgb Pixel = Icon.pixel(X, Y);
      // A fully transparent pixel is background: it sets the flag and is not counted among the
      // colours.
      if (qAlpha(Pixel) == 0) {
        Transparent = true;
      } else {
        Colours.insert(Pixel);
      }
    }
  }
  // At most 16 opaque colours, whatever their alpha.
  EXPECT_LE(Colours.size(), 16u);
  EXPECT_TRUE(Transparent) << "drawn on a transparent background";
}

}  // namespace
