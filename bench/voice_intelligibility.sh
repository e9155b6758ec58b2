#!/usr/bin/env bash
# voice_intelligibility.sh [ARGS...] - installs the recogniser and the voices it compares (only
# those missing), builds the voice catalogue's printer, and runs bench/voice_intelligibility.py
# with ARGS (default: every voice, build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup/ensure_packages.sh
ensure_packages "${LL_BUILD_PACKAGES[@]}" "${LL_VOICE_BENCH_PACKAGES[@]}"
cmake --preset release >/dev/null
cmake --build build/release --target voice_lines >/dev/null
exec python3 bench/voice_intelligibility.py --build build/release "$@"
