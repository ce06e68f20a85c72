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
remove_when_passed "$home"

xvfb_start 640x480x24
cd "$home"
game_start "$BUILD/rpg"
window=$(window_wait "RPG v. 0.1")
sleep 1  # the title menu is up once the pictures, the font and the tune are loaded
window_shot "$window" "$home/title.png"
# The glyph sheet and everything before it loaded.
start_is_red "$home/title.png"
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"
if grep -q "Failed to load" "$GAME_LOG"; then
  fail "the game read the home folder's data/: $(cat "$GAME_LOG")"
fi
[ "$(ls "$home/data")" = "notes.txt" ] || fail "the home folder's data/ changed: $(ls "$home/data")"
echo "data folder: ok"
