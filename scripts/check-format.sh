#!/usr/bin/env bash
# Fails when any C or C++ file under src/, tools/, tests/ or bench/ differs from what .clang-format makes of it.
# Run `clang-format -i` on the files it names to mend them.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- 'src/*.c' 'src/*.cpp' 'src/*.h' 'tools/*.c' 'tools/*.cpp' 'tools/*.h' \
  'tests/*.c' 'tests/*.cpp' 'tests/*.h' 'bench/*.c' 'bench/*.cpp' 'bench/*.h' |
  xargs -0 clang-format --dry-run -Werror
