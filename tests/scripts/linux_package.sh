#!/usr/bin/env bash
# The packages and the game started from any folder.
# The Debian package and the Windows zip, each made twice by scripts/package-*.sh in two build
# folders of this test (under <build>/package-test): the same bytes both times, and no build folder
# named in the binaries. The Debian package passes lintian without an error or a warning, holds the
# game, its data, the manual pages, the desktop entry, the icons, the software-centre entry, the
# license and the changelog, and these pass their own checkers; the zip holds the game, its data,
# the README and the license.
# Then build/rpg from an empty folder, and the package's games/rpg, unpacked anywhere, started from
# an empty folder: each shows the same title screen as build/rpg started in the project root, and no
# message box. A complete data/ folder in the working folder still comes first (a modder's own
# data); one that is not the game's, or lacks a file, is passed over.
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
# The build folders stay, so that a second run rebuilds only what changed; the folder names differ
# in length, so that a build path left in a binary would show.
packages="$BUILD/package-test"
mkdir -p "$packages"

# The Debian package, twice.
for folder in deb deb-second; do
  rm -f "$packages/$folder"/rpg_*.deb
  scripts/package-linux.sh --no-install --build "$packages/$folder" --out "$packages/$folder" \
    >"$work/package.log" 2>&1 || fail "scripts/package-linux.sh: $(tail -20 "$work/package.log")"
done
deb=$(ls "$packages"/deb/rpg_*_*.deb)
second=$(ls "$packages"/deb-second/rpg_*_*.deb)
sha256sum "$deb" "$second"
cmp "$deb" "$second" || fail "two builds of the Debian package differ"
for binary in "$packages"/deb/rpg "$packages"/deb/rpg-data "$packages"/deb-second/rpg "$packages"/deb-second/rpg-data; do
  if grep -q -F -e "$ROOT" -e "$packages" "$binary"; then fail "$binary names its build folder"; fi
done

# Debian's rules.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian finds errors or warnings"; fi

# What the package holds, unpacked as a player would find it.
mkdir "$work/unpacked" "$work/elsewhere"
dpkg-deb -x "$deb" "$work/unpacked"
installed="$work/unpacked/usr"
[ -x "$installed/games/rpg" ] && [ -x "$installed/games/rpg-data" ] || fail "no usr/games/rpg and usr/games/rpg-data in $deb"
while IFS= read -r -d '' file; do
  cmp -s "$file" "$installed/share/games/rpg/$file" || fail "$deb has no copy of $file"
done < <(find data -type f -print0)
for size in 32 64 128 256; do
  cmp -s "dist/linux/icons/$size/rpg.png" "$installed/share/icons/hicolor/${size}x$size/apps/rpg.png" ||
    fail "$deb has no ${size}x$size icon"
done
dpkg-deb -f "$deb" Depends | grep -q "timgm6mb-soundfont | fluid-soundfont-gm" || fail "$deb does not bring a soundfont"
for page in rpg rpg-data; do
  zcat "$installed/share/man/man6/$page.6.gz" | cmp -s - "dist/linux/$page.6" || fail "$deb has no manual page $page(6)"
  warnings=$(man --warnings -E UTF-8 -l "dist/linux/$page.6" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $page.6: $warnings"
done
grep -q "^License: MIT" "$installed/share/doc/rpg/copyright" || fail "$deb has no copyright file"
# One version everywhere: the changelog's last entry, the manual pages, the software-centre entry.
version=$(dpkg-deb -f "$deb" Version)
zcat "$installed/share/doc/rpg/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's last version is not the package's $version"
for page in rpg rpg-data; do
  grep -q "^\.TH .* \"rpg $version\" " "dist/linux/$page.6" || fail "$page.6 is not of version $version"
done
grep -q "<release version=\"$version\"" dist/linux/*.metainfo.xml || fail "the software-centre entry has no release $version"
desktop-file-validate "$installed/share/applications/rpg.desktop" || fail "desktop-file-validate finds faults"
# The software-centre entry, alone and with the desktop entry and icons it names: not even a
# pedantic remark (a missing content rating, for one, is only a remark).
for check in "validate $installed/share/metainfo/org.vardel.rpg.metainfo.xml" "validate-tree $work/unpacked"; do
  # shellcheck disable=SC2086  # (the command and its file, split)
  appstreamcli $check --no-net --pedantic >"$work/appstream.log" 2>&1 || fail "appstreamcli: $(cat "$work/appstream.log")"
  if grep -E '^[EWIP]: ' "$work/appstream.log"; then fail "appstreamcli $check has remarks"; fi
done

# The Windows zip, twice, and what it holds.
for folder in win win-second; do
  rm -f "$packages/$folder/rpg-windows.zip"
  scripts/package-windows.sh --no-install --build "$packages/$folder" --out "$packages/$folder" \
    >"$work/package.log" 2>&1 || fail "scripts/package-windows.sh: $(tail -20 "$work/package.log")"
done
sha256sum "$packages"/win/rpg-windows.zip "$packages"/win-second/rpg-windows.zip
cmp "$packages"/win/rpg-windows.zip "$packages"/win-second/rpg-windows.zip || fail "two builds of the Windows zip differ"
mkdir "$work/zip"
unzip -q "$packages/win/rpg-windows.zip" -d "$work/zip"
for file in rpg.exe rpg-data.exe; do [ -s "$work/zip/rpg/$file" ] || fail "the zip has no $file"; done
while IFS= read -r -d '' file; do
  cmp -s "$file" "$work/zip/rpg/$file" || fail "the zip has no copy of $file"
done < <(find data -type f -print0)
tr -d '\r' <"$work/zip/rpg/LICENSE.txt" | cmp -s - LICENSE || fail "the zip has no LICENSE.txt"
grep -q $'\r$' "$work/zip/rpg/LICENSE.txt" || fail "the zip's LICENSE.txt has no Windows line ends"
tr -d '\r' <"$work/zip/rpg/README.txt" | cmp -s - dist/windows/README.txt || fail "the zip has no README.txt"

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
start_is_red "$work/root.png"

title_shot "$work/elsewhere" "$BUILD/rpg" "$work/build-elsewhere.png"
same_picture "$work/root.png" "$work/build-elsewhere.png" "build/rpg started in an empty folder"
title_shot "$work/elsewhere" "$installed/games/rpg" "$work/package-elsewhere.png"
same_picture "$work/root.png" "$work/package-elsewhere.png" "the package's rpg started in an empty folder"

# Started in a home folder that holds a data/ folder of its own (notes, not the game's files), or in
# one whose data/ lacks a picture: the installed game reads its own data, and says nothing.
mkdir -p "$work/home/data" "$work/short"
echo "shopping: bread, milk" >"$work/home/data/notes.txt"
title_shot "$work/home" "$installed/games/rpg" "$work/package-home.png"
same_picture "$work/root.png" "$work/package-home.png" "the package's rpg started in a home folder with a data/"
cp -r data "$work/short/data"
rm "$work/short/data/wmage.bmp"
title_shot "$work/short" "$installed/games/rpg" "$work/package-short.png"
same_picture "$work/root.png" "$work/package-short.png" "the package's rpg started beside an incomplete data/"

# A modder's complete data/ in the working folder comes first: its own letters (the glyph sheet
# negated) are on the title screen.
mkdir "$work/mod"
cp -r data "$work/mod/data"
/usr/bin/convert data/Font.bmp -negate "BMP3:$work/mod/data/Font.bmp"
title_shot "$work/mod" "$installed/games/rpg" "$work/package-mod.png"
differing=$(/usr/bin/compare -metric AE "$work/root.png" "$work/package-mod.png" /dev/null 2>&1 || true)
[ "$differing" != "0" ] || fail "the modder's glyph sheet is not shown"
echo "packages and any folder: ok"
