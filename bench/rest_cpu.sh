#!/usr/bin/env bash
# bench/rest_cpu.sh - the CPU our desktop program takes on the lesson menu and on each lesson's
# first page while the child does nothing, for this build and any other builds given, the runs
# interleaved in one virtual X display.
#
#   bench/rest_cpu.sh [ROUNDS] [NAME=PROGRAM ...]      (default 3 rounds)
#   REST_FOR_S=10 REST_PERF=DIR bench/rest_cpu.sh ...  (window length; perf records of each window)
#   bench/rest_cpu.sh 3 peer:tuxpaint="tuxpaint --windowed --800x600"
#
# The presses come from bench/rest_taps.cpp (found on the headless clock with every lesson open).
# Each round runs every program four times, once for each lesson, in a fresh home with
# --all-lessons-open: 8 s after its window shows, the start screen's play button is pressed with
# a real X pointer event (xdotool, stage positions mapped through the window's letterbox); 4 s
# later the menu is measured for REST_FOR_S seconds (default 10); then the lesson's button is
# pressed, and 4 s later its first page is measured as long. CPU is the time the program's threads
# run (the scheduler's count in ns), as a share of one core, and of it the main thread's (the game,
# the frames) and the sound thread's (SDL's audio thread: the music and the mixer). The pointer
# rests outside the window while a window is measured. A NAME starting with "peer:" is another
# program, left alone on the screen it opens with (a peer whose menus no script reaches): its two
# windows are measured at the same times, with no presses. Prints every run and the medians with
# min and max. Not part of ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=3
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then rounds="$1"; shift; fi
source tools/setup/ensure_packages.sh
source bench/measure_common.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}" "${LL_TEST_PACKAGES[@]}" x11-utils xdotool
build_measured little-lessons rest_taps

names=(ours)
declare -A command=([ours]="$PWD/build/release/little-lessons")
add_programs command "$@"

taps="$(build/release/bench/rest_taps 2>/dev/null)"
for_s="${REST_FOR_S:-10}"

start_display
# ns the threads of a process have run: all of them, the main thread, the sound thread.
run_ns() {
  local pid="$1" all=0 main=0 sound=0 t ns comm
  for t in /proc/"$pid"/task/*; do
    ns="$(cut -d' ' -f1 "$t/schedstat" 2>/dev/null)" || continue
    comm="$(cat "$t/comm" 2>/dev/null)" || continue
    all=$((all + ns))
    [[ "$(basename "$t")" == "$pid" ]] && main=$((main + ns))
    [[ "$comm" == SDLAudio* ]] && sound=$((sound + ns))
  done
  echo "$all $main $sound"
}
now() { date +%s.%N; }

# Measures `pid` for for_s seconds; prints "PREFIX=..% PREFIX_main=..% PREFIX_sound=..%".
window() {
  local pid="$1" prefix="$2" perf_out="$3" t0 t1 a0 m0 s0 a1 m1 s1 perf_pid=""
  if [[ -n "$perf_out" ]]; then
    perf record -F 15000 -g -o "$perf_out" -p "$pid" -- sleep "$for_s" >/dev/null 2>&1 &
    perf_pid=$!
  fi
  t0="$(now)"; read -r a0 m0 s0 <<<"$(run_ns "$pid")"
  sleep "$for_s"
  t1="$(now)"; read -r a1 m1 s1 <<<"$(run_ns "$pid")"
  [[ -n "$perf_pid" ]] && wait "$perf_pid" 2>/dev/null
  awk -v p="$prefix" -v a="$((a1 - a0))" -v m="$((m1 - m0))" -v s="$((s1 - s0))" -v t0="$t0" -v t1="$t1" \
    'BEGIN {d = (t1 - t0) * 1e7; printf "%s=%.3f %s_main=%.3f %s_sound=%.3f", p, a / d, p, m / d, p, s / d}'
}

run_once() {
  local program="$1" home="$2" lesson="$3" perf_prefix="$4" peer="$5"
  local args=(--all-lessons-open)
  [[ -n "$peer" ]] && args=()
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" $program "${args[@]}" >/dev/null 2>&1 &
  local pid=$!
  find_stage_window "$pid"
  tap() {
    [[ -n "$peer" ]] && return
    xdotool mousemove $(stage_to_screen "$1" "$2") click 1
    # Away from the window, so that no hover is measured.
    xdotool mousemove 0 0
  }
  local perf_menu="" perf_page=""
  [[ -n "$perf_prefix" ]] && perf_menu="$perf_prefix-menu.data" && perf_page="$perf_prefix-lesson$lesson.data"
  sleep 8
  tap $(awk '$1 == "play" {print $2, $3}' <<<"$taps")
  sleep 4
  local menu page
  menu="$(window "$pid" menu "$perf_menu")"
  tap $(awk -v k="$lesson" '$1 == "lesson" && $2 == k {print $3, $4}' <<<"$taps")
  sleep 4
  page="$(window "$pid" page "$perf_page")"
  kill "$pid" 2>/dev/null || true
  # A peer may stay to ask about its work; it is given a second.
  for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "lesson=$lesson $menu $page"
}

echo "machine: $(machine); $rounds interleaved rounds; Xvfb 1280x800x24; ${for_s} s windows"
for ((r = 1; r <= rounds; r++)); do
  for lesson in 1 2 3 4; do
    for name in "${names[@]}"; do
      perf_prefix=""
      [[ -n "${REST_PERF:-}" ]] && perf_prefix="$REST_PERF/$name-r$r"
      peer=""
      [[ "$name" == peer:* ]] && peer=1
      [[ -n "$peer" && "$lesson" != 1 ]] && continue  # one run a round is enough for a screen that does not change
      record "$r" "$name" "$(run_once "${command[$name]}" "$(fresh_home "${name#peer:}" "$r-$lesson")" "$lesson" "$perf_prefix" "$peer")"
    done
  done
done
for name in "${names[@]}"; do
  if [[ "$name" == peer:* ]]; then
    echo "$name: its screen at the menu's time $(stats "$work/results" "$name" menu) % of a core" \
      "(main thread $(stats "$work/results" "$name" menu_main), sound thread $(stats "$work/results" "$name" menu_sound))," \
      "at the lesson page's time $(stats "$work/results" "$name" page) %"
    continue
  fi
  echo "$name: the menu $(stats "$work/results" "$name" menu) % of a core" \
    "(main thread $(stats "$work/results" "$name" menu_main), sound thread $(stats "$work/results" "$name" menu_sound))"
  [[ "$name" == peer:* ]] && continue
  for lesson in 1 2 3 4; do
    grep "^$name lesson=$lesson " "$work/results" >"$work/lesson"
    echo "$name: lesson $lesson's first page $(stats "$work/lesson" "$name" page) %" \
      "(main thread $(stats "$work/lesson" "$name" page_main), sound thread $(stats "$work/lesson" "$name" page_sound))"
  done
done
