#!/usr/bin/env bash
# The whole game process beside the bare program (bench/bare/bare_main.cpp: an SDL2 + OpenGL +
# FluidSynth program that only clears and swaps its window at 60 fps and plays the same tune), at
# two sizes, each on a private Xvfb:
#   1x   a 640x480 window on a screen whose one mode is 640x480, F1 a switch of the display's mode
#        to full screen and back: the game as it always was (rpg --scale 1 --exclusive-fullscreen)
#        beside bare --scale 1; and the game with its defaults on the same screen ("1x offscreen":
#        drawn into its offscreen picture and copied into the window unscaled, F1 a window
#        covering the screen), which shows what the offscreen picture itself costs;
#   2x   a 1280x960 window on a 1920x1080 screen: the game with its defaults (its picture copied
#        at twice its size; F1 a window covering the screen, the picture smoothed to 1440x1080)
#        beside bare --scale 2 (clears and swaps a 1280x960 window; F1 a window covering the
#        screen).
# Reports, as medians of RUNS runs and as ratios of each game to the bare program of its size:
#   cpu title    share of one core over MEASURE seconds in the title menu (bare: its only screen)
#   cpu world    the same standing in the overworld (keys through the creation screens)
#                (with the frames a second in the same time, and the CPU time a frame: on a busy
#                machine the frame rate drops and the share with it, the time a frame much less)
#   page faults  minor page faults a frame, in the same times (the heap setting,
#                posix/heap_tuning.cpp, keeps them near 0)
#   peak RSS     VmHWM at the end of the run (after the F1 switches)
#   start        process start to its first buffer swap
#   F1           the F1 key taken from SDL's queue to the first swap of the new window, to full
#                screen and back (the bare program closes and reopens its window and context)
# Times come from a preloaded shim (libswap_stamp.so) that stamps each swap, window and F1 on
# CLOCK_MONOTONIC. A benchmark: it asserts nothing.
#
#   bench/whole_process.sh [BUILD [RUNS [MEASURE]]]   from the project root; BUILD defaults to
#                                                     build-release, a Release build with
#                                                     -DRPG_BENCHMARKS=ON (targets rpg, bare,
#                                                     swap_stamp)
# GAME=path/to/rpg replaces the game binary (to measure another build against the same bare one;
# it must take --scale and --exclusive-fullscreen).
set -euo pipefail
BUILD=${1:-build-release}
RUNS=${2:-3}
MEASURE=${3:-10}
GAME=${GAME:-$BUILD/rpg}
BARE=$BUILD/bare
SHIM=$(realpath "$BUILD/libswap_stamp.so")
OUT=$(mktemp -d)
GAME_LOG=$OUT/log.txt
source tests/scripts/lib/xvfb.sh

for file in "$GAME" "$BARE" "$SHIM"; do
  [ -x "$file" ] || [ -f "$file" ] || fail "missing $file: build rpg, bare and swap_stamp in $BUILD"
done

xvfb_start 640x480x24
DISPLAY_1X=$DISPLAY
xvfb_start 1920x1080x24
DISPLAY_2X=$DISPLAY
CLOCK_TICKS=$(getconf CLK_TCK)

# start DIR PROGRAM [OPTION...]: the program in the background with the shim; the start stamp in
# DIR/start
start() {
  local dir=$1
  shift
  mkdir -p "$dir"
  : >"$dir/stamps"
  SDL_AUDIODRIVER=dummy SWAP_STAMP_LOG="$dir/stamps" LD_PRELOAD="$SHIM" \
    python3 -c 'import os, sys, time
open(sys.argv[1], "w").write(str(time.monotonic_ns()))
os.execv(sys.argv[2], sys.argv[2:])' "$dir/start" "$@" >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
}

# wait_swaps DIR N: until the stamps hold at least N swaps
wait_swaps() {
  for _ in $(seq 300); do
    [ "$(grep -c '^swap' "$1/stamps")" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "no picture after 15 s ($1)"
}

# cpu_share LABEL DIR: the process's share of one core over MEASURE seconds and the swaps in
# them, into DIR/LABEL
cpu_share() {
  local before after faults0 faults1 t0 t1 swaps0 swaps1
  before=$(awk '{print $14 + $15}' "/proc/$GAME_PID/stat")
  faults0=$(awk '{print $10}' "/proc/$GAME_PID/stat")
  swaps0=$(grep -c '^swap' "$2/stamps")
  t0=$(date +%s%N)
  sleep "$MEASURE"
  after=$(awk '{print $14 + $15}' "/proc/$GAME_PID/stat")
  faults1=$(awk '{print $10}' "/proc/$GAME_PID/stat")
  swaps1=$(grep -c '^swap' "$2/stamps")
  t1=$(date +%s%N)
  awk -v ticks=$((after - before)) -v ns=$((t1 - t0)) -v hz="$CLOCK_TICKS" -v swaps=$((swaps1 - swaps0)) \
    -v faults=$((faults1 - faults0)) 'BEGIN {print ticks / hz / (ns / 1e9), swaps / (ns / 1e9), faults / swaps}' >"$2/$1"
}

# switch DIR FROM TO: F1 in the window titled FROM, waits for the first picture of the one titled TO
switch() {
  local dir=$1 title=$3 windows
  windows=$(grep -c '^window' "$dir/stamps")
  key_focus "$(window_wait "$2")"
  xdotool keydown F1
  sleep 0.1
  xdotool keyup F1
  for _ in $(seq 300); do
    [ "$(grep -c '^window' "$dir/stamps")" -gt "$windows" ] && break
    sleep 0.05
  done
  wait_swaps "$dir" "$(($(grep -c '^swap' "$dir/stamps") + 1))"
  window_wait "$title" >/dev/null
  sleep 2
}

# finish DIR TITLE: peak RSS, then Escape in the window titled TITLE until the process ends
finish() {
  awk '/^VmHWM/ {print $2}' "/proc/$GAME_PID/status" >"$1/hwm_kb"
  key_focus "$(window_wait "$2")"
  xdotool keydown Escape
  game_wait_exit 30
  xdotool keyup Escape 2>/dev/null || true
}

# bare DIR SCALE: one run of the bare program
bare() {
  local dir=$1
  start "$dir" "$BARE" --scale "$2"
  wait_swaps "$dir" 1
  window=$(window_wait bare)
  sleep 2
  cpu_share cpu_title "$dir"
  cp "$dir/cpu_title" "$dir/cpu_world"
  switch "$dir" bare "bare full screen"
  switch "$dir" "bare full screen" bare
  finish "$dir" bare
}

# game DIR [OPTION...]: one run of the game
game() {
  local dir=$1
  shift
  start "$dir" "$GAME" "$@"
  wait_swaps "$dir" 1
  window=$(window_wait "RPG v. 0.1")
  sleep 2
  cpu_share cpu_title "$dir"
  keys_into_world "$window"
  sleep 2
  cpu_share cpu_world "$dir"
  switch "$dir" "RPG v. 0.1" "RPG Game Vardel Style"
  switch "$dir" "RPG Game Vardel Style" "RPG Game Vardel Style"
  finish "$dir" "RPG Game Vardel Style"
}

for run in $(seq "$RUNS"); do
  export DISPLAY=$DISPLAY_1X
  bare "$OUT/bare1x$run" 1
  game "$OUT/game1x$run" --scale 1 --exclusive-fullscreen
  game "$OUT/offscreen1x$run"
  export DISPLAY=$DISPLAY_2X
  bare "$OUT/bare2x$run" 2
  game "$OUT/game2x$run"
done

python3 - "$OUT" "$RUNS" <<'EOF'
import statistics, sys

out, runs = sys.argv[1], int(sys.argv[2])

def measures(kind, run):
    folder = f"{out}/{kind}{run}"
    read = lambda name: open(f"{folder}/{name}").read().strip()
    share = lambda name: [float(x) for x in read(name).split()]
    stamps = [line.split() for line in open(f"{folder}/stamps")]
    start = int(read("start"))
    swaps = [int(t) for what, t in stamps if what == "swap"]
    switches = []
    for i, (what, t) in enumerate(stamps):
        if what != "f1":
            continue
        made = next(int(u) for w, u in stamps[i:] if w == "window")
        switches.append(next(s for s in swaps if s > made) - int(t))
    return {
        "cpu title (% of a core)": 100 * share("cpu_title")[0],
        "cpu world (% of a core)": 100 * share("cpu_world")[0],
        "frames/s title": share("cpu_title")[1],
        "frames/s world": share("cpu_world")[1],
        "cpu ms a frame title": 1000 * share("cpu_title")[0] / share("cpu_title")[1],
        "cpu ms a frame world": 1000 * share("cpu_world")[0] / share("cpu_world")[1],
        "page faults a frame title": share("cpu_title")[2],
        "page faults a frame world": share("cpu_world")[2],
        "peak RSS (MB)": int(read("hwm_kb")) / 1024,
        "start to first picture (s)": (swaps[0] - start) / 1e9,
        "F1 to first picture (s)": statistics.median(switches) / 1e9,
        "f1 all": [s / 1e9 for s in switches],
    }

def ratio(a, b):
    return f"{a / b:5.2f}x" if b else "     -"

# Each game beside the bare program of its size.
columns = (("bare1x", "bare 1x", None), ("game1x", "game 1x", "bare1x"),
           ("offscreen1x", "offscr 1x", "bare1x"), ("bare2x", "bare 2x", None), ("game2x", "game 2x", "bare2x"))
table = {kind: [measures(kind, run) for run in range(1, runs + 1)] for kind, _, _ in columns}
print(f"whole process, medians of {runs} runs ({out})")
print(f"{'':28}" + "".join(f" {title:>9}" + ("" if peer is None else f" {'ratio':>6}") for _, title, peer in columns)
      + f" {'2x/1x':>6}")
for name in table["bare1x"][0]:
    if name == "f1 all":
        continue
    median = {kind: statistics.median(m[name] for m in table[kind]) for kind, _, _ in columns}
    line = f"{name:28}"
    for kind, _, peer in columns:
        line += f" {median[kind]:9.3f}"
        if peer is not None:
            line += f" {ratio(median[kind], median[peer])}"
    print(line + f" {ratio(median['game2x'], median['game1x'])}")
for kind, title, _ in columns:
    print(f"{title} F1 switches (s):", " ".join(f"{s:.3f}" for m in table[kind] for s in m["f1 all"]))
EOF
