#!/bin/sh
# Starts a program on the simulated sensor; without a display it runs on Qt's offscreen platform,
# saves a screenshot and prints where it is.
#   scripts/run-demo.sh build/default/demo_tavrin
set -eu
program="$1"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" --simulate
fi
shot="$(pwd)/build/$(basename "$program").png"
QT_QPA_PLATFORM=offscreen "$program" --simulate --screenshot="$shot"
echo "No display: the window was drawn off-screen and saved as $shot"
