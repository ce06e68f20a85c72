#!/usr/bin/env bash
# Makes the Debian package build/rpg_<version>_<arch>.deb: installs what is missing, builds the game
# and the data tool for release in build/package (no tests, no benchmarks; the folder is kept, so a
# second run rebuilds only what changed), and packs them with CPack, for the prefix /usr:
#   sudo apt install ./build/rpg_*.deb     then `rpg` from any folder
#
#   scripts/package-linux.sh [--no-install] [--build DIR] [--out DIR]
#     --no-install  install no Debian package (the tests have what it needs already)
#     --build DIR   build in DIR instead of build/package
#     --out DIR     leave the package in DIR instead of build/
# Its bytes depend only on the source: every time in it is the last commit's (SOURCE_DATE_EPOCH,
# when not set already), and the binaries name no build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/package_setup.sh
package_setup scripts/package-linux.sh build/package "$@"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DRPG_SANITIZE=OFF \
  -DRPG_TESTS=OFF -DRPG_BENCHMARKS=OFF -DRPG_FUZZERS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target rpg rpg-data
rm -f "$build"/rpg_*.deb
if ! (cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1; then
  cat "$build/cpack.log" >&2
  exit 1
fi
mkdir -p "$out"
deb=$(ls "$build"/rpg_*.deb)
[ "$(cd "$out" && pwd)" = "$(cd "$build" && pwd)" ] || mv "$deb" "$out/"
echo "$out/${deb##*/}: $(stat -c %s "$out/${deb##*/}") bytes"
