#!/usr/bin/env bash
# The scaled window in the real game under Xvfb. On a 1920x1080 screen the window is 1280x960 and
# shows each pixel of the game's 640x480 picture as a 2x2 block of exactly the picture the headless
# harness draws of the same screen (title, class screen, summary, world: build/rpg_pictures, the
# README's pictures); F1 fills the screen without a question, the picture smoothed to 1440x1080
# from x 240 with black bars; F1 again gives the 1280x960 window back; a window resized freely
# shows the picture as large as fits, centred, and resized to 640x480 and back, the picture as it
# is and at twice again. Without framebuffer objects the window is today's
# plain 640x480 one. On a 3840x2160 screen the window is 2560x1920 and F1 fills the screen.
# Set SHOTS to a folder to keep the shots for a look.
set -euo pipefail
BUILD=${1:-build}
GAME="$BUILD/rpg"
GAME_LOG=$(mktemp)
REFERENCE=$(mktemp -d)
source tests/scripts/lib/xvfb.sh
remove_when_passed "$REFERENCE"
use_shots_folder "${SHOTS:-}"  # set SHOTS to keep the shots for a look

# check NAME KIND REFERENCE [X Y W H]: the shot NAME of the current window against the harness's
check() {
  local name=$1 kind=$2 reference=$3
  shift 3
  window_shot "$window" "$SHOTS/$name.png"
  echo -n "$name: "
  /usr/bin/python3 tests/scripts/lib/picture_check.py "$kind" "$SHOTS/$name.png" "$REFERENCE/$reference.png" "$@" ||
    fail "$name is not the harness's $reference picture (shots in $SHOTS)"
}

expect_size() {  # expect_size WHAT WIDTHxHEIGHT
  local size
  size=$(window_size "$window")
  [ "$size" = "$2" ] || fail "$1 is $size, not $2"
  echo "$1: $size"
}

press() {  # press KEY...: each key held until the game has drawn its answer
  for k in "$@"; do key_press "$window" "$k"; done
  sleep 0.3
}

no_question() {
  if grep -q "Kivo GL" "$GAME_LOG"; then fail "F1 asked: $(cat "$GAME_LOG")"; fi
}

ASAN_OPTIONS=detect_leaks=0 "$BUILD/rpg_pictures" "$REFERENCE" || fail "the harness drew no pictures"

xvfb_start 1920x1080x24
game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
expect_size "the first window" 1280x960
picture_wait "$window"
check title scaled title
# The keys of tests/pictures/pictures_main.cpp, screen by screen.
press Return Return Down Down
check class scaled class
press Return Right Right Right Down Down Right Right Down Right Right Right Right Up Up Up Up Return a r d e n
check summary scaled summary
press Return
check world scaled world

key_switch "$window"
window=$(window_wait "RPG Game Vardel Style")
expect_size "full screen" 1920x1080
picture_wait "$window"
check full-screen letterbox world 240 0 1440 1080
no_question

key_switch "$window"
window=$(window_wait "RPG Game Vardel Style" "$window")
expect_size "the window after F1 twice" 1280x960
picture_wait "$window"
check world-again scaled world

# Resized freely: 900x600 holds an 800x600 picture, 50 pixels of black on each side.
xdotool windowsize "$window" 900 600
sleep 0.5
expect_size "the resized window" 900x600
check resized letterbox world 50 0 800 600
# At the picture's own size the game draws straight into the window; at twice it is scaled again.
xdotool windowsize "$window" 640 480
sleep 0.5
expect_size "the window resized to 640x480" 640x480
check resized-once scaled world
xdotool windowsize "$window" 1280 960
sleep 0.5
expect_size "the window resized to 1280x960" 1280x960
check resized-twice scaled world
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"
if grep -q ": " "$GAME_LOG"; then fail "unexpected messages: $(cat "$GAME_LOG")"; fi

# An OpenGL 2.1 driver with the older framebuffer extensions only: scaled the same.
MESA_GL_VERSION_OVERRIDE=2.1 MESA_EXTENSION_OVERRIDE="-GL_ARB_framebuffer_object" game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
expect_size "the window through the EXT framebuffer calls" 1280x960
picture_wait "$window"
check ext-title scaled title
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"

# A driver without framebuffer objects: today's plain window, and F1 asks as it always did where
# the display has no 640x480 mode. (Mesa leaves one of the extensions in and says so.)
MESA_GL_VERSION_OVERRIDE=2.1 MESA_EXTENSION_OVERRIDE="-GL_ARB_framebuffer_object -GL_EXT_framebuffer_object" \
  game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
expect_size "the window without framebuffer objects" 640x480
picture_wait "$window"
check plain-title scaled title
key_switch "$window"
box_answer "Kivo GL"
window=$(window_wait "RPG Game Vardel Style")
expect_size "the window after choosing windowed mode" 640x480
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"

# A 3840x2160 screen: four times, and F1 fills it (2880x2160 from x 480).
xvfb_start 3840x2160x24
game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
expect_size "the first window on 3840x2160" 2560x1920
picture_wait "$window"
check title-4k scaled title
key_switch "$window"
window=$(window_wait "RPG Game Vardel Style")
expect_size "full screen on 3840x2160" 3840x2160
picture_wait "$window"
check title-4k-full-screen letterbox title 480 0 2880 2160
no_question
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"
echo "scaled window: ok (shots in $SHOTS)"
