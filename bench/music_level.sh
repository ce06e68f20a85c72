#!/usr/bin/env bash
# The game's music as the player hears it: the real game on a private Xvfb, its sound written to
# a file by SDL's disk audio driver (as fast as FluidSynth renders it), then measured by
# tools/audio_level.py: RMS and peak in dBFS over the whole tune and over its first 30 seconds,
# and the samples at the limit. A measurement: it asserts nothing.
#
#   bench/music_level.sh [BUILD [SECONDS]]   from the project root; BUILD defaults to build;
#                                            SECONDS of sound are captured (120: the tune and
#                                            its fading end)
# GAME=path/to/rpg replaces the game binary; KEEP=file.raw keeps the capture.
set -euo pipefail
BUILD=${1:-build}
SECONDS_WANTED=${2:-120}
GAME=${GAME:-$BUILD/rpg}
OUT=$(mktemp -d)
GAME_LOG=$OUT/log.txt
AUDIO=$OUT/audio.raw
source tests/scripts/lib/xvfb.sh

[ -x "$GAME" ] || fail "missing $GAME: build the rpg target in $BUILD"
xvfb_start 640x480x24
trap 'xvfb_cleanup; rm -rf "$OUT"' EXIT
# 16-bit stereo at 44100 frames a second, as the sequencer opens its device.
bytes_wanted=$((SECONDS_WANTED * 44100 * 4))
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=0 game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
# The device plays exact silence until the tune has loaded; FluidSynth's dithered output never does.
start=""
for _ in $(seq 1200); do
  if [ -z "$start" ]; then
    start=$(cmp "$AUDIO" /dev/zero 2>/dev/null | sed -n 's/.* differ: byte \([0-9]*\),.*/\1/p' || true)
  fi
  if [ -n "$start" ] && [ "$(stat -c %s "$AUDIO")" -ge $((start + bytes_wanted)) ]; then break; fi
  sleep 0.1
done
game_quit "$window" 30
[ -n "$start" ] || fail "the game played nothing"
# From the frame (4 bytes) that holds the first sound.
dd if="$AUDIO" of="$OUT/tune.raw" iflag=skip_bytes,count_bytes skip=$(((start - 1) / 4 * 4)) \
  count="$bytes_wanted" status=none
[ "$(stat -c %s "$OUT/tune.raw")" -eq "$bytes_wanted" ] || fail "less than $SECONDS_WANTED s of sound"
[ -z "${KEEP:-}" ] || cp "$OUT/tune.raw" "$KEEP"

python3 tools/audio_level.py "$OUT/tune.raw" --loudest | sed "s|$OUT/tune.raw|whole tune|"
python3 tools/audio_level.py "$OUT/tune.raw" --seconds 30 | sed "s|$OUT/tune.raw|first 30 s|"
