#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test; only the missing ones.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  qt6-base-dev qt6-multimedia-dev libqt6opengl6-dev qt6-qpa-plugins
  libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxcomposite-dev
  xvfb xauth openbox xdotool x11-utils x11-apps
  apitrace
  librsvg2-bin qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  desktop-file-utils appstream dpkg-dev file groff-base
  iproute2 iputils-ping nftables vde-switch vde-wirefilter
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
