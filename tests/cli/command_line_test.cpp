// The command line: option tables read in order, values as bytes, help and version, errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/CommandLine.h"

namespace {

using cli::TCommandLine;
using testing::ElementsAre;
using testing::HasSubstr;

// Every occurrence its table function is given, as "name" or "name=value".
struct TRecord {
  // Filled in argument order by Record, one entry per accepted occurrence.
  std::vector<std::string> Taken;
};

// Indexed by Record's template argument, so one function template serves all three table rows.
constexpr std::string_view Names[] = {"flag", "file", "level"};

// Returns an empty string to accept an occurrence and a message to refuse it; a missing value
// (nullopt) is recorded as the bare name, and an empty value as "name=".
template <size_t I>
std::string Record(TRecord& Target, std::optional<std::string_view> Value) {
  // Comparing the optional with "bad" is false when there is no value, so only an explicit value
  // of "bad" is refused.
  if (Value == "bad") return "bad value 'bad' for --" + std::string(Names[I]);
  Target.Taken.push_back(std::string(Names[I]) + (Value ? "=" + std::string(*Value) : ""));
  return {};
}

// The three rows cover each kind of value: none (flag, which also has the short form -f), Required
// (file) and Optional (level).
constexpr cli::TOption<TRecord> RecordTable[] = {
    {{.Name = "flag", .Short = 'f', .Help = "a flag"}, Record<0>},
    {{.Name = "file",
      .ValueName = "FILE",
      .Value = cli::TValue::Required,
      .Help = "a value that the option always has, with a help text long enough to be wrapped "
              "over more than one line of the help"},
     Record<1>},
    {{.Name = "level", .ValueName = "N", .Value = cli::TValue::Optional, .Help = "a value or not"},
     Record<2>},
};

class CommandLine : public testing::Test {
 protected:
  // Clears Recorded first so each call's record holds only that call's occurrences; the group
  // binding the table to Recorded is built anew each time.
  TCommandLine Read(const std::vector<std::string_view>& Arguments) {
    Recorded = {};
    const cli::TGroup Groups[] = {cli::TGroup("Recorded", RecordTable, Recorded)};
    return cli::Read(Groups, Arguments);
  }

  TRecord Recorded;
};

// Traced in order: "--file" takes the next argument "a b" even with its space, the optional
// "--level" takes no following argument, "--file=" gives an empty value, a single dash works for
// long names ("-level="), and only the first '=' splits, so "-file=c=d" gives c=d.
TEST_F(CommandLine, GivesEachOccurrenceToItsTableInOrder) {
  const TCommandLine Line = Read({"--level=3", "-f", "--file", "a b", "--level", "--file=",
                                  "-level=", "--flag", "-file=c=d"});
  EXPECT_EQ(Line.Action, TCommandLine::Start);
  EXPECT_THAT(Recorded.Taken, ElementsAre("level=3", "flag", "file=a b", "level", "file=",
                                          "level=", "flag", "file=c=d"));
  // The value of the option before is taken as it stands, even when it looks like an option.
  EXPECT_EQ(Read({"--file", "--level", "--level"}).Action, TCommandLine::Start);
  EXPECT_THAT(Recorded.Taken, ElementsAre("file=--level", "level"));
}

// Values are compared byte for byte, so no conversion or validation of encoding happens on the
// way.
TEST_F(CommandLine, TakesValuesAsTheBytesGiven) {
  // A file name in Latin-1 on a UTF-8 system, and bytes that are no text at all.
  const std::string Latin1 = "\xe9t\xe9.png";
  const std::string Raw = "\xff\xfe\x80";
  EXPECT_EQ(Read({"--file=" + Latin1, "--file", Raw}).Action, TCommandLine::Start);
  EXPECT_THAT(Recorded.Taken, ElementsAre("file=" + Latin1, "file=" + Raw));
}

// Of help and version the first one given decides, but any refused argument anywhere turns the
// action into Refuse.
TEST_F(CommandLine, HelpAndVersionEndTheProgramUnlessSomethingIsWrong) {
  EXPECT_EQ(Read({"--help"}).Action, TCommandLine::ShowHelp);
  EXPECT_EQ(Read({"-h"}).Action, TCommandLine::ShowHelp);
  EXPECT_EQ(Read({"--flag", "-v"}).Action, TCommandLine::ShowVersion);
  EXPECT_EQ(Read({"--version", "--help"}).Action, TCommandLine::ShowVersion) << "the first one";
  EXPECT_EQ(Read({"--help", "--bogus"}).Action, TCommandLine::Refuse) << "a bad argument wins";
  EXPECT_EQ(Read({"--file=bad", "--help"}).Action, TCommandLine::Refuse) << "so does a bad value";
}

TEST_F(CommandLine, RefusesWhatItDoesNotKnowInOneLineNamingIt) {
  struct TCase {
    std::vector<std::string_view> Arguments;
    std::string Error;
  };
  // Errors name the option without its dashes, names are case sensitive ("--Help"), and after "--"
  // every argument is positional, which this table refuses.
  const std::vector<TCase> Cases = {
      {{"--bogus"}, "unknown option 'bogus'"},
      {{"--flag", "-x"}, "unknown option 'x'"},
      {{"--Help"}, "unknown option 'Help'"},
      {{"file.txt"}, "unexpected argument 'file.txt'"},
      {{"--", "--flag"}, "unexpected argument '--flag'"},
      {{"--", "--level"}, "unexpected argument '--level'"},
      {{"--file"}, "missing value after '--file'"},
      {{"--flag=1"}, "unexpected value after '--flag'"},
      {{"--level=bad"}, "bad value 'bad' for --level"},
  };
  for (const TCase& Case : Cases) {
    const TCommandLine Line = Read(Case.Arguments);
    EXPECT_EQ(Line.Action, TCommandLine::Refuse) << Case.Error;
    // Compared for equality, so the message is exactly this one line; Record's own message is
    // passed on unchanged.
    EXPECT_EQ(Line.Error, Case.Error);
  }
}

// Both groups share one table, so every name appears twice; the refusal comes even with no
// arguments at all.
TEST(CommandLineTables, AnOptionNamedTwiceIsAMistakeOfTheProgram) {
  TRecord Recorded;
  const cli::TGroup Groups[] = {cli::TGroup("One", RecordTable, Recorded),
                                cli::TGroup("Two", RecordTable, Recorded)};
  EXPECT_EQ(cli::Read(Groups, {}).Action, TCommandLine::Refuse);
}

// Options sit two spaces in, help text starts at column 30 and wraps under it; the Help group with
// -h and -v and the exit status text from the program are added after the given groups.
TEST(HelpText, ShowsEveryOptionOnceWithinTheLineWidth) {
  TRecord Recorded;
  const cli::TGroup Groups[] = {cli::TGroup("Recorded", RecordTable, Recorded),
                                cli::TGroup("Single dash", RecordTable, Recorded, nullptr, "-")};
  const cli::TProgram Program{"tavrin_test", "Tests the help.", "  0  always\n"};
  // {Groups, 1} passes just the first group, so the single-dash group is left out of this text.
  const std::string Help = cli::HelpText(Program, {Groups, 1});
  EXPECT_EQ(Help,
            "Usage: tavrin_test [OPTION]...\n"
            "Tests the help.\n"
            "\n"
            "Recorded:\n"
            "  -f, --flag                  a flag\n"
            "  --file=FILE                 a value that the option always has, with a help\n"
            "                              text long enough to be wrapped over more than one\n"
            "                              line of the help\n"
            "  --level[=N]                 a value or not\n"
            "\n"
            "Help:\n"
            "  -h, --help                  show this help and quit\n"
            "  -v, --version               show the version and quit\n"
            "\n"
            "Exit status:\n"
            "  0  always\n");
  // With the "-" prefix a required value follows after a space rather than '='.
  EXPECT_THAT(cli::HelpText(Program, {Groups + 1, 1}), HasSubstr("\n  -file FILE   "));

  std::istringstream Lines(cli::HelpText(Program, {Groups, 1}));
  // Checks every line of the wrapped text, not only the long help entry.
  for (std::string Line; std::getline(Lines, Line);) EXPECT_LE(Line.size(), 79u) << Line;
}

}  // namespace
