#pragma once
// The programs' command line: the option tables of their units (cli/Options.h), -h/--help and
// -v/--version, read with Qt's command-line parser before any window system is needed. Values are
// taken as the bytes given, whatever their encoding: a file name is used as it was typed.
//
//   const cli::TGroup Groups[] = {max186::AccessOptionGroup(Access), ...};
//   if (const std::optional<int> Status = cli::Parse(Program, Groups, argc, argv)) return *Status;
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/Options.h"

namespace cli {

// File and product version of the programs.
extern const std::string_view Version;

// What --help says about a program besides its options.
struct TProgram {
  std::string_view Name;        // "lecture_tavrin"
  std::string_view Purpose;     // a sentence or two, wrapped when shown
  std::string_view ExitStatus;  // the lines under "Exit status:", as they are shown
};

// What a command line asks for.
struct TCommandLine {
  enum TAction : uint8_t { Start, ShowHelp, ShowVersion, Refuse };
  TAction Action = Start;
  std::string Error;  // Refuse: one line naming the argument
};

// Reads Arguments (the program's name left out) with the options of Groups and --help and
// --version, giving each value to its table's function in command-line order. An error wins over
// --help and --version, and the first of these two over the other.
TCommandLine Read(std::span<const TGroup> Groups, const std::vector<std::string_view>& Arguments);

// The text --help prints; the programs' manual pages are made from it.
std::string HelpText(const TProgram& Program, std::span<const TGroup> Groups);

// Reads the command line Argv and does what ends the program at once. Returns the exit status
// then: 0 after the help or the version on standard output, 2 after a one-line error on standard
// error; nothing when the program goes on.
std::optional<int> Parse(const TProgram& Program, std::span<const TGroup> Groups, int Argc,
                         const char* const* Argv);

}  // namespace cli
