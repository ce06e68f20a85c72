#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing; uses sudo when not run
# as root.
#   scripts/install-deps.sh play   building and playing the game (what scripts/run.sh needs)
#   scripts/install-deps.sh test   that, and everything the tests, benchmarks, data generators and
#                                  the Windows build need (what scripts/test.sh needs)
set -euo pipefail

play=(
  # build
  build-essential cmake pkg-config
  libsdl2-dev libfluidsynth-dev libgl-dev libopengl-dev
  # run: Mesa's OpenGL, the General MIDI soundfont, X fonts for SDL's message boxes
  libgl1-mesa-dri timgm6mb-soundfont xfonts-base
)
test=(
  # the test backend (Mesa without an X server), the test and benchmark libraries, the fuzzers
  libegl-dev libegl-mesa0 libgtest-dev libgmock-dev libbenchmark-dev libstb-dev clang libclang-rt-14-dev
  # the format check (it lists the project's files with git)
  clang-format git
  # data generators and checks
  python3 python3-pil fonts-dejavu-core fluidsynth
  # real-window tests
  xvfb xdotool x11-utils x11-apps imagemagick libx11-dev
  # the Linux package: CPack finds the libraries the binaries need with file and dpkg-shlibdeps;
  # its checks: Debian's rules, the manual pages, the software-centre entry, the desktop entry
  dpkg-dev file lintian man-db appstream desktop-file-utils
  # the Windows build and its tests under wine; the zip
  g++-mingw-w64-x86-64 wine wine64 zip unzip
)

case "${1:-}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  *) echo "usage: scripts/install-deps.sh play|test" >&2; exit 2 ;;
esac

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
