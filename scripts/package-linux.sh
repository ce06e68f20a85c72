#!/usr/bin/env bash
# Installs what is missing, builds the game and the data tool for release in build/package (no
# tests, no benchmarks; the folder is kept, so a second run rebuilds only what changed), and makes
# the Debian package build/rpg_<version>_<arch>.deb with CPack:
#   sudo apt install ./build/rpg_*.deb     then `rpg` from any folder
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test  # dpkg-shlibdeps (dpkg-dev) finds the libraries the binaries need
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DRPG_SANITIZE=OFF -DRPG_TESTS=OFF \
  -DRPG_BENCHMARKS=OFF -DRPG_FUZZERS=OFF >/dev/null
cmake --build build/package -j"$(nproc)" --target rpg rpg-data
rm -f build/package/rpg_*.deb
if ! (cd build/package && cpack -G DEB) >build/package/cpack.log 2>&1; then
  cat build/package/cpack.log >&2
  exit 1
fi
deb=$(ls build/package/rpg_*.deb)
mv "$deb" build/
echo "build/${deb##*/}: $(stat -c %s "build/${deb##*/}") bytes"
