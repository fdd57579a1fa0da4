#include "platform/cli/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>
#include <cstdio>

namespace cli {

const std::string_view Version = TAVRIN_VERSION;

namespace {

constexpr size_t HelpColumn = 30;  // where the help of an option starts
constexpr size_t LineWidth = 79;

// --help and --version, a group that every program has.
struct TInformation {
  TCommandLine::TAction Shown = TCommandLine::Start;
};

std::string Show(TInformation& Information, TCommandLine::TAction Action) {
  if (Information.Shown == TCommandLine::Start) Information.Shown = Action;
  return {};
}

constexpr TOption<TInformation> InformationTable[] = {
    // The first of the two wins.
    {{.Name = "help", .Short = 'h', .Help = "show this help and quit"},
     [](TInformation& Information, std::optional<std::string_view>) {
       return Show(Information, TCommandLine::ShowHelp);
     }},
    {{.Name = "version", .Short = 'v', .Help = "show the version and quit"},
     [](TInformation& Information, std::optional<std::string_view>) {
       return Show(Information, TCommandLine::ShowVersion);
     }},
};

TGroup InformationGroup(TInformation& Information) {
  return TGroup("Help", InformationTable, Information);
}

// A value that no argument can hold (arguments end at their first NUL byte): the parser gets an
// optional value that was left out as this, since it knows no optional values of its own.
const QString LeftOut(1, QChar(0));

// Arguments are taken as Latin-1, which maps every byte to one character and back: values reach
// the tables as the bytes given, whatever the user's encoding.
QString FromBytes(std::string_view Bytes) {
  return QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}
std::string ToBytes(const QString& Text) { return Text.toLatin1().toStdString(); }

// Qt's error text as one of ours: "Unknown option 'x'." -> "unknown option 'x'".
std::string ErrorLine(const QString& QtText) {
  std::string Line = ToBytes(QtText);
  if (Line.ends_with('.')) Line.pop_back();
  if (!Line.empty() && Line.front() >= 'A' && Line.front() <= 'Z') Line.front() += 'a' - 'A';
  return Line;
}

// The option as --help writes it: "-h, --help", "--simulate[=POSITION]", "-platform NAME".
std::string Syntax(const TOptionText& Option, std::string_view Dashes) {
  std::string Text;
  if (Option.Short != 0) Text = std::string("-") + Option.Short + ", ";
  Text += std::string(Dashes) + std::string(Option.Name);
  const std::string Value(Option.ValueName);
  switch (Option.Value) {
    case TValue::None:
      break;
    case TValue::Required:
      Text += (Dashes == "-" ? " " : "=") + Value;
      break;
    case TValue::Optional:
      Text += "[=" + Value + "]";
      break;
  }
  return Text;
}

// Appends Paragraph, wrapped at word boundaries, continuing at column Column and indenting every
// further line to it.
void AppendWrapped(std::string& Text, std::string_view Paragraph, size_t Column) {
  size_t Used = Column;
  bool LineStart = true;
  while (!Paragraph.empty()) {
    const size_t End = Paragraph.find(' ');
    const std::string_view Word = Paragraph.substr(0, End);
    Paragraph.remove_prefix(End == std::string_view::npos ? Paragraph.size() : End + 1);
    if (Word.empty()) continue;
    if (!LineStart && Used + 1 + Word.size() > LineWidth) {
      Text += '\n' + std::string(Column, ' ');
      Used = Column;
      LineStart = true;
    }
    if (!LineStart) {
      Text += ' ';
      ++Used;
    }
    Text += Word;
    Used += Word.size();
    LineStart = false;
  }
  Text += '\n';
}

}  // namespace

TCommandLine Read(std::span<const TGroup> Groups, const std::vector<std::string_view>& Arguments) {
  const auto Refuse = [](std::string Error) {
    return TCommandLine{TCommandLine::Refuse, std::move(Error)};
  };
  TInformation Information;
  const TGroup Help = InformationGroup(Information);

  QCommandLineParser Parser;
  Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  std::vector<const TGroup::TEntry*> Entries;
  QHash<QString, size_t> EntryOfName;
  QStringList OptionalValueNames;
  QStringList RequiredValueNames;
  const auto Add = [&](const TGroup& Group) {
    for (const TGroup::TEntry& Entry : Group.Entries()) {
      QStringList Names{FromBytes(Entry.Text->Name)};
      if (Entry.Text->Short != 0) Names.append(QString(QChar(Entry.Text->Short)));
      QCommandLineOption Option(Names);
      if (Entry.Text->Value != TValue::None) Option.setValueName(FromBytes(Entry.Text->ValueName));
      if (Entry.Text->Value == TValue::Optional) OptionalValueNames.append(Names);
      if (Entry.Text->Value == TValue::Required) RequiredValueNames.append(Names);
      if (!Parser.addOption(Option)) return false;
      for (const QString& Name : Names) EntryOfName.insert(Name, Entries.size());
      Entries.push_back(&Entry);
    }
    return true;
  };
  for (const TGroup& Group : Groups) {
    if (!Add(Group)) return Refuse("two options of the same name");
  }
  if (!Add(Help)) return Refuse("two options of the same name");

  // An optional value left out is given as LeftOut, to arguments that stand as options: not to the
  // value of the option before ("--log --simulate"), nor to anything after "--".
  QStringList Line{QString()};
  bool ValueOfPrevious = false;
  bool AfterEnd = false;
  for (const std::string_view Argument : Arguments) {
    QString Text = FromBytes(Argument);
    const bool AsOption = !ValueOfPrevious && !AfterEnd && Text.startsWith('-');
    const QString Name = Text.startsWith("--") ? Text.mid(2) : Text.mid(1);
    AfterEnd = AfterEnd || (AsOption && Text == "--");
    ValueOfPrevious = AsOption && RequiredValueNames.contains(Name);
    if (AsOption && OptionalValueNames.contains(Name)) Text += '=' + LeftOut;
    Line.append(Text);
  }
  if (!Parser.parse(Line)) return Refuse(ErrorLine(Parser.errorText()));
  if (const QStringList Extra = Parser.positionalArguments(); !Extra.empty()) {
    return Refuse("unexpected argument '" + ToBytes(Extra.front()) + "'");
  }

  // Each occurrence in command-line order, with its own value: the parser keeps the values of one
  // option in order, whichever of its names was used.
  std::vector<qsizetype> Occurrences(Entries.size(), 0);
  for (const QString& Name : Parser.optionNames()) {
    const size_t Index = EntryOfName.value(Name);
    const TGroup::TEntry& Entry = *Entries[Index];
    std::optional<std::string> Given;
    if (Entry.Text->Value != TValue::None) {
      const QString Value = Parser.values(Name).at(Occurrences[Index]++);
      if (Value != LeftOut) Given = ToBytes(Value);
    }
    const std::optional<std::string_view> Value = Given ? std::optional<std::string_view>(*Given)
                                                        : std::nullopt;
    if (std::string Error = Entry.Take(Value); !Error.empty()) return Refuse(std::move(Error));
  }
  for (const TGroup& Group : Groups) {
    if (std::string Conflict = Group.Check(); !Conflict.empty()) return Refuse(std::move(Conflict));
  }
  return {Information.Shown, {}};
}

std::string HelpText(const TProgram& Program, std::span<const TGroup> Groups) {
  std::string Text = "Usage: " + std::string(Program.Name) + " [OPTION]...\n";
  AppendWrapped(Text, Program.Purpose, 0);
  const auto AppendGroup = [&Text](const TGroup& Group) {
    Text += '\n' + std::string(Group.Title()) + ":\n";
    for (const TGroup::TEntry& Entry : Group.Entries()) {
      const std::string Option = "  " + Syntax(*Entry.Text, Group.Dashes());
      Text += Option;
      if (Option.size() + 2 > HelpColumn) {
        Text += '\n' + std::string(HelpColumn, ' ');
      } else {
        Text += std::string(HelpColumn - Option.size(), ' ');
      }
      AppendWrapped(Text, Entry.Text->Help, HelpColumn);
    }
  };
  for (const TGroup& Group : Groups) AppendGroup(Group);
  TInformation Information;
  AppendGroup(InformationGroup(Information));
  if (!Program.ExitStatus.empty()) Text += "\nExit status:\n" + std::string(Program.ExitStatus);
  return Text;
}

std::optional<int> Parse(const TProgram& Program, std::span<const TGroup> Groups, int Argc,
                         const char* const* Argv) {
  const std::vector<std::string_view> Arguments(Argv + 1, Argv + Argc);
  const TCommandLine Line = Read(Groups, Arguments);
  const int NameLength = static_cast<int>(Program.Name.size());
  switch (Line.Action) {
    case TCommandLine::Refuse:
      std::fprintf(stderr, "%.*s: %s (see --help)\n", NameLength, Program.Name.data(),
                   Line.Error.c_str());
      return 2;
    case TCommandLine::ShowHelp:
      std::fputs(HelpText(Program, Groups).c_str(), stdout);
      return 0;
    case TCommandLine::ShowVersion:
      std::printf("%.*s %.*s\n", NameLength, Program.Name.data(),
                  static_cast<int>(Version.size()), Version.data());
      return 0;
    case TCommandLine::Start:
      break;
  }
  return std::nullopt;
}

}  // namespace cli
