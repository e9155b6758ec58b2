#!/usr/bin/env bash
# bench/tracing_cpu.sh - the CPU our desktop program takes while a child traces letters, for this
# build and any other builds given, the runs interleaved in one virtual X display.
#
#   bench/tracing_cpu.sh [ROUNDS] [NAME=PROGRAM ...]      (default 5 rounds)
#
# The presses and strokes come from bench/letter_strokes.cpp (the letter lesson played on the
# headless clock: the start screen's play button, the letter lesson, its letter activity, the
# first group, then three letters traced stroke by stroke with the pen). Each run starts the
# program in a fresh home and makes those steps again with real X pointer events (xdotool),
# stage positions mapped into the window through its letterbox, at the times the headless run
# took them (and a little later). A stroke presses on its start checkpoint, moves to its end in
# eight steps 45 ms apart, and lifts. CPU is the time the program's threads run from the first
# stroke to the last step's end (three letters: their strokes and the animations between), as a
# share of one core; "CPU on the letter page" is the 5 s after that with no input. Prints every
# run and the medians with min and max; TRACING_SHOTS=DIR keeps a picture of the screen after
# each step. Not part of ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=5
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then rounds="$1"; shift; fi
source tools/setup/ensure_packages.sh
source bench/measure_common.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}" "${LL_TEST_PACKAGES[@]}" x11-utils xdotool
build_measured little-lessons letter_strokes

names=(ours)
declare -A command=([ours]="$PWD/build/release/little-lessons")
add_programs command "$@"

steps="$(build/release/bench/letter_strokes 2>/dev/null)"
start_at="$(awk '$1 == "start_screen_at" {print $2}' <<<"$steps")"

start_display
# The time a process's threads have run, in ns (the scheduler's count; /proc stat's user and system
# times come in 10 ms ticks, too coarse here). A thread that ends between two readings is left out.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
now() { date +%s.%N; }

# One run: prints "tracing=... page=..." (shares of a core, in %).
run_once() {
  local program="$1" home="$2"
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" $program >/dev/null 2>&1 &
  local pid=$!
  find_stage_window "$pid"
  sleep "$(awk -v t="$start_at" 'BEGIN {print t / 1000 + 2}')"
  local last=0 t0="" c0="" line at kind
  while read -r at kind rest; do
    [[ "$at" == start_screen_at ]] && continue
    # The headless gap to this step, and half a second more for a busy machine.
    sleep "$(awk -v a="$at" -v b="$last" 'BEGIN {print (a - b) / 1000 + 0.5}')"
    last="$at"
    case "$kind" in
    tap)
      read -r x y <<<"$rest"
      xdotool mousemove $(stage_to_screen "$x" "$y") click 1
      ;;
    stroke)
      read -r x0 y0 x1 y1 <<<"$rest"
      if [[ -z "$t0" ]]; then t0="$(now)"; c0="$(run_ns "$pid")"; fi
      xdotool mousemove $(stage_to_screen "$x0" "$y0") mousedown 1
      for i in 1 2 3 4 5 6 7 8 9; do
        sleep 0.045
        xdotool mousemove $(stage_to_screen "$(awk -v a="$x0" -v b="$x1" -v i="$i" 'BEGIN {k = i > 8 ? 8 : i; print a + (b - a) * k / 8 + (i > 8)}')" \
          "$(awk -v a="$y0" -v b="$y1" -v i="$i" 'BEGIN {k = i > 8 ? 8 : i; print a + (b - a) * k / 8}')")
      done
      xdotool mouseup 1
      ;;
    end) ;;
    esac
    # TRACING_SHOTS=DIR keeps a picture of the screen (xwd) after every step, to look at.
    if [[ -n "${TRACING_SHOTS:-}" ]]; then xwd -root -silent -out "$TRACING_SHOTS/$(basename "$home")-$at.xwd"; fi
  done <<<"$steps"
  local t1 c1
  t1="$(now)"; c1="$(run_ns "$pid")"
  sleep 5
  local t2 c2
  t2="$(now)"; c2="$(run_ns "$pid")"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v c0="$c0" -v c1="$c1" -v c2="$c2" -v t0="$t0" -v t1="$t1" -v t2="$t2" \
    'BEGIN {printf "tracing=%.2f page=%.2f\n", 100 * (c1 - c0) / 1e9 / (t1 - t0), 100 * (c2 - c1) / 1e9 / (t2 - t1)}'
}

echo "machine: $(machine); $rounds interleaved rounds; Xvfb 1280x800x24"
for ((r = 1; r <= rounds; r++)); do
  for name in "${names[@]}"; do
    record "$r" "$name" "$(run_once "${command[$name]}" "$(fresh_home "$name" "$r")")"
  done
done
for name in "${names[@]}"; do
  echo "$name: CPU while tracing $(stats "$work/results" "$name" tracing) % of a core," \
    "on the letter page after it $(stats "$work/results" "$name" page) %"
done
