#!/usr/bin/env bash
# The README's pictures (docs/pictures/) are what scripts/readme-pictures.sh draws from the tree as
# it is, byte for byte: drawn twice they are the same, and the game has not changed under them.
set -euo pipefail
BUILD=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/1" "$out/2"
for run in 1 2; do
  "$BUILD/rpg_pictures" "$out/$run" || { echo "rpg_pictures failed"; exit 1; }
done
status=0
for picture in "$out"/1/*.png; do
  name=$(basename "$picture")
  if ! cmp -s "$picture" "$out/2/$name"; then
    echo "$name: two runs drew different bytes"
    status=1
  fi
  if ! cmp -s "$picture" "docs/pictures/$name"; then
    echo "docs/pictures/$name differs from what the game draws now: run scripts/readme-pictures.sh"
    status=1
  fi
done
for picture in docs/pictures/*.png; do
  [ -f "$out/1/$(basename "$picture")" ] || { echo "$picture: no longer drawn"; status=1; }
done
[ "$status" -eq 0 ] && echo "README pictures reproducible: ok"
exit "$status"
