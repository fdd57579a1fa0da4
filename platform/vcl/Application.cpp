#include "platform/vcl/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QIcon>
#include <QImageWriter>
#include <QPixmap>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Style.h"
#include "platform/vcl/SysUtils.h"

namespace vcl {

namespace {

// The programs' 32 x 32, 16-colour icon (packaging/make-icon.py draws it).
#include "packaging/tavrin.xpm"

constexpr int ScreenshotDelay = 2000;  // ms of running before the picture is taken

// The image format that the suffix of a file name names; PNG for a name without a suffix (such as
// /dev/stdout); empty for a suffix that names no format Qt writes.
QByteArray FormatOfName(std::string_view Name) {
  const size_t Slash = Name.rfind('/');
  const std::string_view Base = Slash == std::string_view::npos ? Name : Name.substr(Slash + 1);
  const size_t Dot = Base.rfind('.');
  if (Dot == std::string_view::npos) return "png";
  const QByteArray Suffix =
      QByteArray(Base.data() + Dot + 1, static_cast<qsizetype>(Base.size() - Dot - 1)).toLower();
  return QImageWriter::supportedImageFormats().contains(Suffix) ? Suffix : QByteArray();
}

std::string TakeScreenshot(TWindowOptions& Options, std::optional<std::string_view> Value) {
  const std::string_view Name = Value.value_or("");
  const QByteArray Format = FormatOfName(Name);
  if (Name.empty() || Format.isEmpty()) {
    return cli::BadValue(Name, "--screenshot",
                         "a file name ending in ." +
                             QImageWriter::supportedImageFormats().join(", .").toStdString());
  }
  Options.Screenshot = Name;
  Options.ScreenshotFormat = Format.toStdString();
  return {};
}

constexpr cli::TOption<TWindowOptions> WindowOptionTable[] = {
    // A picture of the window, for documentation and tests.
    {{.Name = "screenshot",
      .ValueName = "FILE",
      .Value = cli::TValue::Required,
      .Help = "run for two seconds, save a picture of the window in FILE, in the image format "
              "that its suffix names (.png, .jpg, .bmp, ...; PNG without a suffix), and quit"},
     TakeScreenshot},
};

// Qt's own options, which Qt reads from the arguments it is given.
constexpr cli::TOptionText QtOptionTable[] = {
    {.Name = "platform", .ValueName = "NAME", .Value = cli::TValue::Required,
     .Help = "the window system's plugin: xcb (X11), wayland, offscreen, vnc, ..."},
    {.Name = "platformpluginpath", .ValueName = "FOLDER", .Value = cli::TValue::Required,
     .Help = "a further folder of platform plugins"},
    {.Name = "platformtheme", .ValueName = "NAME", .Value = cli::TValue::Required,
     .Help = "the desktop theme plugin"},
    {.Name = "plugin", .ValueName = "NAME", .Value = cli::TValue::Required,
     .Help = "an input plugin to load as well"},
    {.Name = "display", .ValueName = "DISPLAY", .Value = cli::TValue::Required,
     .Help = "the X server to show the window on"},
    {.Name = "name", .ValueName = "NAME", .Value = cli::TValue::Required,
     .Help = "the program's name for the X server's resources"},
    {.Name = "visual", .ValueName = "ID", .Value = cli::TValue::Required,
     .Help = "the X visual of the window"},
    {.Name = "qwindowgeometry", .ValueName = "GEOMETRY", .Value = cli::TValue::Required,
     .Help = "the window's place, as +X+Y"},
    {.Name = "geometry", .ValueName = "GEOMETRY", .Value = cli::TValue::Required,
     .Help = "the same as -qwindowgeometry (X11)"},
    {.Name = "qwindowtitle", .ValueName = "TITLE", .Value = cli::TValue::Required,
     .Help = "the window's title"},
    {.Name = "title", .ValueName = "TITLE", .Value = cli::TValue::Required,
     .Help = "the same as -qwindowtitle (X11)"},
    {.Name = "qwindowicon", .ValueName = "FILE", .Value = cli::TValue::Required,
     .Help = "the window's icon"},
    {.Name = "icon", .ValueName = "FILE", .Value = cli::TValue::Required,
     .Help = "the same as -qwindowicon (X11)"},
    {.Name = "style", .ValueName = "STYLE", .Value = cli::TValue::Required,
     .Help = "the widget style: Fusion, Windows, ..."},
    {.Name = "stylesheet", .ValueName = "FILE", .Value = cli::TValue::Required,
     .Help = "a Qt style sheet for the window"},
    {.Name = "session", .ValueName = "ID", .Value = cli::TValue::Required,
     .Help = "the session to restore"},
    {.Name = "reverse", .Help = "lay the window out from right to left"},
    {.Name = "testability", .Help = "load Qt's testability plugin"},
    {.Name = "widgetcount", .Help = "count the widgets left when the program ends"},
    {.Name = "nograb", .Help = "never grab the mouse or the keyboard (X11)"},
    {.Name = "dograb", .Help = "grab them even under a debugger (X11)"},
};

// Keeps one of Qt's options as Qt reads it: "-name", then its value in an argument of its own.
std::string KeepForQt(TWindowOptions& Options, const cli::TOptionText& Option,
                      std::optional<std::string_view> Value) {
  Options.QtArguments.push_back("-" + std::string(Option.Name));
  if (Value) Options.QtArguments.emplace_back(*Value);
  return {};
}

// Qt ends the process when no window system starts (no display, an unknown -platform). While Qt
// starts, its messages are held back; when it gives up, the program says why in one line and
// ends with status 2, else the messages go on to where they would have gone.
struct TQtStart {
  std::string_view Program;
  QtMessageHandler Previous = nullptr;
  struct TMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
  };
  std::vector<TMessage> Held;
};
TQtStart* QtStarting = nullptr;  // set only while the Qt application is being made

void HoldQtMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type != QtFatalMsg) {
    QtStarting->Held.push_back({Type, Context.category, Text});
    return;
  }
  // The platform plugin's own words name the cause; Qt's closing message only says that it failed.
  QString Cause = Text.section('\n', 0, 0);
  for (const TQtStart::TMessage& Message : QtStarting->Held) {
    if (Message.Category.startsWith("qt.qpa") && Message.Type == QtWarningMsg) {
      Cause = Message.Text.trimmed();
      break;
    }
  }
  std::fprintf(stderr, "%.*s: no window system: %s (see -platform in --help)\n",
               static_cast<int>(QtStarting->Program.size()), QtStarting->Program.data(),
               Cause.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(2);
}

}  // namespace

cli::TGroup WindowOptionGroup(TWindowOptions& Options) {
  return cli::TGroup("Window", WindowOptionTable, Options);
}

cli::TGroup QtOptionGroup(TWindowOptions& Options) {
  return cli::TGroup("Qt's own options, passed on to Qt", QtOptionTable, Options, KeepForQt, "-");
}

const std::string_view WindowExitStatus =
    "  0  the window was closed (or the help or the version shown)\n"
    "  1  the screenshot could not be written\n"
    "  2  a bad option or value, a log, trace or screenshot file that cannot be opened, or no\n"
    "     window system\n";

TApplication::TApplication(std::string_view Name, TWindowOptions Options)
    : FName(Name), FOptions(std::move(Options)) {
  FQtArguments.push_back(FName);
  FQtArguments.insert(FQtArguments.end(), FOptions.QtArguments.begin(),
                      FOptions.QtArguments.end());
  for (std::string& Argument : FQtArguments) FQtArgv.push_back(Argument.data());
  FQtArgv.push_back(nullptr);
  FQtArgc = static_cast<int>(FQtArguments.size());
}

TApplication::~TApplication() {
  FForms.clear();
  if (FScreenshotFile >= 0) close(FScreenshotFile);
}

void TApplication::Complain(const std::string& Message) const {
  std::fprintf(stderr, "%s: %s\n", FName.c_str(), Message.c_str());
}

void TApplication::StartQt() {
  TQtStart Start{FName, nullptr, {}};
  QtStarting = &Start;
  Start.Previous = qInstallMessageHandler(HoldQtMessage);
  FQt = std::make_unique<QApplication>(FQtArgc, FQtArgv.data());
  QApplication::setStyle(new TApplicationStyle);
  qInstallMessageHandler(Start.Previous);
  QtStarting = nullptr;
  for (const TQtStart::TMessage& Message : Start.Held) {
    const QMessageLogContext Context(nullptr, 0, nullptr, Message.Category.constData());
    Start.Previous(Message.Type, Context, Message.Text);
  }
}

std::optional<int> TApplication::Initialize() {
  // The file is opened first, but emptied only when the picture is written: a program that cannot
  // start leaves an earlier picture as it was.
  if (!FOptions.Screenshot.empty()) {
    FScreenshotFile = open(FOptions.Screenshot.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (FScreenshotFile < 0) {
      Complain(ScreenshotFailure() + std::strerror(errno));
      return 2;
    }
  }
  StartQt();
  QApplication::setWindowIcon(QIcon(QPixmap(tavrin_xpm)));
  ReadFormatSettings();
  return std::nullopt;
}

void TApplication::AddForm(QWidget* Form) { FForms.emplace_back(Form); }

int TApplication::Run() {
  if (FForms.empty()) return 0;
  FForms.front()->show();
  if (FOptions.Screenshot.empty()) return QApplication::exec();

  int Status = 0;
  QTimer::singleShot(ScreenshotDelay, FQt.get(), [this, &Status] {
    Status = SaveScreenshot();
    QApplication::exit(Status);
  });
  const int LoopStatus = QApplication::exec();
  return Status != 0 ? Status : LoopStatus;
}

std::string TApplication::ScreenshotFailure() const {
  return "cannot write the screenshot to " + FOptions.Screenshot + ": ";
}

int TApplication::SaveScreenshot() {
  const std::string Failure = ScreenshotFailure();
  QByteArray Data;
  QBuffer Buffer(&Data);
  Buffer.open(QIODevice::WriteOnly);
  QImageWriter Writer(&Buffer, QByteArray::fromStdString(FOptions.ScreenshotFormat));
  if (!Writer.write(FForms.front()->grab().toImage())) {
    Complain(Failure + Writer.errorString().toStdString());
    return 1;
  }
  // Every byte written and the file closed without an error, or the reason.
  struct stat File {};
  if (fstat(FScreenshotFile, &File) != 0 ||
      (S_ISREG(File.st_mode) && ftruncate(FScreenshotFile, 0) != 0)) {
    Complain(Failure + std::strerror(errno));
    return 1;
  }
  const char* Next = Data.constData();
  for (qsizetype Left = Data.size(); Left > 0;) {
    const ssize_t Written = write(FScreenshotFile, Next, static_cast<size_t>(Left));
    if (Written < 0 && errno == EINTR) continue;
    if (Written <= 0) {
      Complain(Failure + std::strerror(Written < 0 ? errno : EIO));
      return 1;
    }
    Next += Written;
    Left -= Written;
  }
  const int Closed = close(FScreenshotFile);
  FScreenshotFile = -1;
  if (Closed != 0) {
    Complain(Failure + std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace vcl
