#!/bin/sh
# Generates the README's picture of the demonstration window: demo_tavrin on the simulated sensor,
# wiper held at mid-travel, drawn on a virtual X display (Xvfb) and saved by the program itself.
#
#   scripts/screenshot-readme.sh [PROGRAM] [FILE]
#   defaults: build/default/demo_tavrin, docs/demo_tavrin.png
set -eu

program="${1:-build/default/demo_tavrin}"
file="${2:-docs/demo_tavrin.png}"

[ -x "$program" ] || { echo "$program not found: build it first (make build)" >&2; exit 1; }
mkdir -p "$(dirname "$file")"
file="$(cd "$(dirname "$file")" && pwd)/$(basename "$file")"

# 50 % of the travel: the KRW 40-345 reads 172.5 degrees.
xvfb-run -a -s "-screen 0 800x600x24" "$program" --simulate=50 --screenshot="$file"
echo "Saved $file"
