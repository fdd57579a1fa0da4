#!/bin/sh
# Runs the tests of a build as a loaded machine would: pinned to one core that five busy loops
# share with them, RUNS times in a row (a failure stops).
#   scripts/starved-test.sh [PRESET [RUNS [CTEST ARGUMENTS...]]]    e.g. sanitize 5 -R Window
set -eu
preset="${1:-default}"
runs="${2:-5}"
[ $# -gt 2 ] && shift 2 || set --
pids=""
trap 'kill $pids 2>/dev/null || true' EXIT INT TERM
for k in 1 2 3 4 5; do
  taskset -c 0 sh -c 'while :; do :; done' &
  pids="$pids $!"
done
for run in $(seq "$runs"); do
  echo "== run $run of $runs ($preset, starved)"
  taskset -c 0 ctest --preset "$preset" --timeout 600 "$@"
done
