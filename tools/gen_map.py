#!/usr/bin/env python3
"""Builds the overworld, data/overworld.txt.

The land of Vardel, 100 columns by 80 lines. The big shapes are laid out by
hand below (coasts, mountain ranges, rivers, the lake, the desert, every town,
the castle, the dungeons and the ruins); a seeded value noise of our own
(xorshift hashing, no `random`) roughens the coasts and range edges and spreads
forests and hills, and the roads are found with A* between the places they
join, which turns river crossings into bridges and range crossings into passes.

    north-west  Castle Vardel on the coast; the journey starts just south of it,
                with the road to Millford leading east
    west        the Old Wood with a ruined tower (wall ring, stair down)
    south-west  the port of Saltmere and an islet on the bay
    centre      the Great River out of the Northern Range, Riverton on its
                bank, the Mirror Lake with a treasure island
    middle      the Spine, a north-south range crossed by the Highgate pass
    north-east  the Crown peaks, holding the first dungeon up a hidden valley
    east        Highgate and the Eastwood; the Amber River runs to the east sea
    south-east  the Red Sands with the oasis town of Palmwell and, far out, a
                buried temple (the second dungeon) inside a ruin

Every walkable cell is checked to be reachable on foot from the start; the
script exits non-zero if the map breaks any of its rules.

    /usr/bin/python3 tools/gen_map.py [--out DIR] [--preview FILE.png]
"""

import argparse
import heapq
import math
import os
import struct
import sys
import zlib

FILE_NAME = "overworld.txt"
LENGTH = 100   # columns
WIDTH = 80     # lines
START = (11, 8)
SEED = 0x5EED1234

TILES = "hoswtgmd1rayub2c"
BLOCKING = "wm"

# ---- Deterministic noise --------------------------------------------------------------------


def xorshift32(state):
    state ^= (state << 13) & 0xFFFFFFFF
    state ^= state >> 17
    state ^= (state << 5) & 0xFFFFFFFF
    return state & 0xFFFFFFFF


class Rng:
    """Sequential xorshift32 stream."""

    def __init__(self, seed):
        self.state = (seed & 0xFFFFFFFF) or 1

    def next(self):
        self.state = xorshift32(self.state)
        return self.state

    def unit(self):
        return self.next() / 4294967296.0

    def below(self, n):
        return self.next() % n


def lattice(ix, iy, seed):
    """Pseudo-random value in [0, 1) for an integer lattice point."""
    h = (ix * 0x27D4EB2D + iy * 0x165667B1 + seed * 0x9E3779B1) & 0xFFFFFFFF
    h = h or 1
    for _ in range(3):
        h = xorshift32(h)
        h ^= (h >> 11) * 0x2C1B3C6D & 0xFFFFFFFF
    return (h & 0xFFFFFF) / 16777216.0


def value_noise(x, y, scale, seed):
    fx, fy = x / scale, y / scale
    ix, iy = math.floor(fx), math.floor(fy)
    tx, ty = fx - ix, fy - iy
    tx = tx * tx * (3 - 2 * tx)
    ty = ty * ty * (3 - 2 * ty)
    a = lattice(ix, iy, seed)
    b = lattice(ix + 1, iy, seed)
    c = lattice(ix, iy + 1, seed)
    d = lattice(ix + 1, iy + 1, seed)
    top = a + (b - a) * tx
    bottom = c + (d - c) * tx
    return top + (bottom - top) * ty


def fractal(x, y, scale, seed, octaves=3):
    """Sum of octaves of value noise, in [0, 1)."""
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(x, y, scale, seed + 101 * o)
        norm += amp
        amp *= 0.5
        scale /= 2.0
    return total / norm


def noise1(t, scale, seed):
    """Smooth 1-D noise in [0, 1) along a coast or a river."""
    return fractal(t, 0.5, scale, seed, 2)


# ---- Geometry helpers -----------------------------------------------------------------------


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
    qx, qy = ax + t * dx, ay + t * dy
    return math.sqrt((px - qx) ** 2 + (py - qy) ** 2)


def poly_dist(px, py, points):
    return min(seg_dist(px, py, *points[i], *points[i + 1]) for i in range(len(points) - 1))


def in_map(x, y):
    return 0 <= x < LENGTH and 0 <= y < WIDTH


def neighbours(x, y):
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        nx, ny = x + dx, y + dy
        if in_map(nx, ny):
            yield nx, ny


def trace4(points, rng, wobble):
    """4-connected cell path along a polyline, its long legs bent by midpoint displacement."""
    pts = [(float(x), float(y)) for x, y in points]
    for _ in range(2):  # two rounds of midpoint displacement
        out = [pts[0]]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            length = math.sqrt((bx - ax) ** 2 + (by - ay) ** 2)
            off = (rng.unit() - 0.5) * wobble * min(1.0, length / 8.0)
            nx, ny = -(by - ay), bx - ax
            norm = math.sqrt(nx * nx + ny * ny) or 1.0
            out.append(((ax + bx) / 2 + off * nx / norm, (ay + by) / 2 + off * ny / norm))
            out.append((bx, by))
        pts = out
        wobble *= 0.5
    cells = []
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        steps = int(max(abs(bx - ax), abs(by - ay)) * 4) + 1
        for i in range(steps + 1):
            t = i / steps
            c = (int(round(ax + (bx - ax) * t)), int(round(ay + (by - ay) * t)))
            if cells and c == cells[-1]:
                continue
            if cells:
                px, py = cells[-1]
                if c[0] != px and c[1] != py:  # diagonal step: go round a corner
                    cells.append((c[0], py) if rng.below(2) else (px, c[1]))
            cells.append(c)
    return [c for c in cells if in_map(*c)]


# ---- The land -------------------------------------------------------------------------------

# Mountain ranges: (polyline, half width at its thickest).
RANGES = [
    # Northern Range, from the north coast east to the Crown.
    ([(40, 0), (44, 4), (50, 7), (57, 8), (63, 6)], 3.2),
    # The Spine, running south from the Northern Range.
    ([(56, 9), (58, 16), (56, 24), (53, 32), (51, 40), (52, 46)], 2.6),
    # The Crown, the north-east massif around the first dungeon.
    ([(70, 1), (78, 3), (88, 2), (99, 2)], 5.0),
    ([(80, 10), (90, 12), (98, 14)], 3.5),
    # The Teeth, a short ridge in the western hills.
    ([(20, 47), (25, 50), (28, 55)], 1.6),
    # Red Sands bluffs.
    ([(62, 68), (66, 72)], 1.4),
]

# Great River: from the Northern Range to the Mirror Lake and on to the south sea.
GREAT_RIVER = [(44, 9), (41, 14), (38, 19), (37, 25), (39, 31), (40, 36)]
GREAT_RIVER_LOWER = [(40, 46), (38, 52), (40, 58), (37, 64), (38, 70), (36, 79)]
# Amber River: from the Spine's east flank to the east sea.
AMBER_RIVER = [(57, 27), (60, 28), (66, 33), (72, 38), (79, 41), (86, 42), (92, 45), (99, 47)]
# Millbrook: a stream from the Old Wood to the west coast.
MILLBROOK = [(28, 33), (23, 31), (17, 29), (10, 31), (4, 30), (0, 31)]

# Rocky islets off the coasts.
ROCKS = [(1, 20), (2, 20), (1, 21), (60, 78), (61, 78), (61, 77), (97, 62), (98, 62)]

LAKE = (40.5, 41.0, 6.5, 4.2)           # centre x, y, radius x, y
OASIS = (79.0, 55.0, 2.0, 1.4)
DESERT = (80.0, 62.0, 21.0, 14.0)

CASTLE = [(8, 4), (9, 4), (10, 4), (8, 5), (9, 5), (10, 5), (8, 3), (10, 3)]
CASTLE_GATE = (9, 6)
# Towns: name, centre, plan ('g' houses, 'r' streets, '*' the square at the centre,
# '.' whatever the land is). Roads between towns run to the squares.
TOWNS = [
    ("Millford", (20, 11), ["gg.",
                            "r*g",
                            "grg"]),
    ("Riverton", (33, 25), [".gg",
                            "g*r",
                            "grg",
                            ".g."]),
    ("Saltmere", (15, 62), ["ggrg",
                            "r*rg",
                            "gg.."]),
    ("Highgate", (71, 22), ["grgg",
                            "r*rg",
                            "grg."]),
    ("Palmwell", (76, 54), ["grg",
                            "g*g",
                            ".rg"]),
]
MILLFORD, RIVERTON, SALTMERE, HIGHGATE, PALMWELL = (centre for _, centre, _ in TOWNS)
DUNGEON1 = (88, 9)
CROWN_TREASURE = (91, 6)
DUNGEON2 = (88, 69)
FOREST_RUIN = (10, 40)     # top-left of a 5x5 ruined tower
DESERT_RUIN = (85, 67)     # top-left of a 7x5 ruined temple wall
LAKE_ISLAND = (40, 41)
EASTWOOD_TREASURE = (66, 35)
CAVE_STAIR = (60, 2)
HIGHGATE_PASS = (57, 19)
# Hidden valleys: up the Crown to the first dungeon and on to a treasure, and over the
# Northern Range to the high meadow.
VALLEYS = [
    [(82, 18), (83, 14), (86, 13), (85, 10), DUNGEON1],
    [DUNGEON1, (89, 5), CROWN_TREASURE],
    [(49, 12), (51, 6), (56, 4), CAVE_STAIR],
]
BAY_ISLET = (6, 70)

ROADS = [
    # (from, to): castle -> Millford -> Riverton -> Highgate -> Palmwell; Millford -> Saltmere;
    # Saltmere -> Palmwell along the south.
    (CASTLE_GATE, (12, 9)),
    ((12, 9), MILLFORD),
    (MILLFORD, RIVERTON),
    (RIVERTON, HIGHGATE_PASS),
    (HIGHGATE_PASS, HIGHGATE),
    (HIGHGATE, PALMWELL),
    (MILLFORD, SALTMERE),
    (SALTMERE, (38, 60)),
    ((38, 60), PALMWELL),
]


class World:
    def __init__(self):
        self.grid = [["o"] * LENGTH for _ in range(WIDTH)]
        self.river = set()    # water cells a road may bridge
        self.keep = set()     # hand-placed cells later steps must not overwrite

    def get(self, x, y):
        return self.grid[y][x]

    def set(self, x, y, ch):
        if in_map(x, y) and (x, y) not in self.keep:
            self.grid[y][x] = ch

    def place(self, x, y, ch):
        self.grid[y][x] = ch
        self.keep.add((x, y))

    def cells(self):
        for y in range(WIDTH):
            for x in range(LENGTH):
                yield x, y


def is_sea(x, y):
    """Coastline: sea along the west, the west half of the north, the south and the south-east."""
    rough = (fractal(x, y, 6.0, SEED + 7) - 0.5) * 3.0
    west = x - (2.2 + 4.0 * noise1(y, 9.0, SEED + 11))
    north_depth = 1.4 + 2.6 * noise1(x, 8.0, SEED + 13)
    north_depth *= max(0.0, min(1.0, (42 - x) / 6.0))
    north = y - north_depth if north_depth > 0.2 else 99
    south = (WIDTH - 1 - y) - (3.0 + 5.0 * noise1(x, 10.0, SEED + 17))
    east_depth = (2.5 + 4.5 * noise1(y, 9.0, SEED + 19)) * max(0.0, min(1.0, (y - 36) / 8.0))
    east = (LENGTH - 1 - x) - east_depth if east_depth > 0.2 else 99
    # Saltmere Bay, cutting into the south-west coast.
    bay = math.sqrt(((x - 7) / 7.0) ** 2 + ((y - 69) / 5.0) ** 2) - 1.0
    return min(west, north, south, east) + rough < 0 or bay * 5 + rough < 0


def ellipse(x, y, e):
    cx, cy, rx, ry = e
    return math.sqrt(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2)


def build_terrain(w):
    for x, y in w.cells():
        if is_sea(x, y):
            w.grid[y][x] = "w"
            continue
        height = fractal(x, y, 9.0, SEED + 23)
        moist = fractal(x, y, 7.0, SEED + 29)
        ridge = -99.0
        for pts, half in RANGES:
            d = poly_dist(x, y, pts)
            edge = half * (0.55 + 0.9 * fractal(x, y, 4.0, SEED + 31, 2))
            ridge = max(ridge, 1.0 - d / edge)
        desert = ellipse(x, y, DESERT) + (fractal(x, y, 6.0, SEED + 37) - 0.5) * 0.9
        if ridge > 0.0 or (ridge > -1.5 and height > 0.74):
            ch = "m"
        elif ridge > -0.7 or height > 0.64:
            ch = "h"
        elif desert < 1.0:
            ch = "d"
        else:
            ch = "o"
        if ch == "o":
            woods = moist
            # The Old Wood in the west, the Eastwood, and the northern woods.
            woods += 0.25 * max(0.0, 1.0 - ellipse(x, y, (14, 40, 10, 11)))
            woods += 0.22 * max(0.0, 1.0 - ellipse(x, y, (70, 33, 11, 7)))
            woods += 0.18 * max(0.0, 1.0 - ellipse(x, y, (27, 8, 8, 6)))
            if woods > 0.6 or fractal(x, y, 2.5, SEED + 47, 1) > 0.86:
                ch = "t"
        if ch in "hm" and desert < 0.9 and ridge <= 0.0:
            ch = "d" if height < 0.7 else "h"   # dunes stay sand, only tall ones are hills
        if ch == "d":
            # Red Sands: rock outcrops and rings of dunes
            rocks = fractal(x, y, 2.5, SEED + 71, 2)
            if rocks > 0.78:
                ch = "m"
            elif rocks > 0.7 or rocks < 0.18:
                ch = "h"
        w.grid[y][x] = ch
    for x, y in ROCKS:
        if w.get(x, y) == "w":
            w.grid[y][x] = "m"


def carve_water(w):
    rng = Rng(SEED + 41)
    for course, wide_from in ((GREAT_RIVER, None), (GREAT_RIVER_LOWER, 70),
                              (AMBER_RIVER, 88), (MILLBROOK, None)):
        path = trace4(course, rng, 4.0)
        for x, y in path:
            w.grid[y][x] = "w"
            w.river.add((x, y))
            if wide_from is not None and (y >= wide_from if course is GREAT_RIVER_LOWER else x >= wide_from):
                # the last stretch widens towards the mouth
                for nx, ny in ((x + 1, y), (x, y + 1)):
                    if in_map(nx, ny):
                        w.grid[ny][nx] = "w"
                        w.river.add((nx, ny))
    for x, y in w.cells():
        wobble = (fractal(x, y, 4.0, SEED + 43) - 0.5) * 0.35
        if ellipse(x, y, LAKE) + wobble < 1.0:
            w.grid[y][x] = "w"
        if ellipse(x, y, OASIS) < 1.0:
            w.grid[y][x] = "w"
    # Rivers run through the lake: the upper course flows in, the lower course out.
    for x, y in trace4([(40, 36), (40, 38)], rng, 0) + trace4([(40, 44), (40, 46)], rng, 0):
        w.grid[y][x] = "w"
        w.river.add((x, y))


def place_sites(w):
    # Castle Vardel and the start.
    for x, y in CASTLE:
        w.place(x, y, "c")
    for x, y in w.cells():
        # open lawns around the castle, which stands back from the shore
        near = abs(x - 9) <= 2 and 2 <= y <= 10
        if abs(x - 9) <= 3 and 2 <= y <= 10 and (x, y) not in w.keep and (near or w.get(x, y) != "w"):
            w.grid[y][x] = "o"
    w.place(*START, "s")
    for name, (cx, cy), plan in TOWNS:
        for x in range(cx - 3, cx + 4):
            for y in range(cy - 3, cy + 4):
                if in_map(x, y) and w.get(x, y) in "mdt" and (x, y) not in w.keep:
                    w.grid[y][x] = "o" if name != "Palmwell" else "d"
        sx = next(row.index("*") for row in plan if "*" in row)
        sy = next(i for i, row in enumerate(plan) if "*" in row)
        for j, row in enumerate(plan):
            for i, ch in enumerate(row):
                x, y = cx + i - sx, cy + j - sy
                if ch == "g":
                    w.place(x, y, "g")
                elif ch in "r*":
                    w.grid[y][x] = "r"

    # The first dungeon, up a hidden valley in the Crown.
    w.place(*DUNGEON1, "1")
    w.place(*CROWN_TREASURE, "y")
    # The Old Wood tower: a broken wall ring with a stair down in the middle.
    rx, ry = FOREST_RUIN
    for x in range(rx, rx + 5):
        for y in range(ry, ry + 5):
            edge = x in (rx, rx + 4) or y in (ry, ry + 4)
            if edge and (x, y) not in ((rx + 2, ry + 4), (rx + 4, ry + 1), (rx, ry + 3)):
                w.place(x, y, "a")
            else:
                w.place(x, y, "o")
    w.place(rx + 2, ry + 2, "u")
    # The buried temple in the Red Sands: walls, the second dungeon, a treasure and a stair.
    rx, ry = DESERT_RUIN
    for x in range(rx, rx + 7):
        for y in range(ry, ry + 5):
            edge = x in (rx, rx + 6) or y in (ry, ry + 4)
            if edge and (x, y) not in ((rx + 3, ry), (rx + 6, ry + 3), (rx + 1, ry + 4)):
                w.place(x, y, "a")
            else:
                w.place(x, y, "d")
    w.place(*DUNGEON2, "2")
    w.place(rx + 5, ry + 1, "y")
    w.place(rx + 1, ry + 3, "u")
    # Mirror Lake island with its treasure, joined to the east shore by a bridge
    # (the river leaves the lake to the south and enters from the north).
    ix, iy = LAKE_ISLAND
    for x, y in ((ix, iy), (ix + 1, iy), (ix, iy + 1), (ix + 1, iy + 1)):
        w.place(x, y, "o")
    w.place(ix + 1, iy, "y")
    x = ix + 2
    while w.get(x, iy + 1) == "w":
        w.place(x, iy + 1, "b")
        x += 1
    # An islet in Saltmere Bay, joined by a long bridge; a treasure on it.
    bx, by = BAY_ISLET
    for x, y in ((bx, by), (bx + 1, by), (bx, by + 1), (bx + 1, by + 1)):
        w.place(x, y, "h")
    w.place(bx, by, "y")
    x = bx + 2
    while x < LENGTH and w.get(x, by + 1) == "w":
        w.place(x, by + 1, "b")
        x += 1
    # A stair down in the high meadow behind the Northern Range.
    w.place(*CAVE_STAIR, "u")
    # A treasure hidden in the Eastwood.
    w.place(*EASTWOOD_TREASURE, "y")


def find_path(w, start, goal, costs, turn_cost=0.2):
    """A* over cells; costs maps a cell to its step cost or None when it cannot be entered."""
    def h(c):
        return abs(c[0] - goal[0]) + abs(c[1] - goal[1]) * 1.0

    open_heap = [(h(start), 0.0, start, -1)]
    best = {(start, -1): 0.0}
    came = {}
    dirs = ((1, 0), (-1, 0), (0, 1), (0, -1))
    while open_heap:
        _, g, cell, d = heapq.heappop(open_heap)
        if cell == goal:
            path = [cell]
            key = (cell, d)
            while key in came:
                key = came[key]
                path.append(key[0])
            return path[::-1]
        if g > best.get((cell, d), float("inf")):
            continue
        for nd, (dx, dy) in enumerate(dirs):
            nxt = (cell[0] + dx, cell[1] + dy)
            if not in_map(*nxt):
                continue
            step = costs(nxt) if nxt != goal else 0.5
            if step is None:
                continue
            ng = g + step + (turn_cost if d not in (-1, nd) else 0.0)
            if ng < best.get((nxt, nd), float("inf")):
                best[(nxt, nd)] = ng
                came[(nxt, nd)] = (cell, d)
                heapq.heappush(open_heap, (ng + h(nxt), ng, nxt, nd))
    raise SystemExit("no path from %r to %r" % (start, goal))


ROAD_COST = {"o": 1.0, "s": 1.5, "h": 2.0, "t": 2.5, "d": 1.8, "r": 0.35, "b": 0.35, "m": 10.0}


def lay_roads(w):
    line = [(0, 0), (0, 0)]

    def costs(c):
        x, y = c
        ch = w.get(x, y)
        if ch == "w":
            return 7.0 if c in w.river else None
        if c in w.keep:
            return None
        base = ROAD_COST.get(ch)
        if base is None or ch in "rb":
            return base
        # Roads wander a little but keep to the general line between their ends.
        pull = 0.12 * poly_dist(x, y, line)
        return base * (0.5 + 1.2 * fractal(x, y, 3.0, SEED + 59, 2)) + pull

    passes = []
    for a, b in ROADS:
        line[:] = [a, b]
        for x, y in find_path(w, a, b, costs):
            if (x, y) in w.keep:
                continue
            ch = w.get(x, y)
            if ch == "m":
                passes.append((x, y))
            w.grid[y][x] = "b" if ch == "w" else "r"
    # Passes: the slopes beside a road through the mountains are partly hills.
    for x, y in passes:
        for nx, ny in neighbours(x, y):
            if w.get(nx, ny) == "m" and lattice(nx, ny, SEED + 61) < 0.5:
                w.grid[ny][nx] = "h"


def carve_valley(w, points):
    """Opens a winding hill valley through mountains along the given waypoints."""
    for start, goal in zip(points, points[1:]):
        carve_leg(w, start, goal)


def carve_leg(w, start, goal):
    def costs(c):
        ch = w.get(*c)
        if ch == "w" or (c in w.keep and c != goal):
            return None
        if ch != "m":
            return 1.0
        return 1.0 + 12.0 * fractal(c[0], c[1], 2.5, SEED + 53, 2) ** 2

    for x, y in find_path(w, start, goal, costs, turn_cost=0.05):
        if (x, y) not in w.keep and w.get(x, y) == "m":
            w.grid[y][x] = "h"
            # now and then the valley floor opens out by a cell
            if lattice(x, y, SEED + 67) < 0.3 and in_map(x + 1, y) and (x + 1, y) not in w.keep:
                w.grid[y][x + 1] = "h"


def reachable(w):
    seen = [[False] * LENGTH for _ in range(WIDTH)]
    sx, sy = START
    stack = [(sx, sy)]
    seen[sy][sx] = True
    while stack:
        x, y = stack.pop()
        for nx, ny in neighbours(x, y):
            if not seen[ny][nx] and w.get(nx, ny) not in BLOCKING:
                seen[ny][nx] = True
                stack.append((nx, ny))
    return seen


def components(w, seen):
    """Walkable cells not reached from the start, grouped into 4-connected islands."""
    done = set()
    for x, y in w.cells():
        if seen[y][x] or w.get(x, y) in BLOCKING or (x, y) in done:
            continue
        comp, stack = [], [(x, y)]
        done.add((x, y))
        while stack:
            c = stack.pop()
            comp.append(c)
            for n in neighbours(*c):
                if n not in done and not seen[n[1]][n[0]] and w.get(*n) not in BLOCKING:
                    done.add(n)
                    stack.append(n)
        yield comp


def join_islands(w):
    """Bridges islands worth keeping and sinks or raises the small ones."""
    for _ in range(50):
        seen = reachable(w)
        comps = list(components(w, seen))
        if not comps:
            return
        for comp in comps:
            special = [c for c in comp if w.get(*c) not in "ohtd"]
            if len(comp) >= 12 or special:
                bridge_island(w, comp, seen)
                break
            water = sum(1 for c in comp for n in neighbours(*c) if w.get(*n) == "w")
            rock = sum(1 for c in comp for n in neighbours(*c) if w.get(*n) == "m")
            for x, y in comp:
                w.grid[y][x] = "w" if water >= rock else "m"
    raise SystemExit("could not join the islands")


def bridge_island(w, comp, seen):
    """Shortest straight crossing of water or rock from the island to the reached land."""
    best = None
    for x, y in comp:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            run = []
            nx, ny = x + dx, y + dy
            while in_map(nx, ny) and w.get(nx, ny) in BLOCKING and len(run) < 8:
                run.append((nx, ny))
                nx, ny = nx + dx, ny + dy
            if run and in_map(nx, ny) and seen[ny][nx] and (best is None or len(run) < len(best)):
                best = run
    if best is None:
        raise SystemExit("island at %r cannot be joined" % (comp[0],))
    for x, y in best:
        w.grid[y][x] = "b" if w.get(x, y) == "w" else "h"


def tidy(w):
    """Removes single-cell specks: lone water cells inland become grass, lone peaks hills."""
    for x, y in w.cells():
        ch = w.get(x, y)
        if (x, y) in w.keep or (x, y) in w.river:
            continue
        around = [w.get(*n) for n in neighbours(x, y)]
        if ch == "w" and "w" not in around:
            w.grid[y][x] = max(set(around), key=around.count) if around else "o"
        elif ch == "m" and "m" not in around:
            w.grid[y][x] = "h"


def build():
    w = World()
    build_terrain(w)
    carve_water(w)
    tidy(w)
    place_sites(w)
    for valley in VALLEYS:
        carve_valley(w, valley)
    lay_roads(w)
    join_islands(w)
    return w


# ---- Checks and output ----------------------------------------------------------------------


def check(w):
    counts = {}
    for x, y in w.cells():
        ch = w.get(x, y)
        if ch not in TILES:
            raise SystemExit("bad tile %r at %r" % (ch, (x, y)))
        counts[ch] = counts.get(ch, 0) + 1
    for ch, want in (("s", 1), ("1", 1), ("2", 1)):
        if counts.get(ch, 0) != want:
            raise SystemExit("expected %d %r, found %d" % (want, ch, counts.get(ch, 0)))
    if w.get(*START) != "s":
        raise SystemExit("the start is not at %r" % (START,))
    seen = reachable(w)
    lost = [(x, y) for x, y in w.cells() if w.get(x, y) not in BLOCKING and not seen[y][x]]
    if lost:
        raise SystemExit("%d walkable cells cannot be reached, e.g. %r" % (len(lost), lost[:5]))
    return counts


def text(w):
    lines = ["LENGTH %d" % LENGTH, "WIDTH %d" % WIDTH, "LEV 1"]
    lines += ["".join(row) for row in w.grid]
    lines.append("E")
    return "\n".join(lines) + "\n"


COLOURS = {
    "h": (150, 170, 80), "o": (90, 180, 70), "s": (255, 0, 255), "w": (40, 90, 200),
    "t": (20, 110, 40), "g": (240, 220, 60), "m": (120, 100, 90), "d": (230, 205, 140),
    "1": (255, 40, 40), "r": (170, 120, 70), "a": (60, 60, 60), "y": (255, 255, 255),
    "u": (0, 0, 0), "b": (200, 160, 110), "2": (255, 40, 40), "c": (200, 60, 200),
}


def write_png(path, w, scale=8):
    raw = bytearray()
    for y in range(WIDTH):
        row = bytearray()
        for x in range(LENGTH):
            row += bytes(COLOURS[w.get(x, y)]) * scale
        for _ in range(scale):
            raw += b"\0" + row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", LENGTH * scale, WIDTH * scale, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main(argv=None):
    default_out = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data")
    parser = argparse.ArgumentParser(description="Build the overworld map (overworld.txt).")
    parser.add_argument("--out", default=default_out, help="folder for overworld.txt (default: data/)")
    parser.add_argument("--preview", help="also write a PNG picture of the map to this file")
    args = parser.parse_args(argv)
    w = build()
    if args.preview:
        write_png(args.preview, w)
    counts = check(w)
    os.makedirs(args.out, exist_ok=True)
    path = os.path.join(args.out, FILE_NAME)
    with open(path, "w", newline="\n") as f:
        f.write(text(w))
    print("wrote %s (%s)" % (path, " ".join("%s=%d" % kv for kv in sorted(counts.items()))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
