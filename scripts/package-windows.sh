#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows game and data tool with mingw-w64, and packs
# build/rpg-windows.zip: a folder rpg\ with rpg.exe and rpg-data.exe beside data\ and the player's
# README.txt, ready to unpack and play (the game finds data\ beside rpg.exe from any folder).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j"$(nproc)" --target rpg rpg-data
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/rpg"
cp build/win/rpg.exe build/win/rpg-data.exe "$stage/rpg/"
x86_64-w64-mingw32-strip "$stage/rpg/"*.exe
cp -r data "$stage/rpg/data"
# The player's README, with Windows line ends (Notepad before Windows 10 shows a single line).
sed 's/\r*$/\r/' dist/windows/README.txt >"$stage/rpg/README.txt"
rm -f build/rpg-windows.zip
(cd "$stage" && zip -q -r -9 "$OLDPWD/build/rpg-windows.zip" rpg)
echo "build/rpg-windows.zip: $(stat -c %s build/rpg-windows.zip) bytes"
