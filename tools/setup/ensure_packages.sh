# ensure_packages.sh - sourced by ./play and ./test: installs the Debian packages the build needs,
# and only those that are missing, so that a machine already set up starts at once.
#
#   source tools/setup/ensure_packages.sh
#   ensure_packages cmake ninja-build ...
#
# The package lists live here, in one place.
# flite speaks the voice lines at build time, sox levels them (tools/voice).
LL_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libstb-dev libsdl2-dev libcurl4-openssl-dev
  libpugixml-dev libpng-dev libjpeg62-turbo-dev libvorbis-dev vorbis-tools fonts-sil-andika fonttools python3 flite sox)
LL_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth lintian desktop-file-utils appstream)
# ./play --package: CPack's Debian generator finds the package's dependencies with dpkg-shlibdeps.
LL_PACKAGE_PACKAGES=(dpkg-dev)
# The libFuzzer programs (tools/fuzz.sh): clang 14 and its runtime libraries.
LL_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# The web build and its browser tests: Emscripten, Node.js (the emscripten linker's JavaScript
# tools, the site's server, Playwright), the three browser engines (Chromium, Firefox ESR,
# WebKitGTK's WebDriver with its MiniBrowser), the MP3 encoder (the Ogg Vorbis one is a build
# package: the desktop's sounds ship as Ogg too).
LL_WEB_PACKAGES=(emscripten nodejs chromium firefox-esr webkit2gtk-driver lame)
# The voice's intelligibility benchmark (bench/voice_intelligibility.sh): the recogniser and the
# other voices it compares.
LL_VOICE_BENCH_PACKAGES=(pocketsphinx pocketsphinx-en-us festival festvox-us-slt-hts espeak-ng)

# npm for the browser tests' playwright-core: part of some nodejs builds (NodeSource's), a
# package of its own with Debian's nodejs, where it is installed only when the command is missing.
ensure_npm() {
  command -v npm >/dev/null 2>&1 || ensure_packages npm
}

ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q >/dev/null
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}
