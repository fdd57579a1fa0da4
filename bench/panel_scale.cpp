// The panel under a lab's load: 10, 50 and 100 simulated stations publishing records at 10 Hz
// through one local mosquitto, as tavrin_read does. A feeder (this program again, in a process of
// its own) publishes the records with the time of their publication in them; the panel runs in
// this process on the offscreen platform. Reported: the panel's CPU time over the wall time (% of
// one core; the broker and the feeder are other processes), its peak resident memory, the p99
// time from a record's publication to its tile drawn, and the stations shown.
//
//   bench_panel_scale                         the benchmarks
//   bench_panel_scale --feed PORT STATIONS SECONDS   the feeder (started by the benchmarks)
#include <mosquitto.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchMain.h"
#include "outputs/Formats.h"
#include "panel/PanelWindow.h"
#include "tests/FreePort.h"

namespace {

using namespace std::chrono_literals;

constexpr auto Period = 100ms;   // 10 Hz per station
constexpr int RunSeconds = 10;   // of load, after the tiles are there

pid_t Spawn(const std::vector<std::string>& Arguments) {
  const pid_t Pid = fork();
  if (Pid == 0) {
    std::vector<char*> Argv;
    for (const std::string& Argument : Arguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    execv(Argv[0], Argv.data());
    _exit(127);
  }
  return Pid;
}

void End(pid_t Pid) {
  kill(Pid, SIGTERM);
  int Status = 0;
  waitpid(Pid, &Status, 0);
}

// Stations records every Period, each station's time shifted evenly across the period, as
// stations started at random moments would be; for Seconds.
int Feed(uint16_t Port, int Stations, int Seconds) {
  mosquitto_lib_init();
  mosquitto* Client = mosquitto_new(nullptr, true, nullptr);
  if (mosquitto_connect(Client, "127.0.0.1", Port, 30) != MOSQ_ERR_SUCCESS) return 1;
  mosquitto_loop_start(Client);
  const auto Start = std::chrono::steady_clock::now();
  const auto Step = std::chrono::duration_cast<std::chrono::nanoseconds>(Period) / Stations;
  for (int64_t Tick = 0;; ++Tick) {
    const auto Due = Start + Tick * Step;
    if (Due - Start > std::chrono::seconds(Seconds)) break;
    std::this_thread::sleep_until(Due);
    const int Station = static_cast<int>(Tick % Stations);
    const auto S2 = static_cast<uint16_t>(Tick * 7 % 4000);
    const max186::TReading Reading =
        max186::MakeReading(std::chrono::system_clock::now(), 3450, 4000, S2, false);
    std::string Record =
        outputs::Line(outputs::TFormat::JsonLines, Reading, "bench-" + std::to_string(Station));
    Record.pop_back();
    const std::string Topic = "lab/bench-" + std::to_string(Station) + "/angle";
    mosquitto_publish(Client, nullptr, Topic.c_str(), static_cast<int>(Record.size()),
                      Record.data(), 1, true);
  }
  mosquitto_disconnect(Client);
  mosquitto_loop_stop(Client, false);
  mosquitto_destroy(Client);
  return 0;
}

struct TBroker {
  uint16_t Port = test_ports::FreePort();
  std::string Directory;
  pid_t Pid = -1;

  TBroker() {
    char Template[] = "/tmp/tavrin-bench-broker-XXXXXX";
    Directory = mkdtemp(Template);
    std::ofstream(Directory + "/mosquitto.conf")
        << "listener " << Port << " 127.0.0.1\nallow_anonymous true\nlog_type error\n"
        << "user " << getpwuid(geteuid())->pw_name << "\n";
    Pid = Spawn({"/usr/sbin/mosquitto", "-c", Directory + "/mosquitto.conf"});
    for (int Try = 0; Try < 500; ++Try) {
      mosquitto* Probe = mosquitto_new(nullptr, true, nullptr);
      const bool Up = mosquitto_connect(Probe, "127.0.0.1", Port, 5) == MOSQ_ERR_SUCCESS;
      mosquitto_destroy(Probe);
      if (Up) break;
      std::this_thread::sleep_for(10ms);
    }
  }
  ~TBroker() {
    End(Pid);
    std::filesystem::remove_all(Directory);
  }
};

double CpuSeconds() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
         static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e6;
}

// The process's peak resident memory in MiB since the last reset.
double PeakMiB() {
  std::ifstream Status("/proc/self/status");
  for (std::string Line; std::getline(Status, Line);) {
    if (Line.starts_with("VmHWM:")) return std::stod(Line.substr(6)) / 1024;
  }
  return 0;
}

// The event loop until Done, looked at every 10 ms, or for Bound; it sleeps in between.
void RunEvents(const std::function<bool()>& Done, std::chrono::milliseconds Bound) {
  QEventLoop Loop;
  QTimer Check;
  QObject::connect(&Check, &QTimer::timeout, [&] {
    if (Done()) Loop.quit();
  });
  Check.start(10);
  QTimer::singleShot(Bound, &Loop, &QEventLoop::quit);
  Loop.exec();
}

void PanelScale(benchmark::State& State) {
  const int Stations = static_cast<int>(State.range(0));
  mosquitto_lib_init();
  TBroker Broker;
  for (auto _ : State) {
    panel::TPanelWindow Window;
    Window.resize(1400, 900);
    Window.show();
    std::vector<double> Latencies;
    bool Measuring = false;
    QObject::connect(&Window, &panel::TPanelWindow::tileDrawn,
                     [&](const QString&, qint64 RecordTime) {
                       if (Measuring)
                         Latencies.push_back(
                             static_cast<double>(QDateTime::currentMSecsSinceEpoch() - RecordTime));
                     });
    Window.Watch(*outputs::ParseMqttFilterUrl("mqtt://127.0.0.1:" + std::to_string(Broker.Port) +
                                              "/lab/+/angle"),
                 {}, "bench-panel");
    const pid_t Feeder = Spawn({"/proc/self/exe", "--feed", std::to_string(Broker.Port),
                                std::to_string(Stations), std::to_string(RunSeconds + 5)});
    // Every tile made, then the load measured.
    RunEvents([&] { return Window.Tiles().size() == static_cast<size_t>(Stations); }, 5s);
    // The peak from here on: the tiles made, the load running.
    std::ofstream("/proc/self/clear_refs") << "5";
    Measuring = true;
    const double CpuBefore = CpuSeconds();
    QElapsedTimer Wall;
    Wall.start();
    RunEvents([] { return false; }, std::chrono::seconds(RunSeconds));
    const double Cpu = CpuSeconds() - CpuBefore;
    const double Elapsed = static_cast<double>(Wall.elapsed()) / 1000;
    Measuring = false;
    End(Feeder);
    std::sort(Latencies.begin(), Latencies.end());
    const auto Percentile = [&](double P) {
      return Latencies.empty() ? 0.0
                               : Latencies[static_cast<size_t>(P * static_cast<double>(Latencies.size() - 1))];
    };
    State.SetIterationTime(Elapsed);
    State.counters["cpu_%_core"] = 100 * Cpu / Elapsed;
    State.counters["peak_MiB"] = PeakMiB();
    State.counters["p50_ms"] = Percentile(0.50);
    State.counters["p99_ms"] = Percentile(0.99);
    State.counters["draws_per_s"] = static_cast<double>(Latencies.size()) / Elapsed;
    State.counters["stations_shown"] = static_cast<double>(Window.Tiles().size());
    State.counters["unreadable"] = static_cast<double>(Window.Lab().Unreadable());
  }
}
BENCHMARK(PanelScale)->Arg(10)->Arg(50)->Arg(100)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--feed")
    return Feed(static_cast<uint16_t>(std::atoi(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]));
  return bench::RunBenchmarks(argc, argv);
}
