#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the project root, with the options
# given (scripts/run.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake -S . -B build -DRPG_SANITIZE=OFF -DRPG_TESTS=OFF -DRPG_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target rpg
exec ./build/rpg "$@"
