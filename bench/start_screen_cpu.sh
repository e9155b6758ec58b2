#!/usr/bin/env bash
# bench/start_screen_cpu.sh - the CPU our desktop program takes on its start screen, for this
# build and any other builds given, the runs interleaved in one virtual X display.
#
#   bench/start_screen_cpu.sh [ROUNDS] [NAME=PROGRAM ...]      (default 5 rounds)
#   LL_FROM_S=30 LL_FOR_S=24 bench/start_screen_cpu.sh ...      (another window: 30-54 s)
#   LL_SOUND_SERVER=pulse bench/start_screen_cpu.sh ...          (sound to a real server, not SDL's dummy)
#
# Each round runs every program once, in a fresh home, through bench/first_content.cpp (a
# whole-screen grab every 10 ms, as bench/peers.sh polls): the CPU from 8 s to 20 s after exec
# (or from LL_FROM_S for LL_FOR_S seconds),
# when the start screen shows, as a share of one core, and of that the share of the sound thread
# (SDL's audio thread, which mixes and decodes the music) with the times a second it was put on a
# processor (its wake-ups, each of which costs the kernel's and the caches' time), and the minor
# page faults over that window, a minute's worth. Quicker than peers.sh for comparing two builds of ours; prints every run
# and the medians with min and max. Not part of ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=5
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then rounds="$1"; shift; fi
source tools/setup/ensure_packages.sh
source bench/measure_common.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}" "${LL_TEST_PACKAGES[@]}" x11-utils libx11-dev
[ "${LL_SOUND_SERVER:-}" = pulse ] && ensure_packages pulseaudio
build_measured little-lessons first_content

names=(ours)
declare -A command=([ours]="$PWD/build/release/little-lessons")
add_programs command "$@"

start_display
echo "machine: $(machine); $rounds interleaved rounds; Xvfb 1280x800x24; sound: SDL's $SDL_AUDIODRIVER driver"
for ((r = 1; r <= rounds; r++)); do
  for name in "${names[@]}"; do
    out="$(in_fresh_home "$name" "$r" build/release/bench/first_content --memory-at-s "${LL_FROM_S:-8}" --cpu-for-s "${LL_FOR_S:-12}" --threads -- \
      ${command[$name]} 2>/dev/null || true)"
    line="$(tail -1 <<<"$out")"
    # SDL's audio thread mixes and decodes the music; the rest is the picture and the game.
    sound="$(sed -nE 's/^cpu_thread_percent=([0-9.]+) runs_per_s=[0-9.]+ SDLAudio.*/\1/p' <<<"$out" | awk '{s += $1} END {printf "%.3f", s}')"
    wakes="$(sed -nE 's/^cpu_thread_percent=[0-9.]+ runs_per_s=([0-9.]+) SDLAudio.*/\1/p' <<<"$out" | awk '{s += $1} END {printf "%.1f", s}')"
    record "$r" "$name" "$line sound_percent=$sound sound_runs_per_s=$wakes"
  done
done
for name in "${names[@]}"; do
  echo "$name: CPU on the start screen $(stats "$work/results" "$name" cpu_percent) % of a core," \
    "of which the sound thread $(stats "$work/results" "$name" sound_percent) %" \
    "(woken $(stats "$work/results" "$name" sound_runs_per_s) times a second);" \
    "page faults $(stats "$work/results" "$name" faults_per_min) a minute"
done
