/*
 * Turns tavrin_read's arguments into a TCommandLine. Each entry of ReadTable pairs an option's
 * description with a Take function that checks the value, stores it in TReadOptions, and returns
 * an empty string on success or cli::BadValue's message otherwise. OptionGroups binds the access,
 * model, publish and reading groups to members of one Line. ReadCommandLine fills those members
 * through the groups and then assigns the parse result into the line's cli::TCommandLine base.
 */
#include "command_line_reader/ReadCommandLine.h"

namespace tavrin_read {

namespace {

// 24 × 3600 × 1000 = 86,400,000 ms, the upper bound named in TakeInterval's message.
constexpr int64_t LongestInterval = 24 * 3600 * 1000;  // ms: a reading a day

std::string TakeInterval(TReadOptions& Options, std::optional<std::string_view> Value) {
  // A missing value is parsed as an empty string.
  const std::optional<int64_t> Milliseconds = cli::Number<int64_t>(Value.value_or(""));
  // Both bounds are inclusive: 0 and 86400001 are refused, while 1 and 86400000 are taken.
  if (!Milliseconds || *Milliseconds < 1 || *Milliseconds > LongestInterval)
    return cli::BadValue(Value.value_or(""), "--interval", "milliseconds from 1 to 86400000");
  Options.Interval = std::chrono::milliseconds(*Milliseconds);
  return {};
}

std::string TakeCount(TReadOptions& Options, std::optional<std::string_view> Value) {
  // Count is stored before the check, so after an error it holds no value or 0. Refusing 0 keeps
  // "no value" as the only way to mean "until interrupted".
  Options.Count = cli::Number<uint64_t>(Value.value_or(""));
  if (!Options.Count || *Options.Count == 0)
    return cli::BadValue(Value.value_or(""), "--count", "a number from 1 up");
  return {};
}

std::string TakeFormat(TReadOptions& Options, std::optional<std::string_view> Value) {
  const std::optional<outputs::TFormat> Named = outputs::FormatNamed(Value.value_or(""));
  if (!Named) return cli::BadValue(Value.value_or(""), "--format", "text, csv or jsonl");
  Options.Format = *Named;
  return {};
}

std::string TakeOutput(TReadOptions& Options, std::optional<std::string_view> Value) {
  // An explicit empty name is refused, because an empty Output already means standard output.
  Options.Output = Value.value_or("");
  return Options.Output.empty() ? cli::BadValue("", "--output", "a file name") : "";
}

// Every option requires a value. Its Take function receives the value, or no value, as cli hands
// it over.
constexpr cli::TOption<TReadOptions> ReadTable[] = {
    // The pace of the readings.
    {{.Name = "interval",
      .ValueName = "MS",
      .Value = cli::TValue::Required,
      .Help = "milliseconds from one reading to the next (default 100)"},
     TakeInterval},
    // How many readings, or all until interrupted.
    {{.Name = "count",
      .ValueName = "N",
      .Value = cli::TValue::Required,
      .Help = "stop after N readings (default: go on until interrupted)"},
     TakeCount},
    // How each record is written.
    {{.Name = "format",
      .ValueName = "FORMAT",
      .Value = cli::TValue::Required,
      .Help = "text (for people), csv (with a header line) or jsonl (one JSON object a line); "
              "default text"},
     TakeFormat},
    // Where the records go.
    {{.Name = "output",
      .ValueName = "FILE",
      .Value = cli::TValue::Required,
      .Help = "append the readings to FILE (default: standard output)"},
     TakeOutput},
};

}  // namespace

cli::TGroup ReadOptionGroup(TReadOptions& Options) {
  return cli::TGroup("Readings", ReadTable, Options);
}

const cli::TProgram Program{
    "tavrin_read",
    "Reads a Tavrin rotary sensor through a MAX186 converter on the parallel port or the SPI bus "
    "and writes one record a reading: time, travel, S1, S2, angle and status.",
    "  0    every reading was written, up to --count or to SIGINT or SIGTERM (or --help,\n"
    "       --version or --list-ports)\n"
    "  1    the port cannot be used at start; readings could not be written to the output or\n"
    "       the trace could not be written (standard error says how many, or why); or the\n"
    "       broker refused the login, or has not taken every reading 10 s after the last one\n"
    "  2    a bad option or value, or an output or trace file that cannot be opened\n"
    "  141  killed by SIGPIPE: standard output is a pipe whose reader has gone\n"};

std::vector<cli::TGroup> OptionGroups(TCommandLine& Line) {
  return {startup::AccessOptionGroup(Line.Access),
          startup::ModelOptionGroup(Line.Model, startup::TModelChoice::Every),
          ReadOptionGroup(Line.Read), outputs::PublishOptionGroup(Line.Publish)};
}

TCommandLine ReadCommandLine(const std::vector<std::string_view>& Arguments) {
  TCommandLine Line;
  // OptionGroups(Line) is built before cli::Read runs, and the Take functions write into Line's
  // members during the read. Only the base part is then overwritten, so TSensorOptions and Read
  // keep what the groups stored.
  static_cast<cli::TCommandLine&>(Line) = cli::Read(OptionGroups(Line), Arguments);
  return Line;
}

std::string HelpText() {
  // The groups need a line to bind to even when only their help text is wanted, so a default one
  // is made and thrown away.
  TCommandLine Line;
  return cli::HelpText(Program, OptionGroups(Line));
}

}  // namespace tavrin_read
