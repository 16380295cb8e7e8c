#!/usr/bin/env bash
# Installs from Debian's packages whatever is missing for one purpose:
#   scripts/setup.sh game   building and running the game (./play)
#   scripts/setup.sh test   that, plus the tests and benchmarks (./test)
# Sourced by ./play and ./test with the set as its argument; runs on its own
# too. Installs as root, or through sudo for any other user.
set -euo pipefail

STARPARDON_GAME_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev zlib1g-dev
)
STARPARDON_TEST_PACKAGES=(
  "${STARPARDON_GAME_PACKAGES[@]}"
  libgtest-dev googletest libbenchmark-dev
  clang-14 libclang-rt-14-dev llvm
  xvfb xdotool imagemagick x11-utils
  # Mesa's GL for Xvfb (GLX and its software rasteriser, llvmpipe): the
  # *_accelerated_e2e tests present through SDL's GL renderer on it.
  libglx-mesa0 libgl1-mesa-dri
)

case "${1:-}" in
  game) wanted=("${STARPARDON_GAME_PACKAGES[@]}") ;;
  test) wanted=("${STARPARDON_TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: scripts/setup.sh game|test" >&2
    exit 2
    ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  # apt-get must never stop to ask; sudo would drop a plain exported
  # DEBIAN_FRONTEND, so it travels inside the command through env.
  as_root=(env DEBIAN_FRONTEND=noninteractive)
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Installing them needs root, and sudo is not on this machine." >&2
      echo "Install them as root (apt-get install ${missing[*]}), then run this again." >&2
      exit 1
    fi
    as_root=(sudo "${as_root[@]}")
  fi
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
