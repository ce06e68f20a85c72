#!/usr/bin/env bash
# Character creation in the real game under Xvfb: from the title through Start, a gender, a
# class, a few skill points, "Next >>" and a typed name into the world, with window shots along
# the way. Set SHOTS to a folder to keep the shots for a look.
set -euo pipefail
BUILD=${1:-build}
GAME="$BUILD/rpg"
GAME_LOG=$(mktemp)
source tests/scripts/lib/xvfb.sh
use_shots_folder "${SHOTS:-}"  # set SHOTS to keep the shots for a look

# count_pixels FILE X Y W H red|drawn: how many pixels of the rectangle are clearly red (the
# highlight colour on the real glyphs), or anything but black.
count_pixels() {
  local file=$1 x=$2 y=$3 w=$4 h=$5 kind=$6
  /usr/bin/convert "$file" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
    awk -v kind="$kind" -F'[(),]' 'NR > 1 {
      r = $3 + 0; g = $4 + 0; b = $5 + 0
      if (kind == "red" && r > 150 && g < 80 && b < 80) n++
      if (kind == "drawn" && r + g + b > 30) n++
    } END { print n + 0 }'
}

expect_red() {  # expect_red SHOT WHAT X Y W H
  local n
  n=$(count_pixels "$1" "$3" "$4" "$5" "$6" red)
  [ "$n" -gt 10 ] || fail "$2 is not drawn red in $(basename "$1") ($n red pixels)"
}

expect_not_red() {
  local n
  n=$(count_pixels "$1" "$3" "$4" "$5" "$6" red)
  [ "$n" -eq 0 ] || fail "$2 is drawn red in $(basename "$1") ($n red pixels)"
}

shoot() {  # shoot NAME: a shot of the game window, once the last keys have been drawn
  sleep 0.3
  window_shot "$window" "$SHOTS/$1.png"
  echo "$SHOTS/$1.png"
}

press() {  # press KEY...: each key held until the game has drawn its answer
  for k in "$@"; do key_press "$window" "$k"; done
}

xvfb_start 640x480x24
game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
sleep 0.5

shot=$(shoot 1-title)
expect_red "$shot" "Start" 240 260 80 16
expect_not_red "$shot" "How to Play" 240 300 170 16

press Down
shot=$(shoot 2-title-how-to-play)
expect_red "$shot" "How to Play" 240 300 170 16
expect_not_red "$shot" "Start" 240 260 80 16

press Up Return
shot=$(shoot 3-gender)
expect_red "$shot" "<Male>" 40 40 95 16
expect_not_red "$shot" "Female" 40 60 95 16

press Down
shot=$(shoot 4-gender-female)
expect_red "$shot" "<Female>" 40 60 125 16

press Return
shot=$(shoot 5-class)
expect_red "$shot" "<Fighter>" 40 80 140 16
expect_not_red "$shot" "the other classes" 40 100 160 140

press Return
shot=$(shoot 6-skill-fighter)
expect_red "$shot" "Strength" 40 120 125 16
drawn=$(count_pixels "$shot" 300 0 125 100 drawn)
[ "$drawn" -gt 2500 ] || fail "no Fighter portrait at x 300..425, y 0..100 ($drawn pixels drawn)"
outside=$(count_pixels "$shot" 430 0 200 100 drawn)
[ "$outside" -eq 0 ] || fail "something drawn right of the portrait ($outside pixels)"

press Right Right Right Down Right Right Up Up
shot=$(shoot 7-skill-next)
expect_red "$shot" "Next >>" 40 280 110 16
expect_not_red "$shot" "the stat rows" 40 120 200 150

press Return a r d e n
shot=$(shoot 8-name)
expect_not_red "$shot" "the summary's texts" 0 0 300 480
expect_not_red "$shot" "the summary's texts" 300 100 340 380
drawn=$(count_pixels "$shot" 300 0 125 100 drawn)
[ "$drawn" -gt 2500 ] || fail "no Fighter portrait on the summary ($drawn pixels drawn)"
typed=$(count_pixels "$shot" 40 320 80 16 drawn)
[ "$typed" -gt 40 ] || fail "the typed name is not shown ($typed pixels drawn)"

press Return
shoot 9-world >/dev/null
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended in the world: $(cat "$GAME_LOG")"

game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"
if grep -q ": " "$GAME_LOG"; then
  fail "unexpected messages: $(cat "$GAME_LOG")"
fi
echo "character creation: ok (shots in $SHOTS)"
