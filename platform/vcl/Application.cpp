#include "platform/vcl/Application.h"

#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"

namespace vcl {

namespace {

// The programs' 32 x 32, 16-colour icon (packaging/make-icon.py draws it).
#include "packaging/tavrin.xpm"

// Qt's own options, which pass through, written with one dash or two (QGuiApplication, QApplication
// and the X11 platform plugin).
constexpr std::string_view QtOptionsWithValue[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "style",
    "stylesheet",
    "display",
    "name",
    "visual",
};
constexpr std::string_view QtFlags[] = {"reverse", "testability", "widgetcount", "nograb",
                                        "dograb"};
constexpr std::string_view QtOptionsWithJoinedValue[] = {"style=", "stylesheet=", "qmljsdebugger="};

constexpr int ScreenshotDelay = 2000;  // ms of running before the picture is taken

template <size_t N>
bool Listed(const std::string_view (&List)[N], std::string_view Name) {
  return std::find(std::begin(List), std::end(List), Name) != std::end(List);
}

bool QtOptionWithJoinedValue(std::string_view Name) {
  return std::any_of(std::begin(QtOptionsWithJoinedValue), std::end(QtOptionsWithJoinedValue),
                     [Name](std::string_view Prefix) { return Name.starts_with(Prefix); });
}

// Argument without its one or two leading dashes; empty when it has none.
std::string_view OptionName(std::string_view Argument) {
  if (!Argument.starts_with('-')) return {};
  Argument.remove_prefix(Argument.starts_with("--") ? 2 : 1);
  return Argument;
}

std::string Quoted(std::string_view Text) { return "'" + std::string(Text) + "'"; }

}  // namespace

TCommandLine ReadCommandLine(const std::vector<std::string_view>& Arguments,
                             const TProgram& Program) {
  TCommandLine Line;
  const auto Refuse = [&Line](std::string Error) {
    Line.Action = TCommandLine::Refuse;
    Line.Error = std::move(Error);
    Line.QtArguments.clear();
    return Line;
  };
  const auto Show = [&Line](TCommandLine::TAction Action) {
    if (Line.Action == TCommandLine::Start) Line.Action = Action;
  };

  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string_view Argument = Arguments[I];
    if (Argument == "--help") {
      Show(TCommandLine::ShowHelp);
    } else if (Argument == "--version") {
      Show(TCommandLine::ShowVersion);
    } else if (Argument == "--screenshot" || Argument.starts_with("--screenshot=")) {
      const size_t Equals = Argument.find('=');
      Line.Screenshot = Equals == std::string_view::npos ? "" : Argument.substr(Equals + 1);
      if (Line.Screenshot.empty()) {
        return Refuse("bad value " + Quoted(Line.Screenshot) +
                      " for --screenshot: expected a file name");
      }
    } else if (std::string Error; Program.ParseOption && Program.ParseOption(Argument, Error)) {
      if (!Error.empty()) return Refuse(Error);
    } else if (const std::string_view Name = OptionName(Argument);
               Listed(QtOptionsWithValue, Name)) {
      if (I + 1 == Arguments.size())
        return Refuse("Qt's option " + Quoted(Argument) + " needs a value");
      Line.QtArguments.insert(Line.QtArguments.end(), {I, I + 1});
      ++I;
    } else if (Listed(QtFlags, Name) || QtOptionWithJoinedValue(Name)) {
      Line.QtArguments.push_back(I);
    } else if (Argument.starts_with('-')) {
      return Refuse("unknown option " + Quoted(Argument));
    } else {
      return Refuse("unexpected argument " + Quoted(Argument));
    }
  }
  if (Program.CheckOptions) {
    if (std::string Error = Program.CheckOptions(); !Error.empty()) return Refuse(std::move(Error));
  }
  return Line;
}

std::string HelpText(const TProgram& Program) {
  std::string Text = "Usage: " + std::string(Program.Name) + " [OPTION]...\n" +
                     std::string(Program.Purpose) + "\n\nOptions:\n" +
                     std::string(Program.OptionsHelp);
  Text +=
      "  --screenshot=FILE          run for two seconds, save a picture of the window in\n"
      "                             FILE (PNG) and quit\n"
      "  --help                     show this help and quit\n"
      "  --version                  show the version and quit\n"
      "\nQt's own options (-platform, -display, -style, ...) are passed on to Qt.\n";
  return Text;
}

TApplication::TApplication(int& Argc, char** Argv, TProgram Program)
    : FArgc(Argc), FArgv(Argv), FProgram(std::move(Program)) {}

TApplication::~TApplication() = default;

std::optional<int> TApplication::Initialize() {
  const std::vector<std::string_view> Arguments(FArgv + 1, FArgv + FArgc);
  const TCommandLine Line = ReadCommandLine(Arguments, FProgram);
  switch (Line.Action) {
    case TCommandLine::Refuse:
      std::fprintf(stderr, "%.*s: %s (see --help)\n", static_cast<int>(FProgram.Name.size()),
                   FProgram.Name.data(), Line.Error.c_str());
      return 2;
    case TCommandLine::ShowHelp:
      std::fputs(HelpText(FProgram).c_str(), stdout);
      return 0;
    case TCommandLine::ShowVersion:
      std::printf("%.*s %.*s\n", static_cast<int>(FProgram.Name.size()), FProgram.Name.data(),
                  static_cast<int>(Version.size()), Version.data());
      return 0;
    case TCommandLine::Start:
      break;
  }
  if (FProgram.BeforeStart) {
    if (const std::optional<int> Status = FProgram.BeforeStart()) return Status;
  }
  FScreenshot = Line.Screenshot;

  // Qt sees the program's name and its own options only.
  int Kept = 1;
  for (const size_t Index : Line.QtArguments) FArgv[Kept++] = FArgv[Index + 1];
  FArgv[Kept] = nullptr;
  FArgc = Kept;
  FQt = std::make_unique<QApplication>(FArgc, FArgv);

  QApplication::setWindowIcon(QIcon(QPixmap(tavrin_xpm)));
  ReadFormatSettings();
  UseDesktopColors(QApplication::palette());
  return std::nullopt;
}

void TApplication::AddForm(QWidget* Form) { FForms.emplace_back(Form); }

int TApplication::Run() {
  if (FForms.empty()) return 0;
  FForms.front()->show();
  if (FScreenshot.empty()) return QApplication::exec();

  int Status = 0;
  QTimer::singleShot(ScreenshotDelay, FQt.get(), [this, &Status] {
    Status = SaveScreenshot();
    QApplication::exit(Status);
  });
  const int LoopStatus = QApplication::exec();
  return Status != 0 ? Status : LoopStatus;
}

int TApplication::SaveScreenshot() {
  if (FForms.front()->grab().save(QString::fromStdString(FScreenshot), "PNG")) return 0;
  std::fprintf(stderr, "%.*s: cannot save the screenshot as %s\n",
               static_cast<int>(FProgram.Name.size()), FProgram.Name.data(), FScreenshot.c_str());
  return 1;
}

void ShowErrorLater(const std::string& Message) {
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [Message] { MessageDlg(Message, mtError, Buttons({mbOK}), 0); });
}

}  // namespace vcl
