#!/usr/bin/env bash
# bench/start_screen_cpu.sh - the CPU our desktop program takes on its start screen, for this
# build and any other builds given, the runs interleaved in one virtual X display.
#
#   bench/start_screen_cpu.sh [ROUNDS] [NAME=PROGRAM ...]      (default 5 rounds)
#
# Each round runs every program once, in a fresh home, through bench/first_content.cpp (a
# whole-screen grab every 10 ms, as bench/peers.sh polls): the CPU from 8 s to 20 s after exec,
# when the start screen shows, as a share of one core. Quicker than peers.sh for comparing two
# builds of ours; prints every run and the medians with min and max. Not part of ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=5
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then rounds="$1"; shift; fi
source tools/setup/ensure_packages.sh
source bench/measure_common.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}" "${LL_TEST_PACKAGES[@]}" x11-utils libx11-dev
build_measured little-lessons first_content

names=(ours)
declare -A command=([ours]="$PWD/build/release/little-lessons")
add_programs command "$@"

start_display
echo "machine: $(machine); $rounds interleaved rounds; Xvfb 1280x800x24"
for ((r = 1; r <= rounds; r++)); do
  for name in "${names[@]}"; do
    line="$(in_fresh_home "$name" "$r" build/release/bench/first_content --memory-at-s 8 --cpu-for-s 12 -- \
      ${command[$name]} 2>/dev/null | tail -1 || true)"
    echo "round $r $name: $line"
    echo "$name $line" >>"$work/results"
  done
done
for name in "${names[@]}"; do
  echo "$name: CPU on the start screen $(stats "$work/results" "$name" cpu_percent) % of a core"
done
