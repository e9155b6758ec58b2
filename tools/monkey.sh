#!/usr/bin/env bash
# tools/monkey.sh SEEDS EVENTS [PRESET [FLOORS]] - the monkey over the whole game, headless:
# seeds 1 to SEEDS, EVENTS random events each, with the invariants of platform/players/monkey.h
# checked after every event, on build/PRESET/little-lessons (default asan: AddressSanitizer and
# UndefinedBehaviorSanitizer watch every event too). Exits non-zero when any run breaks an
# invariant or crashes; each broken run prints its seed and its last events.
# At the end it prints what the seeds covered together: screens entered, lesson activities
# opened and finished, handlers reached. FLOORS ("screens=8 opened=8 finished=8 handlers=40")
# makes it fail when any of these counts falls below its floor.
#
#   tools/monkey.sh 6 6000          # the short run ./test makes (under a minute)
#   tools/monkey.sh 100 10000       # the long run: a million events (minutes)
#   tools/monkey.sh 10 100000 release   # every screen and activity, for most seeds
set -uo pipefail
cd "$(dirname "$0")/.."
seeds="${1:?how many seeds}"
events="${2:?how many events a seed}"
program="build/${3:-asan}/little-lessons"
floors="${4:-}"
[ -x "$program" ] || { echo "monkey: $program is not built (cmake --build build/${3:-asan} --target little-lessons)"; exit 2; }

covered="$(mktemp -d)"
trap 'rm -rf "$covered"' EXIT
failed=0
start=$SECONDS
for seed in $(seq 1 "$seeds"); do
  # A run far over its usual seconds has hung: it is ended and counted as broken.
  if ! out="$(timeout 600 "$program" --headless --monkey "$events" --seed "$seed" 2>&1)"; then
    echo "$out" | grep -v '^monkey: [0-9]* events' | head -40
    echo "monkey: seed $seed broke (repeat: $program --headless --monkey $events --seed $seed)"
    failed=$((failed + 1))
  fi
  # "monkey: activities opened 3: things1 things4 things7" -> one name a line, by kind.
  for kind in "covered in [0-9]* games: screens|screens" "activities opened|opened" \
              "activities finished|finished" "handlers reached|handlers"; do
    echo "$out" | sed -n "s/^monkey: ${kind%%|*} [0-9]*://p" | tr ' ' '\n' | sed '/^$/d' >>"$covered/${kind##*|}"
  done
done
echo "monkey: $seeds seeds x $events events on $program in $((SECONDS - start)) s: $((seeds - failed)) passed, $failed failed"
report="monkey: covered together:"
for kind in screens opened finished handlers; do
  count="$(sort -u "$covered/$kind" 2>/dev/null | wc -l)"
  report+=" $kind=$count"
  floor="$(echo " $floors " | sed -n "s/.* $kind=\([0-9]*\) .*/\1/p")"
  if [ -n "$floor" ] && [ "$count" -lt "$floor" ]; then
    echo "monkey: $kind covered: $count, below the floor of $floor: $(sort -u "$covered/$kind" | tr '\n' ' ')"
    failed=$((failed + 1))
  fi
done
echo "$report"
[ "$failed" -eq 0 ]
