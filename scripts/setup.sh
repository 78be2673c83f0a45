#!/usr/bin/env bash
# Installs what building and testing Quimbo needs on Debian 12, and nothing when all of it is there.
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libboost1.81-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev
  fonts-dseg fonts-dejavu-core
  xvfb xauth xdotool imagemagick libx11-dev
  desktop-file-utils appstream dpkg-dev file
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
