#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows game and data tool with mingw-w64, and packs
# build/rpg-windows.zip: rpg.exe and rpg-data.exe beside data/, ready to unpack and play.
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
cp README.md "$stage/rpg/README.txt"
rm -f build/rpg-windows.zip
(cd "$stage" && zip -q -r -9 "$OLDPWD/build/rpg-windows.zip" rpg)
echo "build/rpg-windows.zip: $(stat -c %s build/rpg-windows.zip) bytes"
