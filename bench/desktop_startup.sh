#!/usr/bin/env bash
# bench/desktop_startup.sh - start-up time, where it goes, and memory of the desktop program, in
# one virtual X display (Xvfb 1280 x 800), from the release build.
#
#   bench/desktop_startup.sh [RUNS] [NAME=PROGRAM ...]      (default 9 runs)
#
# For our program (and any other program given, measured in the same rounds, interleaved: an
# earlier build, before=/path/to/little-lessons, or the floor, floor=build/release/bench/empty_window)
# it prints the medians, with min and max, of:
#   - the program's own measure, process start to the first frame presented (--print-startup);
#   - first content presented, by the program's own clock from exec: ours' picture of the first
#     frame, the floor's one frame (both print it with --print-startup), finer than the grabs;
#   - first content as seen from outside: exec to the first whole-screen grab (every 10 ms)
#     that shows the frame (bench/first_content.cpp, the measure of bench/peers.sh);
#   - resident memory (VmRSS) after 10 s;
# and, for our program, the median of each moment of its start-up (--print-startup --frames 24).
# Sound goes to SDL's dummy driver; records to a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=9
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then runs="$1"; shift; fi

source tools/setup/ensure_packages.sh
source bench/measure_common.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}" "${LL_TEST_PACKAGES[@]}" x11-utils libx11-dev
build_measured little-lessons first_content empty_window

probe="$PWD/build/release/bench/first_content"
names=(ours)
declare -A program=([ours]="$PWD/build/release/little-lessons")
add_programs program "$@"

start_display
export XDG_DATA_HOME="$work/data"
echo "machine: $(machine); $runs interleaved runs"
# Warm the caches (through the probe, which ends any program, one of ours or not).
for name in "${names[@]}"; do "$probe" --memory-at-s 2 --cpu-for-s 0 -- "${program[$name]}" >/dev/null 2>&1 || true; done
for ((r = 1; r <= runs; r++)); do
  for name in "${names[@]}"; do
    out="$("$probe" --memory-at-s 10 --cpu-for-s 0 -- "${program[$name]}" --print-startup 2>/dev/null || true)"
    # A program that is not ours (the floor) prints no start-up of its own.
    own="$(grep -m1 'first frame presented' <<<"$out" | sed -E 's/.*presented ([0-9.]+) ms.*/\1/' || true)"
    # When its first content was presented, by its own clock from exec: ours' picture of the
    # first frame, the floor's one frame.
    content="$(grep -m1 -E "first frame's picture presented|content presented" <<<"$out" |
      sed -E 's/^startup: +([0-9.]+) ms.*/\1/; s/.*content presented ([0-9.]+) ms.*/\1/' || true)"
    seen="$(grep -m1 '^first_content_ms=' <<<"$out" || true)"
    echo "$name own_ms=${own:--1} content_ms=${content:--1} $seen" >>"$work/results"
    echo "run $r $name: own first frame ${own:-?} ms, content presented ${content:-?} ms; $seen"
  done
  # Through the probe, which hands the program the moment of its exec: the timeline to the ns.
  "$probe" --memory-at-s 2 --cpu-for-s 0 -- "${program[ours]}" --frames 24 --print-startup 2>/dev/null |
    grep -E '^startup: +[0-9.]+ ms' >>"$work/timeline" || true
done

echo
printf '%-8s | %-30s | %-30s | %-30s | %s\n' program "own: first frame presented ms" "own: content presented ms" \
  "seen: first content ms" "RSS at 10 s MiB"
for name in "${names[@]}"; do
  printf '%-8s | %-30s | %-30s | %-30s | %s\n' "$name" "$(stats "$work/results" "$name" own_ms)" \
    "$(stats "$work/results" "$name" content_ms)" "$(stats "$work/results" "$name" first_content_ms)" \
    "$(stats "$work/results" "$name" rss_mib)"
done
echo
echo "where the start-up of ours goes (medians of $runs runs, ms since process start):"
sed -E 's/^startup: +([0-9.]+) ms +\(\+ *[0-9.]+\) +(.*)$/\2\t\1/' "$work/timeline" >"$work/steps"
cut -f1 "$work/steps" | awk '!seen[$0]++' | while IFS= read -r step; do
  m="$(awk -F'\t' -v s="$step" '$1 == s {print $2}' "$work/steps" | sort -n |
    awk '{a[NR] = $1} END {printf "%.1f", (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}')"
  printf '  %7s  %s\n' "$m" "$step"
done
