#!/usr/bin/env bash
# The real game in a real window under Xvfb: titles, the F1 switch, Escape, closing, no display.
set -euo pipefail
BUILD=${1:-build}
GAME="$BUILD/rpg"
GAME_LOG=$(mktemp)
source tests/scripts/lib/xvfb.sh

# Without any display the game says why it cannot open its window and ends.
status=0
output=$(LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$GAME" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "without a display: status $status"
grep -q "Window Creation Error." <<<"$output" || fail "without a display it did not say why: $output"

# A 640x480 screen offers the full-screen mode, so F1 needs no question.
xvfb_start 640x480x24
game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
size=$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$size" = "640x480" ] || fail "first window is $size"
key_hold "$window" F1
window=$(window_wait "RPG Game Vardel Style")
key_hold "$window" F1
window=$(window_wait "RPG Game Vardel Style" "$window")
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"

# Closing the window as a window manager would.
game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
sleep 0.5
"$BUILD/x_close_window" "$window"
game_wait_exit 20
[ "$GAME_STATUS" -eq 0 ] || fail "closing ended with status $GAME_STATUS: $(cat "$GAME_LOG")"

# With no audio device (as here) the game shows no message and does not stall.
if grep -q ": " "$GAME_LOG"; then
  fail "unexpected messages: $(cat "$GAME_LOG")"
fi
echo "real window: ok"
