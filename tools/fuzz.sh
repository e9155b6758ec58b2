#!/usr/bin/env bash
# tools/fuzz.sh NAME [SECONDS] - fuzzes one target of tests/fuzz for SECONDS (default 60) with
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer (the fuzz preset, clang 14).
#
#   tools/fuzz.sh art 600      # NAME: art, xml, picture, wav, record, scenario
#
# Starts from the seed corpus in tests/fuzz/corpus/NAME; what it finds new goes to
# build/fuzz/corpus/NAME, and any crashing or hanging input to build/fuzz/findings/NAME/
# (add one to the seed corpus with its mend, and ./test replays it from then on).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup/ensure_packages.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}" "${LL_TEST_PACKAGES[@]}" "${LL_FUZZ_PACKAGES[@]}"

name="${1:?which target: art, xml, picture, wav, record or scenario}"
seconds="${2:-60}"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "fuzz_$name"
mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name"
exec "build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
  -artifact_prefix="build/fuzz/findings/$name/" "build/fuzz/corpus/$name" "tests/fuzz/corpus/$name"
