#!/usr/bin/env bash
# The game started from any folder: build/rpg from an empty folder, and the Debian package that
# scripts/package-linux.sh makes, unpacked anywhere, its usr/bin/rpg started from an empty folder.
# Each shows the same title screen as build/rpg started in the project root, and no message box.
# A data/ folder in the working folder still comes first (a modder's own data).
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
ROOT=$PWD
GAME_LOG=$(mktemp)
source tests/scripts/lib/xvfb.sh
work=$(mktemp -d)
cleanup_package() {
  rm -rf "$work" "$GAME_LOG"
  xvfb_cleanup
}
trap cleanup_package EXIT

# The package: built, then unpacked as a player would find it, with everything the game reads.
scripts/package-linux.sh >"$work/package.log" 2>&1 || fail "scripts/package-linux.sh: $(tail -20 "$work/package.log")"
deb=$(ls -t build/rpg_*_*.deb | head -n1)
mkdir "$work/unpacked" "$work/elsewhere"
dpkg-deb -x "$deb" "$work/unpacked"
installed="$work/unpacked/usr"
[ -x "$installed/bin/rpg" ] && [ -x "$installed/bin/rpg-data" ] || fail "no usr/bin/rpg and usr/bin/rpg-data in $deb"
while IFS= read -r -d '' file; do
  cmp -s "$file" "$installed/share/games/rpg/$file" || fail "$deb has no copy of $file"
done < <(find data -type f -print0)
[ -f "$installed/share/applications/rpg.desktop" ] || fail "$deb has no desktop entry"
for size in 32 64 128 256; do
  cmp -s "dist/linux/icons/$size/rpg.png" "$installed/share/icons/hicolor/${size}x$size/apps/rpg.png" ||
    fail "$deb has no ${size}x$size icon"
done
dpkg-deb -f "$deb" Depends | grep -q "timgm6mb-soundfont | fluid-soundfont-gm" || fail "$deb does not bring a soundfont"

xvfb_start

only_window() {  # only_window WINDOW: the screen holds no other named window (no message box)
  local others
  others=$(xwininfo -root -children | grep -E '^ +0x[0-9a-f]+ "' | grep -v "^ *$(printf '0x%x' "$1") " || true)
  [ -z "$others" ] || fail "another window is shown: $others"
}

title_shot() {  # title_shot FOLDER BINARY FILE.png: the title screen of BINARY started in FOLDER
  cd "$1"
  game_start "$2"
  cd "$ROOT"
  local window
  window=$(window_wait "RPG v. 0.1")
  sleep 1  # the title menu is up once the pictures, the font and the tune are loaded
  window_shot "$window" "$3"
  only_window "$window"
  game_quit "$window" 20
  [ "$GAME_STATUS" -eq 0 ] || fail "$2 in $1 ended with status $GAME_STATUS: $(cat "$GAME_LOG")"
  if grep -q ": " "$GAME_LOG"; then fail "$2 in $1 said: $(cat "$GAME_LOG")"; fi
}

same_picture() {  # same_picture A.png B.png WHAT
  local differing
  differing=$(/usr/bin/compare -metric AE "$1" "$2" /dev/null 2>&1 || true)
  [ "$differing" = "0" ] || fail "$3 differs from the game's in the project root in $differing pixels"
}

title_shot "$ROOT" "$BUILD/rpg" "$work/root.png"
# "Start" at (240, 260), red under the cursor.
start=$(/usr/bin/convert "$work/root.png" -crop 75x16+240+260 -format "%[fx:int(255*maxima.r)],%[fx:int(255*maxima.g)]" info:)
[ "${start%,*}" -gt 150 ] && [ "${start#*,}" -lt 60 ] || fail "no red Start on the title screen ($start)"

title_shot "$work/elsewhere" "$BUILD/rpg" "$work/build-elsewhere.png"
same_picture "$work/root.png" "$work/build-elsewhere.png" "build/rpg started in an empty folder"
title_shot "$work/elsewhere" "$installed/bin/rpg" "$work/package-elsewhere.png"
same_picture "$work/root.png" "$work/package-elsewhere.png" "the package's rpg started in an empty folder"

# A working folder with a data/ of its own, short of one picture: the game reads that folder, not
# the data beside it, and names the missing file.
cp -r data "$work/mod"
rm "$work/mod/wmage.bmp"
cd "$work"
mv mod data
game_start "$installed/bin/rpg"
cd "$ROOT"
box=""
for _ in $(seq 600); do  # (xdotool's search does not find SDL's message box by its name)
  box=$(xwininfo -root -children | awk '$2 == "\"ERROR\":" {print $1}')
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no box for the missing picture: $(cat "$GAME_LOG")"
grep -q "data/wmage.bmp" "$GAME_LOG" || fail "the box is not about the missing picture: $(cat "$GAME_LOG")"
for _ in $(seq 40); do
  xwininfo -root -children | grep -q " $box " || break
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return 2>/dev/null || true
  sleep 0.5
done
window=$(window_wait "RPG v. 0.1")
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "the game did not go on after the missing picture: $(cat "$GAME_LOG")"
echo "linux package and any folder: ok"
