#!/bin/sh
# Starts a program on the simulated sensor; without a display it runs on Qt's offscreen platform,
# saves a screenshot and prints where it is.
#   scripts/run-demo.sh build/default/demo_tavrin
# Each program is built in its folder's build directory (build/default/demo/demo_tavrin), where it is
# looked for when the path given does not exist; until the demonstration program is built, the
# reading program stands in for it.
set -eu
program="$1"
build="$(dirname "$program")"
name="$(basename "$program")"
if [ ! -x "$program" ]; then
  found="$(find "$build" -maxdepth 2 -type f -perm -u+x -name "$name" | head -n 1)"
  if [ -z "$found" ]; then
    found="$(find "$build" -maxdepth 2 -type f -perm -u+x -name lecture_tavrin | head -n 1)"
    [ -n "$found" ] && echo "$name is not built yet: starting lecture_tavrin instead"
  fi
  if [ -z "$found" ]; then
    echo "$program: not built" >&2
    exit 1
  fi
  program="$found"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" --simulate
fi
shot="$(pwd)/build/$(basename "$program").png"
QT_QPA_PLATFORM=offscreen "$program" --simulate --screenshot="$shot"
echo "No display: the window was drawn off-screen and saved as $shot"
