#!/bin/sh
# The wire trace of a real run, read by sigrok's VCD reader and decoded by its SPI decoder: on the
# parallel port each exchange is one 21-bit word (8 command bits, one clock, 12 result bits), on
# the SPI bus one 24-bit word. The simulated wiper stands at half of the travel: channel 1 reads
# 4000 ($FA0), channel 2 reads 2000 ($7D0).
#   trace_decodes.sh PROGRAM FOLDER
set -eu
. "$(dirname "$0")/../require.sh"
require sigrok-cli sigrok-cli
program="$1"
folder="$2"
mkdir -p "$folder"

# Runs PROGRAM on the simulated sensor with the trace, then prints what sigrok decodes in words of
# $1 bits; the other arguments go to the program.
decode() {
  bits="$1"
  shift
  rm -f "$folder/trace.vcd"
  "$program" --simulate=50 --trace="$folder/trace.vcd" --screenshot="$folder/trace.png" "$@"
  sigrok-cli -I vcd:compress=1000 -i "$folder/trace.vcd" \
    -P "spi:clk=SCLK:mosi=DIN:miso=DOUT:cs=CS:wordsize=$bits" -A spi=mosi-data:miso-data
}

# Whether each of the words (in hex, as sigrok prints them) is in the decoded text.
expect() {
  text="$1"
  shift
  for word in "$@"; do
    if ! printf '%s\n' "$text" | grep -qx "spi-1: $word"; then
      echo "no word $word in the decoded trace:" >&2
      printf '%s\n' "$text" | sort | uniq -c >&2
      exit 1
    fi
  done
}

# Command $CE then $9E shifted to the top of 21 bits; results at the bottom.
expect "$(decode 21)" 19C000 13C000 FA0 7D0
# Command $CF then $9F, then 16 clocks: a zero, 12 result bits, three zeros.
expect "$(decode 24 --port-access=spidev)" CF0000 9F0000 7D00 3E80
echo "both traces decode"
