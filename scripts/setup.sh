#!/usr/bin/env bash
# Installs from Debian's packages whatever the build and the tests need and
# is not there yet. Sourced by ./play and ./test.
set -euo pipefail

STARPARDON_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev zlib1g-dev
  libgtest-dev googletest libbenchmark-dev
  xvfb xdotool imagemagick x11-utils
)

missing=()
for package in "${STARPARDON_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
