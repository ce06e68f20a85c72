#!/usr/bin/env bash
# Makes the Windows zip build/rpg-windows.zip: installs what is missing, cross-builds the game and
# the data tool for release with mingw-w64 in build/win, and packs a folder rpg\ with rpg.exe and
# rpg-data.exe beside data\, the player's README.txt and LICENSE.txt, ready to unpack and play (the
# game finds data\ beside rpg.exe from any folder).
#
#   scripts/package-windows.sh [--no-install] [--build DIR] [--out DIR]
#     --no-install  install no Debian package (the tests have what it needs already)
#     --build DIR   build in DIR instead of build/win
#     --out DIR     leave the zip in DIR instead of build/
# Its bytes depend only on the source: the executables' time stamps and every time in the zip are
# the last commit's (SOURCE_DATE_EPOCH, when not set already), the members are in sorted order with
# fixed permissions and no Unix extras.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/package_setup.sh
package_setup scripts/package-windows.sh build/win "$@"  # exports SOURCE_DATE_EPOCH: mingw's linker
# writes it into the executables' headers
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target rpg rpg-data
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/rpg"
cp "$build/rpg.exe" "$build/rpg-data.exe" "$stage/rpg/"
x86_64-w64-mingw32-strip "$stage/rpg/"*.exe
cp -r data "$stage/rpg/data"
# The player's README and the license, with Windows line ends (Notepad before Windows 10 shows a
# single line).
sed 's/\r*$/\r/' dist/windows/README.txt >"$stage/rpg/README.txt"
sed 's/\r*$/\r/' LICENSE >"$stage/rpg/LICENSE.txt"
find "$stage/rpg" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
chmod 755 "$stage/rpg/"*.exe
find "$stage/rpg" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
mkdir -p "$out"
zip=$(cd "$out" && pwd)/rpg-windows.zip
rm -f "$zip"
# zip stores local times: UTC makes them the same everywhere. -X: no Unix owners or extra times.
(cd "$stage" && find rpg | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$zip" -@)
echo "$out/rpg-windows.zip: $(stat -c %s "$zip") bytes"
