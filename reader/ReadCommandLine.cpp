/*
 * Turns tavrin_read's arguments into a TCommandLine, one argument at a time. Each argument is
 * offered to the access, publishing and reading options in that order, and the first that knows it
 * keeps it. A bad value, or an argument none of them knows, ends the parse with Refuse and a
 * one-line error. The checks that span several options run only after every argument has been
 * taken. HelpText builds the usage text from the same three groups' help texts.
 */
#include "reader/ReadCommandLine.h"

#include "sensor/OptionText.h"
#include "sensor/SensorModels.h"

namespace reader {

namespace {

// 86400000 ms, the largest --interval accepted, as its error text names it.
constexpr int64_t LongestInterval = 24 * 3600 * 1000;  // ms: a reading a day

// No escaping: an argument that holds a quote is shown as it stands.
std::string Quoted(std::string_view Text) { return "'" + std::string(Text) + "'"; }

}  // namespace

const std::string_view ReadOptionsHelp =
    "  --model=TRAVEL             the KRW 40 model by its travel in degrees: 90, 180, 270,\n"
    "                             345 or 360 (default 345)\n"
    "  --interval=MS              milliseconds from one reading to the next (default 100)\n"
    "  --count=N                  stop after N readings (default: go on until interrupted)\n"
    "  --format=FORMAT            text (for people), csv (with a header line) or jsonl (one\n"
    "                             JSON object a line); default text\n"
    "  --output=FILE              append the readings to FILE (default: standard output)\n";

// Returns true whenever the argument names one of these options, even with a bad value, so the
// caller tells "not mine" from "mine but wrong" by Error. A missing value is read as empty and
// fails like any bad one.
bool TReadOptions::Parse(std::string_view Argument, std::string& Error) {
  if (const options::TMatch Model = options::Match(Argument, "--model"); Model.Matches) {
    const std::string_view Value = Model.Value.value_or("");
    const std::optional<int32_t> Degrees = options::Number<int32_t>(Value);
    const std::optional<max186::TSensorModel> Chosen =
        Degrees ? max186::ModelWithTravel(*Degrees) : std::nullopt;
    if (Chosen) {
      Travel = Chosen->TravelTenths;
    } else {
      Error = options::BadValue(Value, "--model", "90, 180, 270, 345 or 360");
    }
    return true;
  }
  if (const options::TMatch Every = options::Match(Argument, "--interval"); Every.Matches) {
    const std::string_view Value = Every.Value.value_or("");
    const std::optional<int64_t> Milliseconds = options::Number<int64_t>(Value);
    // Inclusive range: 1 and 86400000 pass, while 0 and 86400001 are refused and leave Interval at
    // its last good value.
    if (!Milliseconds || *Milliseconds < 1 || *Milliseconds > LongestInterval) {
      Error = options::BadValue(Value, "--interval", "milliseconds from 1 to 86400000");
    } else {
      Interval = std::chrono::milliseconds(*Milliseconds);
    }
    return true;
  }
  if (const options::TMatch Number = options::Match(Argument, "--count"); Number.Matches) {
    const std::string_view Value = Number.Value.value_or("");
    // Count is stored before the check, but a refused value refuses the whole line, so what it
    // holds then is never used.
    Count = options::Number<uint64_t>(Value);
    if (!Count || *Count == 0) Error = options::BadValue(Value, "--count", "a number from 1 up");
    return true;
  }
  if (const options::TMatch Name = options::Match(Argument, "--format"); Name.Matches) {
    const std::string_view Value = Name.Value.value_or("");
    if (const std::optional<readings::TFormat> Named = readings::FormatNamed(Value)) {
      Format = *Named;
    } else {
      Error = options::BadValue(Value, "--format", "text, csv or jsonl");
    }
    return true;
  }
  if (const options::TMatch File = options::Match(Argument, "--output"); File.Matches) {
    Output = File.Value.value_or("");
    // An empty name would mean standard output, so --output= is refused rather than read that way.
    if (Output.empty()) Error = options::BadValue("", "--output", "a file name");
    return true;
  }
  return false;
}

TCommandLine ReadCommandLine(const std::vector<std::string_view>& Arguments) {
  TCommandLine Line;
  const auto Refuse = [&Line](std::string Error) {
    Line.Action = TCommandLine::Refuse;
    Line.Error = std::move(Error);
    return Line;
  };
  for (const std::string_view Argument : Arguments) {
    std::string Error;
    // Only the first of --help and --version sets the action, so "--version --help" shows the
    // version. The arguments after it are still checked, and a bad one refuses the line.
    if (Argument == "--help" || Argument == "--version") {
      if (Line.Action == TCommandLine::Start)
        Line.Action = Argument == "--help" ? TCommandLine::ShowHelp : TCommandLine::ShowVersion;
    } else if (!Line.Access.Parse(Argument, Error) && !Line.Publish.Parse(Argument, Error) &&
               !Line.Read.Parse(Argument, Error)) {
      // An argument with a leading '-' is an unknown option and anything else is an unexpected
      // argument: foo gives "unexpected argument 'foo'".
      return Refuse((Argument.starts_with('-') ? "unknown option " : "unexpected argument ") +
                    Quoted(Argument));
    }
    if (!Error.empty()) return Refuse(Error);
  }
  // Conflicts are looked for only here, once every option has had its say.
  if (std::string Conflict = Line.Access.Conflict(); !Conflict.empty())
    return Refuse(std::move(Conflict));
  if (std::string Conflict = Line.Publish.Conflict(); !Conflict.empty())
    return Refuse(std::move(Conflict));
  return Line;
}

std::string HelpText() {
  return "Usage: tavrin_read [OPTION]...\n"
         "Reads a Tavrin rotary sensor through a MAX186 converter on the parallel port and\n"
         "writes one record a reading: time, travel, S1, S2, angle and status.\n\nOptions:\n" +
         std::string(max186::AccessOptionsHelp) + std::string(ReadOptionsHelp) +
         std::string(readings::PublishOptionsHelp) +
         "  --help                     show this help and quit\n"
         "  --version                  show the version and quit\n"
         "\nExit status: 0 when done, 1 when the port cannot be used at start or the broker\n"
         "has not taken every reading 10 s after the last one, 2 for a bad command line.\n";
}

}  // namespace reader
