# ensure_packages.sh - sourced by ./play and ./test: installs the Debian packages the build needs,
# and only those that are missing, so that a machine already set up starts at once.
#
#   source tools/setup/ensure_packages.sh
#   ensure_packages cmake ninja-build ...
#
# The package lists live here, in one place.
LL_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libstb-dev libsdl2-dev fonts-sil-andika)
LL_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)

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
