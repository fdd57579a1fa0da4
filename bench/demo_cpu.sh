#!/bin/sh
# CPU use of demo_tavrin on the simulated sensor, running under Xvfb with the wiper sweeping,
# measured from the process's own user and system time. The goal is under 1 % of one core. The first
# seconds, start-up with its font loading, are reported apart from the steady run.
#
#   bench/demo_cpu.sh [PROGRAM] [SECONDS]     defaults: build/default/demo_tavrin, 30
set -eu

program="${1:-build/default/demo_tavrin}"
seconds="${2:-30}"
settle=2  # seconds of start-up left out of the steady figure

if [ "${DEMO_CPU_INSIDE_XVFB:-}" != 1 ]; then
  [ -x "$program" ] || { echo "$program not found: build it first (make build)" >&2; exit 1; }
  DEMO_CPU_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$program" "$seconds"
fi

# User plus system time of process $1, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

"$program" --simulate >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

sleep "$settle"
start_ticks=$(cpu_ticks "$pid")
start_time=$(now)
sleep "$seconds"
end_ticks=$(cpu_ticks "$pid")
end_time=$(now)
kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT

hz=$(getconf CLK_TCK)
awk -v s0="$start_ticks" -v s1="$end_ticks" -v t0="$start_time" -v t1="$end_time" -v hz="$hz" \
    -v settle="$settle" -v name="$(basename "$program")" 'BEGIN {
  wall = t1 - t0
  printf "%s --simulate under Xvfb: start-up (first %d s) %.2f s of CPU\n", name, settle, s0 / hz
  printf "%s --simulate under Xvfb: %.2f s of CPU in %.1f s = %.2f %% of one core",
         name, (s1 - s0) / hz, wall, 100 * (s1 - s0) / hz / wall
  printf " (goal: under 1 %%)\n"
}'
