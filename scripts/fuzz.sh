#!/bin/sh
# Runs each libFuzzer harness of the fuzz build for SECONDS, then adds to its corpus
# (tests/fuzz/corpus/<harness>/) the new inputs that reach code the corpus did not.
#   scripts/fuzz.sh SECONDS HARNESS...
# A crash, a hang (10 s on one input) or more than 2 GB ends the run: the input is kept in
# build/fuzz/findings/ and the script fails.
set -eu
cd "$(dirname "$0")/.."
seconds="$1"
shift
# What the sanitizers report about code outside ours is suppressed as in the sanitizer tests.
supp="$PWD/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:suppressions=$supp/asan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
findings=build/fuzz/findings
mkdir -p "$findings"
for harness in "$@"; do
  corpus="tests/fuzz/corpus/$harness"
  new="build/fuzz/new/$harness"
  rm -rf "$new"
  mkdir -p "$corpus" "$new"
  echo "== $harness: $seconds s"
  build/fuzz/tests/fuzz/fuzz_"$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$harness-" -print_final_stats=1 "$new" "$corpus"
  build/fuzz/tests/fuzz/fuzz_"$harness" -merge=1 "$corpus" "$new" 2>&1 | grep -E "MERGE-OUTER: [0-9]+ new files" || true
done
