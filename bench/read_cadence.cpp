// tavrin_read at work: a run of `tavrin_read --simulate --format=csv` at 10 Hz for a minute, its
// records taken from a pipe as they come. Reported: the program's CPU use (its own user and system
// time over the run's length; goal under 0.2 % of one core) and how late each record arrives
// against its deadline, the first arrival plus n intervals (goal: within 2 ms on an idle machine;
// the 99th percentile and the worst). TAVRIN_CADENCE_SECONDS sets another length.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono;

constexpr milliseconds Interval(100);

int Seconds() {
  const char* Text = std::getenv("TAVRIN_CADENCE_SECONDS");
  return Text ? std::max(1, std::atoi(Text)) : 60;
}

// The n-th record's deadline after the first.
steady_clock::duration Due(size_t N) { return static_cast<int64_t>(N) * Interval; }

double Percentile(std::vector<double> Values, double Share) {
  std::sort(Values.begin(), Values.end());
  return Values[std::min(Values.size() - 1, static_cast<size_t>(Share * Values.size()))];
}

void ReadAt10Hz(benchmark::State& State) {
  const std::string Count = "--count=" + std::to_string(Seconds() * 1000 / Interval.count());
  for (auto _ : State) {
    int Out[2];
    if (pipe(Out) != 0) return State.SkipWithError("no pipe");
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Out[0]);
    const char* Argv[] = {TAVRIN_READ, "--simulate", "--format=csv", "--interval=100",
                          Count.c_str(), nullptr};
    pid_t Pid = -1;
    const steady_clock::time_point Started = steady_clock::now();
    if (posix_spawn(&Pid, TAVRIN_READ, &Actions, nullptr, const_cast<char**>(Argv), environ) != 0)
      return State.SkipWithError("cannot start " TAVRIN_READ);
    posix_spawn_file_actions_destroy(&Actions);
    close(Out[1]);

    // The arrival of each record (the header line is not one).
    std::vector<steady_clock::time_point> Arrivals;
    bool Header = true;
    char Buffer[4096];
    ssize_t Read = 0;
    while ((Read = read(Out[0], Buffer, sizeof Buffer)) > 0) {
      const steady_clock::time_point Now = steady_clock::now();
      for (ssize_t I = 0; I < Read; ++I) {
        if (Buffer[I] != '\n') continue;
        if (!std::exchange(Header, false)) Arrivals.push_back(Now);
      }
    }
    close(Out[0]);
    int Status = 0;
    rusage Usage{};
    wait4(Pid, &Status, 0, &Usage);
    const double Wall = duration<double>(steady_clock::now() - Started).count();
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0 || Arrivals.empty())
      return State.SkipWithError("tavrin_read failed");

    // Lateness against the earliest cadence the arrivals fit: the best arrival is on time.
    steady_clock::time_point Base = Arrivals[0];
    for (size_t I = 0; I < Arrivals.size(); ++I) Base = std::min(Base, Arrivals[I] - Due(I));
    std::vector<double> Late;
    for (size_t I = 0; I < Arrivals.size(); ++I)
      Late.push_back(duration<double, std::milli>(Arrivals[I] - (Base + Due(I))).count());

    const double Cpu = Usage.ru_utime.tv_sec + Usage.ru_utime.tv_usec / 1e6 +
                       Usage.ru_stime.tv_sec + Usage.ru_stime.tv_usec / 1e6;
    State.counters["records"] = static_cast<double>(Arrivals.size());
    State.counters["cpu_percent"] = 100 * Cpu / Wall;
    State.counters["late_p99_ms"] = Percentile(Late, 0.99);
    State.counters["late_max_ms"] = *std::max_element(Late.begin(), Late.end());
  }
}

BENCHMARK(ReadAt10Hz)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
