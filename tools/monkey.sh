#!/usr/bin/env bash
# tools/monkey.sh SEEDS EVENTS [PRESET] - the monkey over the whole game, headless: seeds 1 to
# SEEDS, EVENTS random events each, with the invariants of platform/players/monkey.h checked
# after every event, on build/PRESET/little-lessons (default asan: AddressSanitizer and
# UndefinedBehaviorSanitizer watch every event too). Exits non-zero when any run breaks an
# invariant or crashes; each broken run prints its seed and its last events.
#
#   tools/monkey.sh 6 3000          # the short run ./test makes (seconds)
#   tools/monkey.sh 100 10000       # the long run: a million events (minutes)
set -uo pipefail
cd "$(dirname "$0")/.."
seeds="${1:?how many seeds}"
events="${2:?how many events a seed}"
program="build/${3:-asan}/little-lessons"
[ -x "$program" ] || { echo "monkey: $program is not built (cmake --build build/${3:-asan} --target little-lessons)"; exit 2; }

failed=0
start=$SECONDS
for seed in $(seq 1 "$seeds"); do
  # A run far over its usual seconds has hung: it is ended and counted as broken.
  if ! out="$(timeout 600 "$program" --headless --monkey "$events" --seed "$seed" 2>&1)"; then
    echo "$out" | grep -v '^monkey: [0-9]* events' | head -40
    echo "monkey: seed $seed broke (repeat: $program --headless --monkey $events --seed $seed)"
    failed=$((failed + 1))
  fi
done
echo "monkey: $seeds seeds x $events events on $program in $((SECONDS - start)) s: $((seeds - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
