#!/bin/sh
# The running programs on the simulated sensor against a minimal Qt window (bench/anchor), under
# one Xvfb: the demonstration's CPU use with the wiper sweeping and its peak memory beside the
# window's with a label changed every 100 ms, and each program's time from its start to a mapped
# window (the median of several starts, the programs taking turns). Goals: CPU and peak memory
# within 1.1 x the window's, time to a mapped window within 1.15 x.
#
#   bench/demo_cpu.sh [BUILD_DIR] [SECONDS] [STARTS]     defaults: build/default, 30, 7
set -eu

build="${1:-build/default}"
seconds="${2:-30}"
starts="${3:-7}"
settle=2  # seconds of start-up left out of the steady figures

if [ "${DEMO_CPU_INSIDE_XVFB:-}" != 1 ]; then
  for program in demo_tavrin lecture_tavrin bench/minimal_window bench/minimal_menu_window; do
    [ -x "$build/$program" ] || { echo "$build/$program not found: build it first" >&2; exit 1; }
  done
  command -v xwininfo >/dev/null || { echo "xwininfo not found (x11-utils)" >&2; exit 1; }
  DEMO_CPU_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$build" "$seconds" \
    "$starts"
fi

demo="$build/demo_tavrin --simulate"
reading="$build/lecture_tavrin --simulate"
anchor="$build/bench/minimal_window"
menus="$build/bench/minimal_menu_window"

# User plus system time of process $1, in clock ticks; its peak resident memory, in KiB.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
now() { date +%s.%N; }
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT
stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=; }

# "cpu_seconds wall_seconds peak_kib" of the command $1 running for $seconds after $settle.
steady() {
  $1 >/dev/null 2>&1 &
  pid=$!
  sleep "$settle"
  t0=$(cpu_ticks "$pid"); w0=$(now)
  sleep "$seconds"
  t1=$(cpu_ticks "$pid"); w1=$(now)
  peak=$(peak_kib "$pid")
  stop
  awk -v t0="$t0" -v t1="$t1" -v w0="$w0" -v w1="$w1" -v hz="$(getconf CLK_TCK)" -v p="$peak" \
    'BEGIN { printf "%.3f %.3f %d\n", (t1 - t0) / hz, w1 - w0, p }'
}

# Seconds from starting the command $1 to its window "Tavrin" being mapped (viewable). A start
# that ends before its window shows (Qt aborts when its display connection fails, which a loaded
# Xvfb sometimes refuses) is said and tried again, up to three times.
to_mapped() {
  for attempt in 1 2 3; do
    w0=$(now)
    $1 >/dev/null 2>&1 &
    pid=$!
    while ! xwininfo -name Tavrin 2>/dev/null | grep -q IsViewable; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.002
    done
    w1=$(now)
    if kill -0 "$pid" 2>/dev/null; then
      stop
      awk -v w0="$w0" -v w1="$w1" 'BEGIN { printf "%.4f\n", w1 - w0 }'
      return 0
    fi
    wait "$pid" && status=0 || status=$?
    pid=
    echo "$1 ended before its window showed (exit status $status)" >&2
  done
  return 1
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

set -- $(steady "$demo") $(steady "$anchor") $(steady "$menus")
# Times to a mapped window, the programs taking turns.
times=$(mktemp)
i=0
while [ "$i" -lt "$starts" ]; do
  echo "demo $(to_mapped "$demo")" >>"$times"
  echo "reading $(to_mapped "$reading")" >>"$times"
  echo "anchor $(to_mapped "$anchor")" >>"$times"
  echo "menus $(to_mapped "$menus")" >>"$times"
  i=$((i + 1))
done
mapped() { awk -v k="$1" '$1 == k { print $2 }' "$times" | median; }
md=$(mapped demo); mr=$(mapped reading); ma=$(mapped anchor); mm=$(mapped menus)
rm -f "$times"

awk -v dc="$1" -v dw="$2" -v dp="$3" -v ac="$4" -v aw="$5" -v ap="$6" -v md="$md" -v mr="$mr" \
    -v ma="$ma" -v mp="$9" -v mm="$mm" -v s="$seconds" -v n="$starts" 'BEGIN {
  dcpu = 100 * dc / dw; acpu = 100 * ac / aw
  printf "%-52s %12s %12s %8s\n", "under Xvfb, against a minimal Qt window", \
    "project", "anchor", "ratio"
  printf "%-52s %10.3f %% %10.3f %% %6.2f x  (goal 1.1)\n", \
    "demo_tavrin --simulate, CPU of one core (" s " s)", dcpu, acpu, dcpu / acpu
  printf "%-52s %8.1f MiB %8.1f MiB %6.2f x  (goal 1.1)\n", \
    "demo_tavrin --simulate, peak memory", dp / 1024, ap / 1024, dp / ap
  printf "%-52s %9.1f ms %9.1f ms %6.2f x  (goal 1.15)\n", \
    "demo_tavrin, time to a mapped window (median of " n ")", 1000 * md, 1000 * ma, md / ma
  printf "%-52s %9.1f ms %9.1f ms %6.2f x  (goal 1.15)\n", \
    "lecture_tavrin, time to a mapped window", 1000 * mr, 1000 * ma, mr / ma
  printf "%-52s %8.1f MiB %8.1f MiB %6.2f x\n", \
    "the window with the menu bar alone, peak memory", mp / 1024, ap / 1024, mp / ap
  printf "%-52s %9.1f ms %9.1f ms %6.2f x\n", \
    "the window with the menu bar alone, time to mapped", 1000 * mm, 1000 * ma, mm / ma
}'
