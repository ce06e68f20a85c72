#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test: unit and harness tests (one process a case), real-window tests under Xvfb,
# data checks, and short fuzzing runs of every reader of outside data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)
scripts/check-format.sh

cmake -S . -B build -DRPG_SANITIZE=ON -DRPG_TESTS=ON -DRPG_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DRPG_FUZZERS=ON -DRPG_TESTS=OFF -DRPG_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j"$jobs"
ctest --test-dir build/fuzz --output-on-failure -j"$jobs"

# The Windows build, cross-compiled; tests/scripts/windows_wine.sh runs it under wine.
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j"$jobs"

ctest --test-dir build --output-on-failure -j"$jobs"
