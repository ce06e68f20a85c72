# Helpers for real-window tests: a private Xvfb, the game under it, keys, window shots.
# Source it; call xvfb_start first. Every process started here is ended by xvfb_cleanup (trap),
# which also removes GAME_LOG and the folders given to remove_when_passed once the run has passed
# (after a failure they stay for a look).

XVFB_PID=""
XVFB_PIDS=""
GAME_PID=""
PASSED_SCRATCH=""

remove_when_passed() {  # remove_when_passed PATH...: scratch of this run, gone if it passes
  PASSED_SCRATCH="$PASSED_SCRATCH $*"
}

use_shots_folder() {  # use_shots_folder [FOLDER]: SHOTS is FOLDER, kept, or a scratch folder
  if [ -n "${1:-}" ]; then
    SHOTS=$1
  else
    SHOTS=$(mktemp -d)
    remove_when_passed "$SHOTS"
  fi
  mkdir -p "$SHOTS"
}

xvfb_start() {  # xvfb_start [WIDTHxHEIGHTxDEPTH]: a new server, the DISPLAY from now on
  local screen=${1:-1024x768x24}
  local fd_file
  fd_file=$(mktemp)
  # -noreset: a server whose last client leaves (a probing xdotool call, the first game's exit)
  # resets itself, and a game connecting during the reset cannot open its window.
  Xvfb -displayfd 9 -screen 0 "$screen" -nolisten tcp -noreset 9>"$fd_file" 2>/dev/null &
  XVFB_PID=$!
  XVFB_PIDS="$XVFB_PIDS $XVFB_PID"
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.1
  done
  DISPLAY=":$(head -n1 "$fd_file")"
  export DISPLAY
  rm -f "$fd_file"
  trap xvfb_cleanup EXIT
}

xvfb_cleanup() {
  local status=$? pid
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  for pid in $XVFB_PIDS; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  if [ "$status" -eq 0 ]; then
    # shellcheck disable=SC2086
    rm -rf ${GAME_LOG:-} $PASSED_SCRATCH
  fi
  return 0
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

game_start() {  # game_start BINARY [OPTION...]: runs it from the project root in the background
  # Leaks are the harness tests' business: at exit the desktop libraries here sometimes leave a
  # block LeakSanitizer cannot attribute to any module.
  ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-}" "$@" \
    >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
}

GAME_STATUS=""
game_wait_exit() {  # game_wait_exit SECONDS: sets GAME_STATUS, fails on a hang
  local seconds=$1
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      GAME_STATUS=0
      wait "$GAME_PID" || GAME_STATUS=$?
      GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  game_report_hang
  fail "the game did not end within $seconds s"
}

game_report_hang() {  # what a game that would not end was printing and doing, for the log
  echo "--- the game's output:" >&2
  cat "$GAME_LOG" >&2 || true
  if command -v gdb >/dev/null; then
    echo "--- the game's threads:" >&2
    timeout 60 gdb -batch -p "$GAME_PID" -ex "thread apply all bt 12" 2>&1 | grep -E '^(Thread|#)' >&2 || true
  fi
}

game_quit() {  # game_quit WINDOW SECONDS: holds Escape until the game ends; sets GAME_STATUS
  # The game looks at its key table between messages. A press shorter than a busy frame is down
  # and up again before the game looks, as for a player tapping a key on a slow machine, so the
  # key stays down until the game has gone.
  key_focus "$1"
  xdotool keydown Escape
  game_wait_exit "$2"
  xdotool keyup Escape 2>/dev/null || true
}

window_wait() {  # window_wait TITLE [OLD_ID]: prints the id of a shown window with exactly that title
  local title=$1 old=${2:-}        # (other than OLD_ID, a window of the same title being replaced)
  for _ in $(seq 1200); do
    local id
    for id in $(xdotool search --name "^${title}\$" 2>/dev/null); do
      [ "$id" = "$old" ] && continue
      if xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no window titled '$title'"
}

key_focus() {  # key_focus WINDOW: gives the window the keyboard focus
  # A window just shown may not take the focus yet: keys sent before it does are lost. (Inside
  # wine's virtual desktop the focus lands on an inner window, so after a while go on anyway.)
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && break
    sleep 0.1
  done
}

key_hold() {  # key_hold WINDOW KEY: focus the window, key down across several frames, then up
  key_focus "$1"
  xdotool keydown "$2"
  sleep 0.25
  xdotool keyup "$2"
  sleep 0.15
}

key_switch() {  # key_switch WINDOW: F1 held until the game has closed WINDOW to open the other mode
  # A short press can come and go before a busy game looks at its keys: F1 stays down until the
  # window has gone, and comes up long before the key would repeat.
  key_focus "$1"
  xdotool keydown F1
  for _ in $(seq 1000); do
    xwininfo -id "$1" >/dev/null 2>&1 || break
    sleep 0.02
  done
  xdotool keyup F1
}

key_press() {  # key_press WINDOW KEY: the key held down until the window's picture changes
  # For keys that change what is drawn (menu moves, screen changes, typed letters): however busy
  # the machine, the game has seen the key and drawn its answer before the key goes up. The game
  # counts a held key once.
  key_focus "$1"
  local before
  before=$(window_hash "$1")
  xdotool keydown "$2"
  for _ in $(seq 200); do
    sleep 0.05
    [ "$(window_hash "$1")" != "$before" ] && break
  done
  xdotool keyup "$2"
  sleep 0.05
}

keys_into_world() {  # keys_into_world WINDOW: from the title: Start, Male, Fighter, "Next >>", an empty name
  local key
  for key in Return Return Return Up Return Return; do key_press "$1" "$key"; done
}

window_hash() {  # window_hash WINDOW: a fingerprint of what the window shows now
  xwd -id "$1" -silent 2>/dev/null | md5sum | cut -d' ' -f1
}

picture_wait() {  # picture_wait WINDOW: until the window shows more than black (the game has loaded)
  for _ in $(seq 200); do
    [ "$(xwd -id "$1" -silent 2>/dev/null | /usr/bin/convert xwd:- -format '%[max]' info: 2>/dev/null)" != "0" ] &&
      { sleep 0.3; return 0; }
    sleep 0.1
  done
  fail "the window shows nothing"
}

window_size() {  # window_size WINDOW: prints WIDTHxHEIGHT
  xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

window_shot() {  # window_shot WINDOW FILE.png
  xwd -id "$1" -silent | /usr/bin/convert xwd:- "png:$2"
}

pixel_at() {  # pixel_at FILE.png X Y: prints "r,g,b" (0..255)
  /usr/bin/convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

start_is_red() {  # start_is_red TITLE.png: "Start" at (240, 260) is red, under the title menu's cursor
  local start
  start=$(/usr/bin/convert "$1" -crop 75x16+240+260 -format "%[fx:int(255*maxima.r)],%[fx:int(255*maxima.g)]" info:)
  [ "${start%,*}" -gt 150 ] && [ "${start#*,}" -lt 60 ] || fail "no red Start on the title screen ($start)"
}

box_id() {  # box_id CAPTION: the id of a window with that caption, or nothing
  # SDL's message boxes carry their caption where xdotool does not look; xwininfo lists them.
  local id
  id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n1 || true)
  [ -z "$id" ] && id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\": " | awk '{print $1; exit}')
  echo "$id"
}

box_answer() {  # box_answer CAPTION: presses Return on a message box until it has gone
  local box=""
  for _ in $(seq 1200); do
    box=$(box_id "$1")
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "no box '$1'"
  for _ in $(seq 40); do
    sleep 0.5
    [ -z "$(box_id "$1")" ] && return 0
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
  done
  fail "the box '$1' did not go away"
}
