// The command line both programs share: their own options, Qt's, and everything else refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Application.h"
#include "sensor/AccessOptions.h"

namespace {

#include "packaging/tavrin.xpm"

using testing::HasSubstr;
using vcl::TCommandLine;

// The reading program's command line, with the access options as its own.
class CommandLine : public testing::Test {
 protected:
  // Read passes only the arguments after the program name; Initialize::Run is the one that puts a
  // name in front, the way main receives them.
  TCommandLine Read(const std::vector<std::string_view>& Arguments) {
    return vcl::ReadCommandLine(Arguments, Program);
  }

  // Access is what the option callbacks fill in, and the tests inspect it after Read; since every
  // Read parses into this same object, the refusal loop resets it before each case.
  max186::TAccessOptions Access;
  // The lambdas capture this, so Program is only usable while the fixture lives; the second one
  // reports options that exclude each other, such as --simulate with --port-access.
  const vcl::TProgram Program{"lecture_tavrin", "Shows the angle.", max186::AccessOptionsHelp,
                              [this](std::string_view Argument, std::string& Error) {
                                return Access.Parse(Argument, Error);
                              },
                              [this] { return Access.Conflict(); },
                              // What --list-ports does, in place of the port list.
                              [this]() -> std::optional<int> {
                                // Returning nullopt lets the program go on; a number ends it
                                // before Qt starts with that status, which Initialize then returns
                                // (0 in the --list-ports test).
                                if (!Access.ListPorts) return std::nullopt;
                                // Written to stdout so that Initialize::Run's capture sees it.
                                std::fputs("the ports\n", stdout);
                                return 0;
                              }};
};

TEST_F(CommandLine, OwnOptionsAndQtsPassTheirWays) {
  const TCommandLine Line = Read({"--simulate=25", "-platform", "offscreen", "--style=Fusion",
                                  "--conversion-wait=12", "-reverse", "--screenshot=shot.png",
                                  "--display", ":1", "-qwindowgeometry", "150x126+0+0"});
  EXPECT_EQ(Line.Action, TCommandLine::Start);
  EXPECT_EQ(Line.Screenshot, "shot.png");
  // Indices count from 0 in the list given to Read: -platform at 1 takes its value at 2,
  // --style=Fusion at 3 is one argument, -reverse is at 5, --display and :1 are at 7 and 8,
  // -qwindowgeometry and its geometry at 9 and 10; 0, 4 and 6 are the program's own.
  EXPECT_EQ(Line.QtArguments, std::vector<size_t>({1, 2, 3, 5, 7, 8, 9, 10}));
  EXPECT_EQ(Access.Method, max186::TAccessMethod::Simulation);
  EXPECT_EQ(Access.SimulatedPosition, 25.0);
  EXPECT_EQ(Access.ConversionWait, 12u);
}

TEST_F(CommandLine, HelpAndVersionEndTheProgram) {
  EXPECT_EQ(Read({"--help"}).Action, TCommandLine::ShowHelp);
  // A bare --simulate is accepted, and --version still decides the action.
  EXPECT_EQ(Read({"--simulate", "--version"}).Action, TCommandLine::ShowVersion);
  EXPECT_EQ(Read({"--version", "--help"}).Action, TCommandLine::ShowVersion) << "the first one";
  // A refused argument outranks --help even when --help comes first.
  EXPECT_EQ(Read({"--help", "--bogus"}).Action, TCommandLine::Refuse) << "a bad argument wins";

  const std::string Help = vcl::HelpText(Program);
  for (const char* Option : {"Usage: lecture_tavrin", "Shows the angle.", "--simulate[=POSITION]",
                             "--port-access=METHOD", "--conversion-wait=MICROSECONDS",
                             "--screenshot=FILE", "--help", "--version", "-platform"}) {
    EXPECT_THAT(Help, HasSubstr(Option));
  }
}

TEST_F(CommandLine, RefusesWhatItDoesNotKnowInOneLineNamingIt) {
  struct TCase {
    std::vector<std::string_view> Arguments;
    std::string Error;
  };
  const std::vector<TCase> Cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--simulate", "-x"}, "unknown option '-x'"},
      {{"--Help"}, "unknown option '--Help'"},
      {{"file.txt"}, "unexpected argument 'file.txt'"},
      {{"--screenshot"}, "bad value '' for --screenshot: expected a file name"},
      {{"--screenshot="}, "bad value '' for --screenshot: expected a file name"},
      {{"--simulate=abc"}, "bad value 'abc' for --simulate"},
      {{"--port-access=parport"},
       "bad value 'parport' for --port-access: expected ppdev, direct or spidev"},
      {{"--conversion-wait=1e3"}, "bad value '1e3' for --conversion-wait"},
      {{"--simulate", "--port-access=direct"}, "--simulate and --port-access exclude each other"},
      {{"--port=/dev/parport1", "--port-access=spidev"}, "--port names a parallel port"},
      {{"-platform"}, "Qt's option '-platform' needs a value"},
  };
  for (const TCase& Case : Cases) {
    // Without this reset, the --simulate of an earlier case would stay set and could turn a later
    // case into a conflict instead of the error it expects.
    Access = {};
    const TCommandLine Line = Read(Case.Arguments);
    EXPECT_EQ(Line.Action, TCommandLine::Refuse) << Case.Error;
    // Only the start of the message is compared, so the refusal may carry more text after it.
    EXPECT_EQ(Line.Error.substr(0, Case.Error.size()), Case.Error);
    EXPECT_EQ(Line.Error.find('\n'), std::string::npos);
  }
}

// Initialize reports and ends before Qt starts: no display is needed for these.
class Initialize : public CommandLine {
 protected:
  // Arguments is taken by value because argv points into its strings, which must stay alive as
  // long as Application does.
  int Run(std::vector<std::string> Arguments, std::string& Out, std::string& Err) {
    Arguments.insert(Arguments.begin(), "lecture_tavrin");
    std::vector<char*> Argv;
    for (std::string& Argument : Arguments) Argv.push_back(Argument.data());
    Argv.push_back(nullptr);
    // Counted after the name is inserted and before the nullptr is added, so Argc excludes the
    // terminator.
    int Argc = static_cast<int>(Arguments.size());
    vcl::TApplication Application(Argc, Argv.data(), Program);
    // Capture begins after the application is built, so only what Initialize prints is compared.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::optional<int> Status = Application.Initialize();
    Out = testing::internal::GetCapturedStdout();
    Err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Status.has_value());
    // Each of these tests expects the program to end before Qt starts; -1 matches no expected
    // status if it does not.
    return Status.value_or(-1);
  }
};

TEST_F(Initialize, BadArgumentExitsWithStatus2) {
  std::string Out, Err;
  // A refusal exits with 2 and goes to stderr only, prefixed with the program's name.
  EXPECT_EQ(Run({"--simulate", "--frobnicate"}, Out, Err), 2);
  EXPECT_EQ(Out, "");
  EXPECT_EQ(Err, "lecture_tavrin: unknown option '--frobnicate' (see --help)\n");
  // A negative wait is refused as a bad value.
  EXPECT_EQ(Run({"--conversion-wait=-1"}, Out, Err), 2);
  EXPECT_THAT(Err, HasSubstr("'-1' for --conversion-wait"));
}

TEST_F(Initialize, VersionAndHelpExitWithStatus0) {
  std::string Out, Err;
  EXPECT_EQ(Run({"--version"}, Out, Err), 0);
  EXPECT_EQ(Out, "lecture_tavrin 1.0.0.0\n");
  EXPECT_EQ(Run({"--help"}, Out, Err), 0);
  EXPECT_EQ(Out, vcl::HelpText(Program));
  EXPECT_EQ(Err, "");
}

// --list-ports lists and ends the program before Qt starts, whatever else is asked.
TEST_F(Initialize, AnOptionThatOnlyReportsEndsTheProgramBeforeQtStarts) {
  std::string Out, Err;
  // --list-ports ends the program with status 0 even alongside --simulate.
  EXPECT_EQ(Run({"--simulate", "--list-ports"}, Out, Err), 0);
  EXPECT_EQ(Out, "the ports\n");
  EXPECT_EQ(Err, "");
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
      // Only fully transparent pixels are left out of the colour count; partly transparent ones
      // count as colours.
      if (qAlpha(Pixel) == 0) {
        Transparent = true;
      } else {
        Colours.insert(Pixel);
      }
    }
  }
  // The limit of 16 applies to the opaque colours alone.
  EXPECT_LE(Colours.size(), 16u);
  EXPECT_TRUE(Transparent) << "drawn on a transparent background";
}

}  // namespace
