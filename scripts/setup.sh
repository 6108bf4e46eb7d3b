#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Rovanta needs to build, run and test.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev libxtst-dev
  libx11-xcb-dev libxkbcommon-dev libxkbcommon-x11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  xvfb xauth x11-utils imagemagick fonts-dejavu-core
  clang libclang-rt-14-dev
  dpkg-dev lintian desktop-file-utils appstream man-db
  xdotool x11-xkb-utils qt6-translations-l10n
  xserver-xorg-core xserver-xorg-video-dummy weston xwayland qt6-wayland
  python3 openbox fluxbox clang-format clang-tidy
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
