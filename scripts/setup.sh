#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# Sourced by ./run and ./test; prints the exact install line when it cannot install.
set -euo pipefail

TAMBREL_PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  zlib1g-dev nlohmann-json3-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libasound2-dev
  libbox2d-dev libcli11-dev libutfcpp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core
  xvfb xauth sox
)

# Only the fuzz build (scripts/fuzz.sh) needs clang and its libFuzzer runtime.
TAMBREL_FUZZ_PACKAGES=(clang libclang-rt-dev)
# Packages a script asks for on top of the usual ones (scripts/fuzz.sh sets the fuzz ones).
TAMBREL_EXTRA_PACKAGES=()

tambrel_missing_packages() {
  local missing=()
  for p in "${TAMBREL_PACKAGES[@]}" "${TAMBREL_EXTRA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

tambrel_install() {
  local missing
  missing=$(tambrel_missing_packages)
  [ -z "$missing" ] && return 0
  local line="apt-get update && apt-get install -y --no-install-recommends $missing"
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: $missing"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    echo "Installing: $missing"
    sudo DEBIAN_FRONTEND=noninteractive apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo $line" >&2
    return 1
  fi
}

# tambrel_build <build-dir> [extra cmake args...] [--target <name>]
tambrel_build() {
  local dir=$1; shift
  local configure=() build=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--target" ]; then build+=(--target "$2"); shift 2; else configure+=("$1"); shift; fi
  done
  cmake -S "$TAMBREL_ROOT" -B "$dir" -G Ninja "${configure[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)" "${build[@]}"
}
