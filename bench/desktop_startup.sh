#!/usr/bin/env bash
# bench/desktop_startup.sh - start-up time and memory of the desktop program, in a virtual X
# display (Xvfb), from the release build.
#
#   bench/desktop_startup.sh [RUNS]       (default 7 runs)
#
# Reports the median time from process start to the first frame presented (the program's own
# --print-startup measure; aim: under 150 ms) and the resident memory after 10 s of running
# (VmRSS; aim: under 100 MB). Sound goes to SDL's dummy driver; records to a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"

source tools/setup/ensure_packages.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}" xvfb xauth

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
tests=OFF; installed libgtest-dev && installed libgmock-dev && tests=ON
bench=OFF; installed libbenchmark-dev && bench=ON
cmake --preset release -DLL_BUILD_TESTS="$tests" -DLL_BUILD_BENCH="$bench" >/dev/null
cmake --build build/release --target little-lessons -j "$(nproc)" >/dev/null

program="$PWD/build/release/little-lessons"
args=()
# Until the game's own art is built, the program shows the engine's test art.
if ! compgen -G "build/release/assets/art/*.json" >/dev/null; then
  args=(--art "$PWD/tests/data/art/engine_test.json")
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work"

times=()
for ((i = 1; i <= runs; i++)); do
  line="$(xvfb-run -a "$program" --frames 2 --print-startup "${args[@]}" 2>/dev/null | grep '^startup:')"
  ms="$(sed -E 's/.*presented ([0-9.]+) ms.*/\1/' <<<"$line")"
  times+=("$ms")
  echo "run $i: $line"
done
median="$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}')"

# Memory: the program runs for 10 s on its own, then its resident set is read.
rss="$(xvfb-run -a bash -c '
  "$0" "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 10
  awk "/^VmRSS:/ {printf \"%.1f\", \$2 / 1024}" /proc/$pid/status
  kill $pid; wait $pid 2>/dev/null || true' "$program" "${args[@]}")"

echo "median start-up to first frame: ${median} ms over ${runs} runs (aim: < 150 ms)"
echo "resident memory after 10 s: ${rss} MB (aim: < 100 MB)"
