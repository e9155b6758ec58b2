#!/usr/bin/env bash
# bench/peers.sh - the desktop program side by side with its peers, in one virtual X display.
#
#   bench/peers.sh [ROUNDS] [NAME=COMMAND ...]      (default 5 rounds)
#
# Measures, for each program, one run per round, the rounds interleaved (every program once,
# then the next round), all in one Xvfb display of 1280 x 800 with a black root and the same
# polling for every program (bench/first_content.cpp: a whole-screen grab every 10 ms):
#   - first content: from exec to the first grab showing two colours besides black;
#   - resident memory at 10 s (the program and its children);
#   - CPU from 10 s to 30 s on the screen it then shows, as a share of one core;
#   - CPU on a still screen: for the peers and the floor their idle screen, the one they then
#     show (the same run); every screen of ours animates something while it is shown, so for
#     ours it is the 10 s after that with its window hidden (frozen and silent, as in the
#     background; bench/first_content.cpp --then-hidden-for-s);
# and the download: for our program (and any build of it given) the .tar.gz of the program and
# the assets next to it, for a peer its Debian packages (the package and its own data packages,
# as apt would fetch them).
# Prints the medians with min and max, and each figure as a ratio to ours.
# The programs: the floor (an empty SDL2 window, bench/empty_window.cpp), ours (release
# build), Tux Paint and GCompris, installed from Debian when missing, and any NAME=COMMAND
# given (for instance an earlier build of ours: before=/path/to/little-lessons).
# Sound goes to SDL's dummy driver; each run has an empty home of its own. Not part of ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=5
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then rounds="$1"; shift; fi

# Debian installs the peers into /usr/games.
export PATH="$PATH:/usr/games"
source tools/setup/ensure_packages.sh
source bench/measure_common.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}" "${LL_TEST_PACKAGES[@]}" x11-utils libx11-dev gcompris-qt tuxpaint
build_measured little-lessons first_content empty_window

probe="$PWD/build/release/bench/first_content"
names=(floor ours tuxpaint gcompris)
declare -A command=(
  [floor]="$PWD/build/release/bench/empty_window"
  [ours]="$PWD/build/release/little-lessons"
  [tuxpaint]="tuxpaint --windowed --800x600"
  [gcompris]="gcompris-qt"
)
add_programs command "$@"

is_peer() { [[ "$1" == floor || "$1" == tuxpaint || "$1" == gcompris ]]; }

start_display
echo "machine: $(machine); $rounds interleaved rounds; Xvfb 1280x800x24"
for ((r = 1; r <= rounds; r++)); do
  for name in "${names[@]}"; do
    # One warm-up run before the first round, so that every program starts from a warm cache.
    if [ "$r" -eq 1 ]; then
      in_fresh_home "$name" 0 "$probe" --memory-at-s 3 --cpu-for-s 0 -- ${command[$name]} >/dev/null 2>&1 || true
    fi
    # Ours has no still screen while it is shown; its still state is in the background, where
    # the game is frozen and silent: measured after the start screen, with its window hidden.
    extra=()
    is_peer "$name" || extra=(--then-hidden-for-s 10)
    line="$(in_fresh_home "$name" "$r" "$probe" "${extra[@]}" -- ${command[$name]} 2>/dev/null | tail -1 || true)"
    record "$r" "$name" "$line"
  done
done

# Download sizes, in MiB.
declare -A download
# Ours, and any other build of it given: the program and the assets next to it, as .tar.gz.
for name in "${names[@]}"; do
  program="${command[$name]%% *}"
  [ "$name" = ours ] || { ! is_peer "$name" && [ -d "$(dirname "$program")/assets" ]; } || continue
  tar -czf "$work/$name.tar.gz" -C "$(dirname "$program")" "$(basename "$program")" assets
  download[$name]="$(stat -c %s "$work/$name.tar.gz" | awk '{printf "%.2f", $1 / 1048576}')"
done
debs() {  # the package and the packages it depends on that carry its name (its data)
  local p="$1"
  { echo "$p"; apt-cache depends "$p" 2>/dev/null | awk '/Depends:/ {print $2}' | grep "^$p" || true; } | sort -u
}
for peer in tuxpaint gcompris; do
  pkg="$peer"; [ "$peer" = gcompris ] && pkg=gcompris-qt
  bytes=0
  for d in $(debs "$pkg"); do
    s="$(apt-cache show --no-all-versions "$d" 2>/dev/null | awk '/^Size:/ {print $2; exit}')"
    bytes=$((bytes + ${s:-0}))
  done
  download[$peer]="$(awk -v b="$bytes" 'BEGIN {printf "%.2f", b / 1048576}')"
done

median() { stats "$work/results" "$1" "$2" | awk '{print $1}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b + 0 == 0 || a == "-") print "-"; else printf "%.2f", a / b}'; }

echo
# A still screen: the idle screen of the others; for ours (and builds of it), hidden.
still() {
  if is_peer "$1"; then stats "$work/results" "$1" cpu_percent; else echo "$(stats "$work/results" "$1" hidden_cpu_percent) hidden"; fi
}
printf '%-10s | %-26s | %-26s | %-26s | %-26s | %s\n' program "first content ms" "RSS at 10 s MiB" "CPU 10-30 s %" \
  "CPU on a still screen %" "download MiB"
for name in "${names[@]}"; do
  printf '%-10s | %-26s | %-26s | %-26s | %-26s | %s\n' "$name" "$(stats "$work/results" "$name" first_content_ms)" \
    "$(stats "$work/results" "$name" rss_mib)" "$(stats "$work/results" "$name" cpu_percent)" "$(still "$name")" \
    "${download[$name]:--}"
done
echo
echo "ours as a ratio of each (medians):"
for name in "${names[@]}"; do
  [ "$name" = ours ] && continue
  printf '  ours / %-9s first content %s, memory %s, CPU %s, download %s\n' "$name" \
    "$(ratio "$(median ours first_content_ms)" "$(median "$name" first_content_ms)")" \
    "$(ratio "$(median ours rss_mib)" "$(median "$name" rss_mib)")" \
    "$(ratio "$(median ours cpu_percent)" "$(median "$name" cpu_percent)")" \
    "$(ratio "${download[ours]}" "${download[$name]:-0}")"
done
