#!/usr/bin/env bash
# Draws the README's pictures of the game into docs/pictures/ (title.png, class.png, summary.png,
# world.png): the real game on the headless backend, its real rendering at 640x480, through the
# title, character creation and into the world (tests/pictures/pictures_main.cpp). Run again on an
# unchanged tree, it writes the same bytes (tests/scripts/readme_pictures.sh checks).
#   scripts/readme-pictures.sh [BUILD] [OUT]   BUILD: a build folder with the tests (default: build,
#                                              configured as scripts/test.sh does when missing);
#                                              OUT: default docs/pictures
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
OUT=${2:-docs/pictures}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -DRPG_SANITIZE=ON -DRPG_TESTS=ON -DRPG_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" --target rpg_pictures >/dev/null
mkdir -p "$OUT"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" "$BUILD/rpg_pictures" "$OUT"
ls -l "$OUT"/*.png
