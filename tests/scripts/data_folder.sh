#!/usr/bin/env bash
# The real game started as a desktop entry starts it: in a home folder that holds a data/ folder of
# the player's own (notes, not the game's files). The game reads its files from beside its
# executable instead: no message, and the title menu shows.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
GAME_LOG=$(mktemp)
source tests/scripts/lib/xvfb.sh
home=$(mktemp -d)
mkdir -p "$home/data"
echo "shopping: bread, milk" >"$home/data/notes.txt"
trap 'xvfb_cleanup; rm -rf "$home"' EXIT

xvfb_start 640x480x24
trap 'xvfb_cleanup; rm -rf "$home"' EXIT
cd "$home"
game_start "$BUILD/rpg"
window=$(window_wait "RPG v. 0.1")
sleep 1  # the title menu is up once the pictures, the font and the tune are loaded
window_shot "$window" "$home/title.png"
# "Start" at (240, 260), red under the cursor: the glyph sheet and everything before it loaded.
start=$(/usr/bin/convert "$home/title.png" -crop 75x16+240+260 -format "%[fx:int(255*maxima.r)],%[fx:int(255*maxima.g)]" info:)
[ "${start%,*}" -gt 150 ] && [ "${start#*,}" -lt 60 ] || fail "no red Start on the title screen ($start): $(cat "$GAME_LOG")"
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"
if grep -q "Failed to load" "$GAME_LOG"; then
  fail "the game read the home folder's data/: $(cat "$GAME_LOG")"
fi
[ "$(ls "$home/data")" = "notes.txt" ] || fail "the home folder's data/ changed: $(ls "$home/data")"
echo "data folder: ok"
