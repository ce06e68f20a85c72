#!/usr/bin/env bash
# The real game in a real window under Xvfb: titles, the F1 switch, Escape, closing, no display;
# the command line (--help, refusals), the plain window of --scale 1 and the display-mode switch
# of --exclusive-fullscreen. (The scaled picture itself: scaled_window.sh.)
set -euo pipefail
BUILD=${1:-build}
GAME="$BUILD/rpg"
GAME_LOG=$(mktemp)
source tests/scripts/lib/xvfb.sh
use_shots_folder "${SHOTS:-}"  # set SHOTS to keep the shots for a look

# Without any display the game says why it cannot open its window and ends.
status=0
output=$(LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$GAME" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "without a display: status $status"
grep -q "Window Creation Error." <<<"$output" || fail "without a display it did not say why: $output"

# The options: --help lists them; anything else is refused with the reason and the usage, status 2.
status=0
output=$("$GAME" --help 2>/dev/null) || status=$?
[ "$status" -eq 0 ] || fail "--help: status $status"
for option in "--scale N" "--exclusive-fullscreen" "--help"; do
  grep -q -- "$option" <<<"$output" || fail "--help does not list $option: $output"
done
refused() {  # refused REASON ARGUMENT...: the game ends at once with status 2, the reason and the usage
  local reason=$1 status=0 errors
  shift
  errors=$(env -u DISPLAY timeout 20 "$GAME" "$@" 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 2 ] || fail "rpg $*: status $status, not 2"
  grep -qF -- "$reason" <<<"$errors" || fail "rpg $*: no '$reason' in: $errors"
  grep -q -- "^Usage: rpg" <<<"$errors" || fail "rpg $*: no usage after the reason: $errors"
}
refused "unknown option '--bogus'" --bogus
refused "--scale needs a whole number from 1 to 8, not '9'" --scale 9
refused "--scale needs a whole number from 1 to 8, not 'x'" --scale x
refused "--scale needs a whole number from 1 to 8" --scale
refused "unexpected argument 'data'" data

# A 640x480 screen offers the full-screen mode, so F1 needs no question, neither when it fills the
# screen (the default) nor when it switches the display's mode (as the game always did).
xvfb_start 640x480x24
for options in "" "--scale 1 --exclusive-fullscreen"; do
  # shellcheck disable=SC2086
  game_start "$GAME" $options
  window=$(window_wait "RPG v. 0.1")
  size=$(window_size "$window")
  [ "$size" = "640x480" ] || fail "first window is $size ($options)"
  key_switch "$window"
  window=$(window_wait "RPG Game Vardel Style")
  size=$(window_size "$window")
  [ "$size" = "640x480" ] || fail "full screen is $size ($options)"
  key_switch "$window"
  window=$(window_wait "RPG Game Vardel Style" "$window")
  game_quit "$window" 20
  [ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS ($options): $(cat "$GAME_LOG")"
  if grep -q "Kivo GL" "$GAME_LOG"; then fail "F1 asked ($options): $(cat "$GAME_LOG")"; fi
done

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

# A 1024x768 screen offers no 640x480 mode: F1 fills the screen without a question; with
# --exclusive-fullscreen the game asks, and Yes keeps a window.
xvfb_start 1024x768x24
game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
key_switch "$window"
window=$(window_wait "RPG Game Vardel Style")
size=$(window_size "$window")
[ "$size" = "1024x768" ] || fail "full screen on 1024x768 is $size"
game_quit "$window" 20
if grep -q "Kivo GL" "$GAME_LOG"; then fail "F1 asked: $(cat "$GAME_LOG")"; fi

game_start "$GAME" --exclusive-fullscreen
window=$(window_wait "RPG v. 0.1")
key_switch "$window"
box_answer "Kivo GL"  # Yes
window=$(window_wait "RPG Game Vardel Style")
size=$(window_size "$window")
[ "$size" = "640x480" ] || fail "the window chosen instead of full screen is $size"
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"
grep -q "Kivo GL: The Requested Fullscreen Mode Is Not Supported By" "$GAME_LOG" ||
  fail "--exclusive-fullscreen did not ask: $(cat "$GAME_LOG")"

# --scale fixes the multiple, whatever fits: twice on this screen, where once fits.
game_start "$GAME" --scale 2
window=$(window_wait "RPG v. 0.1")
size=$(window_size "$window")
[ "$size" = "1280x960" ] || fail "the window of --scale 2 is $size"
game_quit "$window" 20

# --scale 1 is the plain window: enlarged, it shows more of the world at the same scale, where a
# scaled window would show the same world larger with black bars.
game_start "$GAME" --scale 1
window=$(window_wait "RPG v. 0.1")
picture_wait "$window"
keys_into_world "$window"
xdotool windowsize "$window" 900 600
sleep 0.5
window_shot "$window" "$SHOTS/plain-900x600.png"
size=$(/usr/bin/convert "$SHOTS/plain-900x600.png" -format "%wx%h" info:)
[ "$size" = "900x600" ] || fail "the resized plain window is $size"
for column in 20 700 880; do
  lit=$(/usr/bin/convert "$SHOTS/plain-900x600.png" -crop "1x600+$column+0" +repage -format "%[fx:mean>0.05]" info:)
  [ "$lit" = "1" ] || fail "column $column of the enlarged plain window is dark (shot in $SHOTS)"
done
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"
echo "real window: ok"
