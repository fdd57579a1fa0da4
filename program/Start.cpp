#include "program/Start.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTranslator>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "outputs/MqttPublisher.h"
#include "outputs/OutputOptions.h"
#include "outputs/RecordFile.h"
#include "platform/cli/CommandLine.h"
#include "platform/vcl/Dialogs.h"
#include "program/ChartFeed.h"
#include "sensor/PortAccess.h"
#include "sensor/PortListing.h"
#include "sensor/Station.h"
#include "sensor/SystemCalls.h"
#include "startup/AccessOptions.h"
#include "startup/Translation.h"

namespace program {

namespace {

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
  const std::string Name(Info.Name);
  // The windows read the default station; its messages speak the catalogue's language.
  max186::TStation& Station = max186::DefaultStation();
  Station.Problems().SetTranslator(startup::Translate);
  // A problem of an output: the broker's come and go on standard error only; the log file's also
  // in a message box, as the station's are.
  const outputs::TReport ToStandardError = [&Name](const std::string& Message) {
    std::fprintf(stderr, "%s: %s\n", Name.c_str(), Message.c_str());
  };
  startup::TAccessOptions Access;
  outputs::TLogOptions Log;
  outputs::TPublishOptions Publish;
  vcl::TWindowOptions Window;
  TChartOptions Chart;
  const cli::TGroup Groups[] = {
      startup::AccessOptionGroup(Access), outputs::LogOptionGroup(Log),
      outputs::PublishOptionGroup(Publish), vcl::WindowOptionGroup(Window),
      ChartOptionGroup(Chart), vcl::QtOptionGroup(Window)};
  const cli::TProgram Program{Info.Name, Info.Purpose, vcl::WindowExitStatus};
  if (const std::optional<int> Status = cli::Parse(Program, Groups, Argc, Argv)) return *Status;

  // The sensor is reached before Qt starts: --list-ports and a trace that cannot be made end the
  // program without a display.
  if (Access.ListPorts) {
    std::fputs(max186::PortListing(max186::RealSystemCalls()).c_str(), stdout);
    return 0;
  }
  Access.ChoosePort = QT_TRANSLATE_NOOP("tavrin", "choose another port in the Fichier menu");
  const startup::TAccessStart Started = startup::UseAccessOptions(Station, Access);
  if (!Started.Error.empty()) {
    ToStandardError(Started.Error);
    return 2;
  }
  // Made before the application, so that they outlive the forms that feed them.
  std::unique_ptr<outputs::TRecordFile> LogFile;
  std::optional<outputs::TMqttPublisher> Publisher;

  // A log that cannot be opened refuses the start before any window system, as the trace does.
  if (!Log.File.empty()) {
    std::string Error;
    LogFile = outputs::TRecordFile::Open(
        Log.File, outputs::TFormat::Csv,
        [&Station](const std::string& Message) { Station.Problems().Report(Message); }, Error, {}, {},
        startup::Translate);
    if (!LogFile) {
      ToStandardError(Error);
      return 2;
    }
  }

  vcl::TApplication Application(Info.Name, std::move(Window));
  if (const std::optional<int> Status = Application.Initialize()) return *Status;
  const TQuitOnSignals QuitOnSignals(EndSignals);
  Station.Problems().SetHook(vcl::ShowErrorLater);

  // The windows speak French, and so do the messages they show from here on; what refused the
  // start above is the command line's, in English.
  QTranslator French;
  if (French.load(QStringLiteral(":/translations/tavrin_fr.qm"))) {
    QCoreApplication::installTranslator(&French);
  }

  // Started once its refusal of the login can be shown in a box, in the windows' language.
  if (Publish.Target) {
    outputs::TMqttOptions Mqtt = Publish.Mqtt(Info.Name);
    Mqtt.Translator = startup::Translate;
    Publisher.emplace(std::move(Mqtt), ToStandardError,
                      [&Station](const std::string& Refusal) { Station.Problems().Report(Refusal); });
  }

  max186::TReadings& Readings = CreateForms(Application, {Started.Port, Chart.Span});
  if (LogFile) Readings.Connect(*LogFile);
  if (Publisher) Readings.Connect(*Publisher);
  const int Status = Application.Run();
  // No box shows a message any more: the last words go to standard error only.
  Station.Problems().SetHook({});
  if (LogFile) {
    if (const std::string Lost = LogFile->Finish(); !Lost.empty()) ToStandardError(Lost);
  }
  if (Started.Trace) Started.Trace->Close();
  if (Publisher) {
    if (const std::string Lost = Publisher->Finish(FinalDelivery); !Lost.empty())
      ToStandardError(Lost);
    // Ended while the application can still show what it might say.
    Readings.Disconnect(*Publisher);
    Publisher.reset();
  }
  return Status;
}

}  // namespace program
