#!/usr/bin/env bash
# The Windows build under wine on Xvfb: the window and its title, keys, the title screen's picture,
# the game started from the folder above its own (as rpg\rpg.exe), the F1 switch (with wine's
# virtual desktop, which offers 640x480, and without it, which makes the game ask), Escape, a
# missing data file's message box, and the GDI bitmap conversion against our own.
set -euo pipefail
BUILD=${1:-build}
WIN="$BUILD/win"
GAME_LOG=$(mktemp)
source tests/scripts/lib/xvfb.sh
[ -x "$WIN/rpg.exe" ] || fail "no Windows build in $WIN (scripts/test.sh builds it)"

export WINEPREFIX="$(cd "$WIN" && pwd)/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stage=$(mktemp -d)
cleanup_wine() {
  timeout 20 wineserver -k 2>/dev/null || true
  rm -rf "$stage"
  xvfb_cleanup
}
xvfb_start 1024x768x24
trap cleanup_wine EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  timeout 180 wineboot -i >/dev/null 2>&1 || fail "cannot make the wine prefix"
fi
wine_reg() { timeout 60 wine reg "$@" >/dev/null 2>&1; }
wine_reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f || true
timeout 30 wineserver -w || true

# The player's folder, as the zip unpacks it: rpg\rpg.exe beside rpg\data\.
player="$stage/rpg"
mkdir "$player"
cp "$WIN/rpg.exe" "$player/"
cp -r data "$player/data"

run_game() {  # run_game [FOLDER EXE]: in the player's folder (or FOLDER), in the background
  local folder=${1:-$player} exe=${2:-rpg.exe}
  (cd "$folder" && exec timeout 120 wine "$exe") >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
}

into_world() {  # from the title into the world, then time for the world's first frames
  keys_into_world "$1"
  sleep 1
}

# 0. The Linux game's pictures, to hold the Windows game's against.
echo "wine: step 0" >&2
game_start "$BUILD/rpg"
window=$(window_wait "RPG v. 0.1")
sleep 1
window_shot "$window" "$stage/linux-title.png"
into_world "$window"
window_shot "$window" "$stage/linux-world.png"
[ "$(pixel_at "$stage/linux-world.png" 100 100)" != "0,0,0" ] || fail "the Linux game did not reach the world"
game_quit "$window" 30
same_picture() {  # same_picture A.png B.png WHAT
  local differing
  differing=$(/usr/bin/compare -metric AE "$1" "$2" /dev/null 2>&1 || true)
  [ "$differing" = "0" ] || fail "$3 differs between Linux and Windows in $differing pixels"
}

# 1. Plain X: the window, the title screen, F1 refused by the display: the question, Yes.
echo "wine: step 1" >&2
run_game
window=$(window_wait "RPG v. 0.1")
sleep 1
window_shot "$window" "$stage/title.png"
same_picture "$stage/linux-title.png" "$stage/title.png" "the title screen"
# "Start" red under the cursor; "How to Play" at (240, 300), white.
start_is_red "$stage/title.png"
other=$(/usr/bin/convert "$stage/title.png" -crop 165x16+240+300 -format "%[fx:int(255*maxima.r)],%[fx:int(255*maxima.g)]" info:)
[ "${other#*,}" -gt 150 ] || fail "no white How to Play on the title screen ($other)"
key_hold "$window" F1
box_answer "Kivo GL"  # Yes
window=$(window_wait "RPG Game Vardel Style")
sleep 1
into_world "$window"
window_shot "$window" "$stage/world.png"
same_picture "$stage/linux-world.png" "$stage/world.png" "the world's first view"
game_quit "$window" 30
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS"

# 1b. Started as rpg\rpg.exe from the folder above, which has no data\: the game reads the data\
# beside rpg.exe, and shows the same title screen and no message box.
echo "wine: step 1b" >&2
run_game "$stage" 'rpg\rpg.exe'
window=$(window_wait "RPG v. 0.1")
sleep 1
window_shot "$window" "$stage/title-above.png"
same_picture "$stage/linux-title.png" "$stage/title-above.png" "the title screen started from the folder above"
if xwininfo -root -children | grep -q '"ERROR"'; then fail "a message box started from the folder above"; fi
game_quit "$window" 30
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS"

# 2. A missing picture: its message box, answered, and the game goes on.
echo "wine: step 2" >&2
mv "$player/data/wmage.bmp" "$stage/wmage.bmp"
run_game
box_answer "ERROR"
window=$(window_wait "RPG v. 0.1")
game_quit "$window" 30
[ "$GAME_STATUS" -eq 0 ] || fail "the game did not go on after the missing picture"
mv "$stage/wmage.bmp" "$player/data/wmage.bmp"

# 3. Wine's virtual desktop offers 640x480: F1 goes full screen without a question. Its windows are
echo "wine: step 3" >&2
# no X windows of their own, so the game's titles are read from inside wine.
wine_reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f
wine_reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
timeout 30 wineserver -w || true  # the desktop is chosen when wine starts anew
cp "$WIN/win_titles.exe" "$stage/"
titles() { (cd "$stage" && timeout 30 wine win_titles.exe 2>/dev/null | tr -d '\r'); }
run_game
for _ in $(seq 300); do titles | grep -qx "RPG v. 0.1" && break; sleep 0.2; done
titles | grep -qx "RPG v. 0.1" || fail "no first window on the virtual desktop"
desktop=$(window_wait "Default - Wine desktop")
key_hold "$desktop" F1
for _ in $(seq 300); do titles | grep -qx "RPG Game Vardel Style" && break; sleep 0.2; done
titles | grep -qx "RPG Game Vardel Style" || fail "F1 gave no full-screen window"
titles | grep -qx "Kivo GL" && fail "the virtual desktop's 640x480 mode was refused"
game_quit "$desktop" 30
[ "$GAME_STATUS" -eq 0 ] || fail "Escape on the virtual desktop ended with status $GAME_STATUS"
wine_reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f || true

# 4. Two independent conversions check each other: GDI's (rpg-data.exe) and ours (rpg-data).
echo "wine: step 4" >&2
if [ -x "$WIN/rpg-data.exe" ] && [ -x "$BUILD/rpg-data" ]; then
  cp "$WIN/rpg-data.exe" "$stage/"
  compared=0
  for file in data/*.bmp tests/fuzz/corpus/dib_decoder/*; do
    [ -f "$file" ] || continue
    cp "$file" "$stage/in.bmp"
    ours=0
    "$BUILD/rpg-data" decode "$file" "$stage/ours.ppm" >/dev/null 2>&1 || ours=$?
    theirs=0
    (cd "$stage" && timeout 60 wine rpg-data.exe decode in.bmp gdi.ppm >/dev/null 2>&1) || theirs=$?
    if [ "$ours" -eq 0 ] && [ "$theirs" -eq 0 ]; then
      cmp -s "$stage/ours.ppm" "$stage/gdi.ppm" || fail "GDI and our conversion differ on $file"
      compared=$((compared + 1))
    elif [ "$ours" -eq 0 ]; then
      fail "GDI refused $file, which we decode"
    fi
    rm -f "$stage/ours.ppm" "$stage/gdi.ppm"
  done
  [ "$compared" -gt 0 ] || fail "no bitmap compared"
  echo "compared $compared bitmaps"
fi
echo "windows under wine: ok"
