#include "program/Start.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTranslator>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "outputs/OutputOptions.h"
#include "outputs/RecordFile.h"
#include "platform/vcl/Dialogs.h"
#include "program/ChartFeed.h"
#include "sensor/Station.h"
#include "startup/Start.h"
#include "startup/Translation.h"

namespace program {

namespace {

// The advice of a box when the program was started from the applications menu.
constexpr const char* SimulatedEntry = QT_TRANSLATE_NOOP(
    "tavrin",
    "From the applications menu, the action \"Capteur simul\u00e9\" of this program's entry "
    "starts it with the simulated sensor.");

// How long a closing window gives the broker to take its last readings.
constexpr std::chrono::seconds FinalDelivery(2);

// SIGINT and SIGTERM: blocked in every thread before any starts, then read by the message loop,
// which they end as closing the window does, so that what follows it (the broker's last readings,
// the count of those lost) is done for them too.
sigset_t BlockEndSignals() {
  sigset_t Signals;
  sigemptyset(&Signals);
  sigaddset(&Signals, SIGINT);
  sigaddset(&Signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
  return Signals;
}

class TQuitOnSignals {
 public:
  explicit TQuitOnSignals(const sigset_t& Signals)
      : FFd(signalfd(-1, &Signals, SFD_NONBLOCK | SFD_CLOEXEC)),
        FNotifier(FFd, QSocketNotifier::Read) {
    QObject::connect(&FNotifier, &QSocketNotifier::activated, [this] {
      signalfd_siginfo Signal;
      [[maybe_unused]] const ssize_t Read = read(FFd, &Signal, sizeof Signal);
      QCoreApplication::exit(0);
    });
  }
  ~TQuitOnSignals() {
    FNotifier.setEnabled(false);
    close(FFd);
  }

 private:
  int FFd;
  QSocketNotifier FNotifier;
};

}  // namespace

int Run(
    int Argc, const char* const* Argv, const TProgramInfo& Info,
    const std::function<max186::TReadings&(vcl::TApplication&, const TFormChoices&)>& CreateForms) {
  const sigset_t EndSignals = BlockEndSignals();
  // The windows read the default station; its messages speak the catalogue's language.
  max186::TStation& Station = max186::DefaultStation();
  startup::TSensorOptions Sensor;
  outputs::TLogOptions Log;
  vcl::TWindowOptions Window;
  TChartOptions Chart;
  const cli::TGroup Groups[] = {
      startup::AccessOptionGroup(Sensor.Access),
      startup::ModelOptionGroup(Sensor.Model, startup::TModelChoice::InWindows),
      outputs::LogOptionGroup(Log),
      outputs::PublishOptionGroup(Sensor.Publish),
      vcl::WindowOptionGroup(Window),
      ChartOptionGroup(Chart),
      vcl::QtOptionGroup(Window)};
  const cli::TProgram Program{Info.Name, Info.Purpose, vcl::WindowExitStatus};

  std::optional<vcl::TApplication> Application;
  std::optional<TQuitOnSignals> QuitOnSignals;
  QTranslator French;
  startup::TProgramSteps Steps;
  // A log that cannot be opened refuses the start before any window system, as the trace does. A
  // problem of the log file is shown in a message box too, as the station's are.
  Steps.OpenRecordFile = [&](std::string& Error) -> std::unique_ptr<outputs::TRecordFile> {
    if (Log.File.empty()) return nullptr;
    return outputs::TRecordFile::Open(
        Log.File, outputs::TFormat::Csv,
        [&Station](const std::string& Message) { Station.Problems().Report(Message); }, Error, {},
        {}, startup::Translate);
  };
  Steps.Begin = [&]() -> std::optional<int> {
    Application.emplace(Info.Name, std::move(Window));
    if (const std::optional<int> Status = Application->Initialize()) return Status;
    QuitOnSignals.emplace(EndSignals);
    // Started from the applications menu (no arguments), a box that advises --simulate also names
    // the entry's action that gives it.
    if (Argc > 1) {
      Station.Problems().SetHook(vcl::ShowErrorLater);
    } else {
      Station.Problems().SetHook([](const std::string& Message) {
        if (Message.find("--simulate") == std::string::npos) return vcl::ShowErrorLater(Message);
        vcl::ShowErrorLater(Message + "\n\n" + startup::Translate(SimulatedEntry));
      });
    }
    // The windows speak French, and so do the messages they show from here on; what refused the
    // start above is the command line's, in English.
    if (French.load(QStringLiteral(":/translations/tavrin_fr.qm"))) {
      QCoreApplication::installTranslator(&French);
    }
    return std::nullopt;
  };
  // The broker's refusal of the login is shown in a box, in the windows' language.
  Steps.Refused = [&Station](const std::string& Refusal) { Station.Problems().Report(Refusal); };
  Steps.Readings = [&](const TChosenPort& Port) -> max186::TReadings& {
    return CreateForms(*Application, {Port, Chart.Span, Sensor.Model.Model});
  };
  Steps.Cycles = [&] { return Application->Run(); };
  // No box shows a message any more: the last words go to standard error only.
  Steps.Ended = [&Station] { Station.Problems().SetHook({}); };
  return startup::Run({.Program = Program,
                       .Groups = Groups,
                       .Options = Sensor,
                       .Station = Station,
                       .ChoosePort =
                           QT_TRANSLATE_NOOP("tavrin", "choose another port in the Fichier menu"),
                       .Translator = startup::Translate,
                       .FinalDelivery = FinalDelivery},
                      Steps, Argc, Argv);
}

}  // namespace program
