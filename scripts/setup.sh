#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# Sourced by ./run and ./test; prints the exact install line when it cannot install.
set -euo pipefail

TAMBREL_PACKAGES=(
  cmake ninja-build ccache g++ pkg-config clang-format
  zlib1g-dev nlohmann-json3-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libasound2-dev
  libbox2d-dev libcli11-dev libutfcpp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  xvfb xauth sox wordnet-base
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

# Every C++ file keeps the shape of the project's .clang-format.
tambrel_check_format() {
  local unformatted
  unformatted=$(cd "$TAMBREL_ROOT" && git ls-files -co --exclude-standard -- '*.h' '*.cpp' |
    xargs -r -P "$(nproc)" -n 40 clang-format --dry-run --Werror 2>&1 | grep -oE '^[^:]+\.(h|cpp)' | sort -u) || true
  [ -z "$unformatted" ] && return 0
  echo "These files are not formatted; run: clang-format -i <files>" >&2
  echo "$unformatted" | sed 's/^/  /' >&2
  return 1
}

# Includes run one way: system < engine < services < game. The platform never includes game
# code, system includes neither engine nor services, the engine does not include services, and
# rendering does not include the UI (the UI hands it a draw list).
tambrel_check_layers() {
  local wrong
  wrong=$(cd "$TAMBREL_ROOT/src" && {
    grep -rnE '^\s*#\s*include\s*"' platform | grep -vE '#\s*include\s*"platform/' | sed 's/$/   (game code)/'
    grep -rnE '^\s*#\s*include\s*"platform/(engine|services)/' platform/system
    grep -rnE '^\s*#\s*include\s*"platform/services/' platform/engine
    grep -rnE '^\s*#\s*include\s*"platform/engine/ui/' platform/engine/render
  }) || true
  [ -z "$wrong" ] && return 0
  echo "Includes that run the wrong way between the layers:" >&2
  echo "$wrong" | sed 's/^/  src\//' >&2
  return 1
}
