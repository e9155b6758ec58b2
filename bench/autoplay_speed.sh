#!/usr/bin/env bash
# bench/autoplay_speed.sh - how fast the headless autoplay plays the whole game, as a process:
# the wall and CPU time of `little-lessons --headless --autoplay` from exec to exit, for this
# build and any other builds given, the runs interleaved, each pinned to one core.
#
#   bench/autoplay_speed.sh [ROUNDS] [NAME=PROGRAM ...]     (default 7 rounds)
#   LL_CPU=3 bench/autoplay_speed.sh ...                    (the core to pin to; default the last)
#   LL_INSTRUCTIONS=0 bench/autoplay_speed.sh ...           (no count of instructions)
#
# Each round runs every program once. Then, unless LL_INSTRUCTIONS=0, one run of each under
# valgrind counts the instructions it executes (the count repeats from run to run, whatever the
# machine's load; valgrind is installed if missing). Prints every run, the medians with min and
# max, the simulated play's length and so the times real time, and each program's frames hash
# (two builds that draw the same frames print the same). Not part of ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=7
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then rounds="$1"; shift; fi
source tools/setup/ensure_packages.sh
source bench/measure_common.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}"
cmake --preset release -DLL_BUILD_TESTS=OFF -DLL_BUILD_BENCH=ON >/dev/null
cmake --build build/release --target little-lessons -j 4 >/dev/null

names=(ours)
declare -A command=([ours]="$PWD/build/release/little-lessons")
add_programs command "$@"
cpu="${LL_CPU:-$(($(nproc) - 1))}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "machine: $(machine); load average $(cut -d' ' -f1-3 /proc/loadavg); $rounds interleaved rounds on core $cpu"
declare -A played hash
for ((r = 1; r <= rounds; r++)); do
  for name in "${names[@]}"; do
    out="$work/out-$name"
    TIMEFORMAT='%3R %3U %3S'
    # bash's own `time`: wall, user and system seconds to the millisecond, of the process only.
    times="$({ time taskset -c "$cpu" ${command[$name]} --headless --autoplay >"$out" 2>/dev/null || true; } 2>&1)"
    read -r wall user sys <<<"$times"
    grep -q ', done$' "$out" || { echo "$name: the autoplay did not finish (a program finds its assets beside it)"; exit 1; }
    played[$name]="$(sed -n 's/^autoplay: \([0-9.]*\) s of play$/\1/p' "$out")"
    hash[$name]="$(sed -n 's/^autoplay: frames hash //p' "$out")"
    record "$r" "$name" "wall_ms=$(awk "BEGIN {print $wall * 1000}") cpu_ms=$(awk "BEGIN {print ($user + $sys) * 1000}")"
  done
done

if [ "${LL_INSTRUCTIONS:-1}" != 0 ]; then
  ensure_packages valgrind
  for name in "${names[@]}"; do
    n="$(valgrind --tool=callgrind --callgrind-out-file=/dev/null ${command[$name]} --headless --autoplay 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p')"
    echo "$name instructions=$n" >>"$work/results"
  done
fi

echo
for name in "${names[@]}"; do
  wall="$(stats "$work/results" "$name" wall_ms)"
  # A build from before the autoplay printed its play's length plays the same game: ours.
  play="${played[$name]:-${played[ours]:-0}}"
  ratio="$(awk -v p="$play" -v w="${wall%% *}" 'BEGIN {if (w > 0 && p > 0) printf "%.0f", p * 1000 / w; else print "-"}')"
  instructions="$(grep "^$name instructions=" "$work/results" | sed 's/.*=//' || true)"
  echo "$name: wall $wall ms, CPU $(stats "$work/results" "$name" cpu_ms) ms, ${play} s of play: ${ratio} x real time;" \
    "instructions ${instructions:--}; frames hash ${hash[$name]:--}"
done
