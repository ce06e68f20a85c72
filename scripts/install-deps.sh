#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing the game needs.
# Does nothing when all are present; uses sudo when not run as root.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config g++ clang libclang-rt-14-dev
  libsdl2-dev libfluidsynth-dev libgl-dev libegl-dev libopengl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  # run: Mesa's OpenGL, the General MIDI soundfont, X fonts for SDL's message boxes
  libgl1-mesa-dri libegl-mesa0 timgm6mb-soundfont xfonts-base
  # data generators and checks
  python3 python3-pil fonts-dejavu-core fluidsynth
  # real-window tests
  xvfb xdotool x11-utils x11-apps imagemagick libx11-dev
  # the Windows build and its tests under wine
  g++-mingw-w64-x86-64 wine wine64 zip
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
