#!/usr/bin/env bash
# The real game in a real window under Xvfb: through the title and character-creation screens into
# the world, then a walk east along the road from the start. Window shots show the map moved
# under a figure that stayed in its screen cell (330..360 x 240..270). Then a walk back west whose
# arrow is released while Alt is held (a system key-up): the walk stops all the same.
set -euo pipefail
BUILD=${1:-build}
GAME="$BUILD/rpg"
GAME_LOG=$(mktemp)
source tests/scripts/lib/xvfb.sh
use_shots_folder "${WORLD_WALK_SHOTS:-}"  # set WORLD_WALK_SHOTS to keep the shots for a look

xvfb_start
game_start "$GAME"
window=$(window_wait "RPG v. 0.1")
sleep 1  # the title menu is up once the pictures, the font and the tune are loaded
keys_into_world "$window"
sleep 0.5
window_shot "$window" "$SHOTS/start.png"
# The road east of the start is open for more than thirty cells: each hold walks a few.
key_hold "$window" Right
sleep 0.3
window_shot "$window" "$SHOTS/east1.png"
key_hold "$window" Right
sleep 0.3
window_shot "$window" "$SHOTS/east2.png"
# West, back along the same road: Alt goes down while Left is held, then Left comes up.
key_focus "$window"
xdotool keydown Left
sleep 0.2
xdotool keydown Alt_L
xdotool keyup Left
sleep 0.2
window_shot "$window" "$SHOTS/alt1.png"
sleep 0.4
window_shot "$window" "$SHOTS/alt2.png"
xdotool keyup Alt_L
game_quit "$window" 20
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended with status $GAME_STATUS: $(cat "$GAME_LOG")"

for shot in start east1 east2 alt1 alt2; do
  /usr/bin/convert "$SHOTS/$shot.png" -depth 8 "ppm:$SHOTS/$shot.ppm"
done
# The figure facing east (the Right arrow) is fightermask.bmp's black part, drawn mirrored.
/usr/bin/convert data/fightermask.bmp -depth 8 "ppm:$SHOTS/mask.ppm"

python3 - "$SHOTS" <<'EOF' || fail "the shots do not show a walk (kept in $SHOTS)"
import sys

def ppm(path):
    """A binary PPM: width, height and a pixel reader (top row first)."""
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:  # magic, width, height, maximum; comments run to the line's end
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])

folder = sys.argv[1]
w, h, start = ppm(folder + "/start.ppm")
_, _, east1 = ppm(folder + "/east1.ppm")
_, _, east2 = ppm(folder + "/east2.ppm")
_, _, alt1 = ppm(folder + "/alt1.ppm")
_, _, alt2 = ppm(folder + "/alt2.ppm")
mw, mh, mask = ppm(folder + "/mask.ppm")
problems = []
if (w, h) != (640, 480):
    problems.append(f"window shot is {w}x{h}")

def in_figure_cell(x, y):
    return 330 <= x < 360 and 240 <= y < 270

# In the world from the first shot on: the figure's cell is not black, and neither is the map.
for name, shot in (("start", start), ("east1", east1), ("east2", east2)):
    lit = sum(1 for y in range(240, 270) for x in range(330, 360) if sum(shot(x, y)) > 60)
    if lit < 200:
        problems.append(f"{name}: the figure's cell is nearly black ({lit} lit pixels)")
    lit = sum(1 for y in range(0, 480, 8) for x in range(0, 640, 8) if sum(shot(x, y)) > 60)
    if lit < 0.9 * 80 * 60:
        problems.append(f"{name}: the map does not fill the window ({lit} of 4800 samples lit)")

# The map moved: most pixels outside the figure's cell changed between the two eastward shots.
changed = sum(1 for y in range(0, 480, 4) for x in range(0, 640, 4)
              if not in_figure_cell(x, y) and sum(abs(a - b) for a, b in zip(east1(x, y), east2(x, y))) > 30)
if changed < 0.3 * 160 * 120:
    problems.append(f"the map barely moved between the walks ({changed} of 19200 samples changed)")

# The walk west moved the map; once Left was released under Alt, the map stood still.
def samples_changed(a, b):
    return sum(1 for y in range(0, 480, 4) for x in range(0, 640, 4)
               if not in_figure_cell(x, y) and sum(abs(p - q) for p, q in zip(a(x, y), b(x, y))) > 30)

moved_west = samples_changed(east2, alt1)
if moved_west < 0.3 * 160 * 120:
    problems.append(f"the map barely moved on the walk west ({moved_west} of 19200 samples changed)")
moved_after = samples_changed(alt1, alt2)
if moved_after > 0:
    problems.append(f"the walk went on after Left was released under Alt ({moved_after} samples changed)")

# The figure stayed: where its mask is black (well inside, mirrored onto x 360..330), both
# eastward shots show the same figure pixels.
def mask_black(px, py):
    return all(0 <= px + dx < mw and 0 <= py + dy < mh and sum(mask(px + dx, py + dy)) < 90
               for dx in (-1, 0, 1) for dy in (-1, 0, 1))

figure = [(x, y) for y in range(240, 270) for x in range(330, 360)
          if mask_black(int((360 - x - 0.5) * mw / 30), int((y - 240 + 0.5) * mh / 30))]
if len(figure) < 40:
    problems.append(f"the figure's mask has only {len(figure)} inner pixels")
differing = [(x, y) for x, y in figure if sum(abs(a - b) for a, b in zip(east1(x, y), east2(x, y))) > 24]
if len(differing) > len(figure) // 20:
    problems.append(f"the figure changed between the walks at {len(differing)} of {len(figure)} pixels")
if problems:
    print("\n".join(problems))
    sys.exit(1)
EOF
echo "world walk: ok"
