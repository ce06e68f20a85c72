#!/usr/bin/python3
"""Draw the game's pictures: the overworld tiles, the fighter sprites with
their masks, and the mage portrait.

    python3 tools/gen_art.py [--out DIR]

Everything is drawn by this script with the standard library only and comes
out byte for byte the same on every run: all variation comes from a small
xorshift generator with fixed seeds.  Pictures are written as 24-bit
uncompressed BMP files, bottom row first, pixels in blue-green-red order.
"""

import argparse
import math
import os
import struct

# ---------------------------------------------------------------------------
# Random numbers and noise
# ---------------------------------------------------------------------------

MASK32 = 0xFFFFFFFF


class Rng:
    """xorshift32: tiny, fast and fixed forever, unlike the random module."""

    def __init__(self, seed):
        self.state = ((seed * 2654435761) ^ 0x9E3779B9) & MASK32 or 1
        for _ in range(4):
            self.next()

    def next(self):
        x = self.state
        x ^= (x << 13) & MASK32
        x ^= x >> 17
        x ^= (x << 5) & MASK32
        self.state = x
        return x

    def random(self):
        return self.next() / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def randint(self, a, b):
        return a + self.next() % (b - a + 1)


def hash01(seed, x, y):
    """A value in [0, 1) that depends only on (seed, x, y)."""
    h = (seed * 0x27D4EB2D + x * 0x165667B1 + y * 0x3C6EF372) & MASK32
    h ^= h >> 15
    h = (h * 0x2C1B3C6D) & MASK32
    h ^= h >> 12
    h = (h * 0x297A2D39) & MASK32
    h ^= h >> 15
    return h / 4294967296.0


def value_noise(seed, x, y, cell, period):
    """Smooth noise on a lattice of `cell` pixels that repeats every `period`
    pixels, so a tile filled with it joins its neighbours without a seam."""
    n = period // cell
    fx, fy = x / cell, y / cell
    ix, iy = int(math.floor(fx)), int(math.floor(fy))
    tx, ty = fx - ix, fy - iy
    tx = tx * tx * (3 - 2 * tx)
    ty = ty * ty * (3 - 2 * ty)
    x0, x1 = ix % n, (ix + 1) % n
    y0, y1 = iy % n, (iy + 1) % n
    a = hash01(seed, x0, y0)
    b = hash01(seed, x1, y0)
    c = hash01(seed, x0, y1)
    d = hash01(seed, x1, y1)
    top = a + (b - a) * tx
    bottom = c + (d - c) * tx
    return top + (bottom - top) * ty


def fbm(seed, x, y, period=32, cells=(16, 8, 4), gains=(0.5, 0.3, 0.2)):
    """Layered value noise in [0, 1], tileable with the given period."""
    total = 0.0
    for i, (cell, gain) in enumerate(zip(cells, gains)):
        total += gain * value_noise(seed + 101 * i, x, y, cell, period)
    return total / sum(gains)


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither_pick(palette, t, x, y):
    """Pick a palette entry for a shade t in [0, 1], ordered-dithering the
    steps between entries the way old consoles did."""
    t = min(max(t, 0.0), 1.0) * (len(palette) - 1)
    i = int(t)
    frac = t - i
    if i + 1 < len(palette) and frac > (BAYER4[y % 4][x % 4] + 0.5) / 16:
        i += 1
    return palette[i]


# ---------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------

def clamp8(v):
    return 0 if v < 0 else 255 if v > 255 else int(round(v))


def mix(a, b, t):
    return tuple(clamp8(a[i] + (b[i] - a[i]) * t) for i in range(3))


def scale(c, f):
    return tuple(clamp8(v * f) for v in c)


def ramp(colours, t):
    """Smooth blend along a list of colours, t in [0, 1]."""
    t = min(max(t, 0.0), 1.0) * (len(colours) - 1)
    i = min(int(t), len(colours) - 2)
    return mix(colours[i], colours[i + 1], t - i)


# The overworld palette: warm, a little muted.
GRASS = [(58, 92, 46), (76, 114, 52), (96, 134, 60), (118, 152, 70), (146, 172, 88)]
HILL = [(52, 78, 40), (78, 108, 50), (108, 136, 60), (138, 160, 74), (172, 186, 100), (204, 206, 128)]
LEAF = [(22, 44, 30), (34, 66, 38), (50, 92, 44), (72, 120, 52), (104, 150, 64), (146, 180, 86)]
WATER = [(34, 66, 118), (42, 82, 138), (52, 98, 154), (64, 114, 168), (82, 134, 182)]
FOAM = (176, 208, 226)
ROCK_LIT = [(112, 100, 88), (142, 128, 110), (170, 156, 134), (196, 184, 160)]
ROCK_DARK = [(52, 46, 50), (70, 62, 64), (90, 80, 78)]
SNOW = [(170, 178, 196), (214, 220, 230), (244, 246, 248)]
SAND = [(176, 136, 84), (200, 162, 104), (218, 184, 124), (232, 202, 146), (244, 222, 172)]
DIRT = [(88, 62, 42), (108, 78, 52), (128, 94, 62), (146, 110, 74), (166, 128, 88)]
STONE = [(64, 62, 68), (88, 86, 92), (112, 110, 114), (138, 134, 136), (164, 160, 158), (192, 188, 182)]
WOOD = [(70, 44, 28), (98, 64, 38), (128, 88, 50), (156, 112, 66), (184, 140, 88)]
GOLD = [(120, 80, 26), (176, 128, 40), (222, 178, 66), (250, 226, 132)]
OUTLINE = (34, 26, 30)


# ---------------------------------------------------------------------------
# Pictures and drawing helpers
# ---------------------------------------------------------------------------

class Image:
    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [colour] * (w * h)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def setw(self, x, y, c):
        self.px[(y % self.h) * self.w + (x % self.w)] = c

    def blend(self, x, y, c, a):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        i = y * self.w + x
        self.px[i] = mix(self.px[i], c, a)

    def darken(self, x, y, f):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        i = y * self.w + x
        self.px[i] = scale(self.px[i], f)

    def enlarged(self, k):
        im = Image(self.w * k, self.h * k)
        for y in range(im.h):
            for x in range(im.w):
                im.px[y * im.w + x] = self.px[(y // k) * self.w + x // k]
        return im


def fill_rect(img, x0, y0, x1, y1, colour):
    """Fill the rectangle with corners (x0, y0) and (x1, y1), both inclusive."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img.set(x, y, colour)


def in_ellipse(x, y, cx, cy, rx, ry):
    dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
    return dx * dx + dy * dy <= 1.0


def in_polygon(px, py, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > py) != (yj > py):
            if px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                inside = not inside
        j = i
    return inside


def outline(img, inside, colour):
    """Paint `colour` on every pixel outside the region `inside(x, y)` that
    touches it sideways or vertically."""
    marks = []
    for y in range(img.h):
        for x in range(img.w):
            if inside(x, y):
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < img.w and 0 <= ny < img.h and inside(nx, ny):
                    marks.append((x, y))
                    break
    for x, y in marks:
        img.set(x, y, colour)


# ---------------------------------------------------------------------------
# Ground textures shared by several tiles
# ---------------------------------------------------------------------------

T = 32  # side of a map tile


def grass_ground(seed, palette=GRASS, tufts=12, flowers=2):
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            t = fbm(seed, x, y, cells=(16, 8, 4), gains=(0.45, 0.35, 0.2))
            img.set(x, y, dither_pick(palette, 0.18 + 0.8 * t, x, y))
    rng = Rng(seed + 7)
    light, dark = palette[-1], palette[0]
    for _ in range(tufts):
        x, y = rng.randint(0, T - 1), rng.randint(0, T - 1)
        for bx, by in ((0, 0), (2, 0), (1, -1)):
            img.setw(x + bx, y + by, light)
        for bx in range(3):
            img.setw(x + bx, y + 1, dark)
    for _ in range(flowers):
        x, y = rng.randint(0, T - 1), rng.randint(0, T - 1)
        img.setw(x, y, (236, 214, 120) if rng.random() < 0.5 else (228, 226, 210))
        img.setw(x, y + 1, dark)
    return img


def water_ground(seed):
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            t = fbm(seed, x, y, cells=(16, 8, 4), gains=(0.4, 0.4, 0.2))
            # a slow diagonal swell on top of the noise
            t += 0.12 * math.sin(2 * math.pi * (x + 2 * y) / 32.0)
            img.set(x, y, dither_pick(WATER, 0.1 + 0.8 * t, x, y))
    rng = Rng(seed + 3)
    for _ in range(7):
        x, y = rng.randint(0, T - 1), rng.randint(0, T - 1)
        n = rng.randint(3, 5)
        for i in range(n):
            lift = 1 if i in (0, n - 1) else 0
            img.setw(x + i, y + lift, FOAM if lift == 0 else WATER[-1])
            img.setw(x + i, y + lift + 1, WATER[0])
    return img


# ---------------------------------------------------------------------------
# Map tiles
# ---------------------------------------------------------------------------

def tile_grass():
    return grass_ground(11)


def tile_hill():
    img = grass_ground(11, tufts=6, flowers=0)
    mounds = [(22.5, 10.5, 9.5, 7.5), (10.5, 20.5, 10.0, 8.0), (25.0, 25.0, 6.0, 4.8)]
    height = [[0.0] * T for _ in range(T)]
    owner = [[-1] * T for _ in range(T)]
    for k, (cx, cy, rx, ry) in enumerate(mounds):
        for y in range(T):
            for x in range(T):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                d = dx * dx + dy * dy
                if d < 1.0:
                    h = math.sqrt(1.0 - d) * ry
                    # later mounds stand in front of earlier ones
                    height[y][x] = h
                    owner[y][x] = k
    for y in range(T):
        for x in range(T):
            k = owner[y][x]
            if k < 0:
                continue
            cx, cy, rx, ry = mounds[k]
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            # lit from the upper left, with a soft sheen near the crown
            lum = 0.58 - 0.42 * ny - 0.22 * nx
            lum += 0.3 * max(0.0, 1.0 - math.hypot(nx + 0.3, ny + 0.45) / 0.5)
            lum += 0.1 * (fbm(40 + k, x, y, cells=(8, 4), gains=(0.6, 0.4)) - 0.5)
            img.set(x, y, dither_pick(HILL, lum, x, y))
    # dark rim along the lower side of each mound, and its shadow on the grass
    for y in range(T):
        for x in range(T):
            k = owner[y][x]
            if k < 0:
                continue
            below = owner[y + 1][x] if y + 1 < T else -1
            right = owner[y][x + 1] if x + 1 < T else -1
            cy = mounds[k][1]
            if (below != k or right != k) and y + 0.5 > cy - 2:
                img.set(x, y, HILL[0])
    for y in range(T):
        for x in range(T):
            if owner[y][x] < 0 and y > 0 and x > 0 and (owner[y - 1][x] >= 0 or owner[y - 1][x - 1] >= 0):
                img.darken(x, y, 0.72)
    # a few tufts on the lit faces
    rng = Rng(77)
    for _ in range(10):
        x, y = rng.randint(1, T - 3), rng.randint(1, T - 3)
        if owner[y][x] >= 0 and owner[y + 1][x] >= 0:
            img.set(x, y, HILL[-1])
            img.set(x + 1, y + 1, HILL[1])
    return img


def tile_forest():
    img = grass_ground(23, palette=[scale(c, 0.62) for c in GRASS], tufts=0, flowers=0)
    # round tree tops in staggered rows; the pattern repeats around the tile
    trees = [(8.0, 7.5, 8.6), (24.5, 8.5, 8.2), (0.5, 23.5, 8.4), (16.0, 24.5, 8.8)]
    trees = [(cx, cy, r, 1000 + 17 * i) for i, (cx, cy, r) in enumerate(trees)]
    instances = []
    for (cx, cy, r, s) in trees:
        for ox in (-T, 0, T):
            for oy in (-T, 0, T):
                instances.append((cy + oy, cx + ox, r, s))
    instances.sort()
    light = (-0.5, -0.65, 0.57)
    for cy, cx, r, s in instances:
        if cx + r + 3 < 0 or cx - r - 3 > T or cy + r + 4 < 0 or cy - r - 3 > T:
            continue
        # shadow thrown to the lower right
        for y in range(int(cy - r), int(cy + r) + 4):
            for x in range(int(cx - r), int(cx + r) + 4):
                if 0 <= x < T and 0 <= y < T and in_ellipse(x, y, cx + 1.5, cy + 2.5, r, r * 0.9):
                    img.darken(x, y, 0.78)
        # trunk peeking out below the crown
        for y in range(int(cy + r * 0.6), int(cy + r * 0.6) + 3):
            for x in (int(cx) - 1, int(cx)):
                if 0 <= x < T and 0 <= y < T:
                    img.set(x, y, WOOD[1] if x == int(cx) else WOOD[2])
        # the crown: a ball with a scalloped rim, lit from the upper left,
        # with a few leaf clumps drawn into it
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if not (0 <= x < T and 0 <= y < T):
                    continue
                px, py = x + 0.5 - cx, y + 0.5 - cy
                ang = math.atan2(py, px)
                edge = r * (0.95 + 0.05 * math.cos(ang * 9 + s))
                d = math.hypot(px, py) / edge
                if d > 1.0:
                    continue
                nx, ny = px / edge, py / edge
                nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
                lum = 0.32 + 0.62 * (-nx * light[0] - ny * light[1] + nz * light[2])
                # leaf clumps: little bumps that are lit on their upper left
                ly = (py + 40) / 3.0
                lx = (px + 40) / 3.2 + 0.5 * (int(ly) % 2)
                cx3, cy3 = lx - math.floor(lx) - 0.5, ly - math.floor(ly) - 0.5
                lum += 0.22 * (-cx3 - cy3) * (0.5 + hash01(s, int(lx), int(ly)))
                c = dither_pick(LEAF, lum, x, y)
                if d > 0.86 and ny + 0.4 * nx > 0.1:
                    c = LEAF[0]
                img.set(x, y, c)
    return img


def tile_water():
    return water_ground(31)


def house(img, x, y, w, roof_h, wall_h, roof):
    """A cottage seen from the front and a little above: roof, then wall."""
    # shadow on the ground
    for yy in range(y + 2, y + roof_h + wall_h + 1):
        for xx in range(x + 2, x + w + 2):
            img.darken(xx, yy, 0.7)
    # wall with door and window
    wy = y + roof_h
    for yy in range(wy, wy + wall_h):
        for xx in range(x + 1, x + w - 1):
            lit = 0.75 if xx > x + w - 4 else 1.0
            img.set(xx, yy, scale((222, 200, 158), lit))
    door = x + w // 2 - 1 if w > 8 else x + 2
    fill_rect(img, door, wy + wall_h - 3, door + 1, wy + wall_h - 1, WOOD[1])
    win = x + 2 if door > x + 3 else x + w - 4
    fill_rect(img, win, wy + 1, win + 1, wy + 2, (246, 214, 120))
    img.set(win + 1, wy + 2, (200, 150, 70))
    # roof: tile courses, lit at the ridge, darker toward the eaves
    pal = [scale(roof, f) for f in (0.55, 0.75, 0.95, 1.15, 1.35)]
    for yy in range(y, wy):
        for xx in range(x, x + w):
            t = 0.95 - 0.6 * (yy - y) / max(1, roof_h - 1)
            if (yy - y) % 2 == 1:
                t -= 0.2
            if xx == x:
                t += 0.15
            if xx == x + w - 1:
                t -= 0.25
            img.set(xx, yy, dither_pick(pal, t, xx, yy))
    outline(img, lambda px, py: x <= px < x + w and y <= py < wy + wall_h and
            (py < wy or x + 1 <= px < x + w - 1), OUTLINE)
    return img


def tile_town():
    img = grass_ground(13, tufts=8, flowers=1)
    # a little lane between the houses
    for y in range(T):
        for x in range(T):
            if abs(x - 15.5 - 3 * math.sin(y / 5.0)) < 1.6 and 4 < y < 30:
                img.set(x, y, dither_pick(DIRT, 0.55 + 0.3 * hash01(3, x, y), x, y))
    house(img, 2, 2, 11, 5, 5, (168, 66, 48))
    house(img, 19, 4, 10, 5, 5, (150, 96, 52))
    house(img, 6, 17, 10, 5, 5, (112, 100, 128))
    house(img, 21, 19, 8, 4, 4, (168, 66, 48))
    return img


def peak(img, ax, ay, base_y, half_w, seed, snow_rows):
    """One rock peak: a triangle lit from the left, with a wobbly ridge and a
    snow cap."""
    rng = Rng(seed)
    wob = [rng.uniform(-0.8, 0.8) for _ in range(T * 2)]
    inside = set()
    for y in range(int(ay), int(base_y) + 1):
        f = (y - ay) / float(base_y - ay)
        hw = half_w * f + 0.6
        ridge = ax + wob[y % len(wob)] * f + 0.25 * (y - ay) * 0.15
        left = ax - hw + wob[(y * 3) % len(wob)] * 0.6
        right = ax + hw + wob[(y * 5) % len(wob)] * 0.6
        for x in range(int(math.floor(left)), int(math.ceil(right)) + 1):
            if not (left <= x + 0.5 <= right) or not (0 <= x < T and 0 <= y < T):
                continue
            inside.add((x, y))
            strata = hash01(seed, x // 3, y) - 0.5
            if x + 0.5 < ridge:
                t = 0.85 - 0.6 * f + 0.35 * strata - 0.25 * (ridge - x) / (hw + 1)
                c = dither_pick(ROCK_LIT, t, x, y)
            else:
                t = 0.8 - 0.5 * f + 0.3 * strata
                c = dither_pick(ROCK_DARK, t, x, y)
            snow_line = ay + snow_rows + 1.3 * math.sin(x * 1.7 + seed)
            if y < snow_line:
                c = SNOW[2] if x + 0.5 < ridge else SNOW[0]
                if x + 0.5 < ridge - 2:
                    c = SNOW[1]
            img.set(x, y, c)
    outline(img, lambda px, py: (px, py) in inside, OUTLINE)


def tile_mountain():
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            t = fbm(61, x, y, cells=(8, 4, 2), gains=(0.5, 0.3, 0.2))
            img.set(x, y, dither_pick([(70, 64, 54), (92, 82, 66), (112, 100, 78), (128, 116, 92)], t, x, y))
    peak(img, 8.5, 3.0, 18.0, 8.0, 1, 3)
    peak(img, 24.5, 1.5, 16.0, 7.5, 2, 3)
    peak(img, 16.5, 6.0, 30.0, 13.0, 3, 5)
    return img


def tile_desert():
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            # wind ripples across the sand, bent so they do not look ruled
            phase = (y + 3.0 * math.sin(2 * math.pi * x / 32.0)) / 8.0
            rip = math.sin(2 * math.pi * phase)
            t = 0.55 + 0.18 * rip + 0.3 * (fbm(71, x, y) - 0.5)
            img.set(x, y, dither_pick(SAND, t, x, y))
    rng = Rng(8)
    for _ in range(14):
        x, y = rng.randint(0, T - 1), rng.randint(0, T - 1)
        img.setw(x, y, SAND[0] if rng.random() < 0.6 else SAND[-1])
    return img


def tile_dirt():
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            t = fbm(81, x, y, cells=(16, 8, 4), gains=(0.4, 0.35, 0.25))
            img.set(x, y, dither_pick(DIRT, 0.15 + 0.75 * t, x, y))
    rng = Rng(9)
    for _ in range(9):
        x, y = rng.randint(0, T - 1), rng.randint(0, T - 1)
        img.setw(x, y, (170, 156, 136))
        img.setw(x + 1, y, (140, 126, 110))
        img.setw(x, y + 1, (120, 104, 90))
        img.setw(x + 1, y + 1, DIRT[0])
    return img


def stone_blocks(img, seed, course=8, block=16):
    """Bevelled stone blocks in running bond, tileable when the tile side is
    a multiple of the block sizes."""
    for y in range(T):
        for x in range(T):
            row = y // course
            bx = (x + (block // 2 if row % 2 else 0)) % T
            col = bx // block
            u, v = bx % block, y % course
            shade = hash01(seed, col + 7 * row, row) * 0.3
            t = 0.45 + shade + 0.2 * (hash01(seed + 1, x // 2, y // 2) - 0.5)
            if u == 0 or v == 0:
                c = STONE[0]  # mortar
            elif v == 1 or u == 1:
                c = dither_pick(STONE, t + 0.3, x, y)
            elif v == course - 1 or u == block - 1:
                c = dither_pick(STONE, t - 0.3, x, y)
            else:
                c = dither_pick(STONE, t, x, y)
            img.set(x, y, c)


def tile_wall():
    img = Image(T, T)
    stone_blocks(img, 91)
    return img


def tile_treasure():
    img = grass_ground(17, tufts=8, flowers=1)
    x0, x1, lid0, body0, y1 = 8, 23, 9, 15, 24
    for y in range(body0 + 1, y1 + 3):
        for x in range(x0 + 2, x1 + 3):
            img.darken(x, y, 0.65)
    for y in range(lid0, y1 + 1):
        for x in range(x0, x1 + 1):
            if y < body0:
                # rounded lid, lit along its crown
                t = 0.95 - 0.8 * abs(y - (lid0 + 2)) / 5.0
            else:
                t = 0.45 - 0.3 * (y - body0) / (y1 - body0)
            if (y - lid0) % 3 == 2 and y >= body0:
                t -= 0.15
            if x == x1:
                t -= 0.3
            c = dither_pick(WOOD, t, x, y)
            if x in (x0 + 2, x0 + 3, x1 - 3, x1 - 2):
                c = GOLD[2] if y < body0 else GOLD[1]
                if x in (x0 + 3, x1 - 2):
                    c = GOLD[1] if y < body0 else GOLD[0]
            if y == body0:
                c = OUTLINE
            img.set(x, y, c)
    # lock plate
    fill_rect(img, 14, body0 - 1, 17, body0 + 3, GOLD[2])
    fill_rect(img, 15, body0, 16, body0 + 2, GOLD[3])
    img.set(15, body0 + 2, OUTLINE)
    img.set(16, body0 + 2, OUTLINE)
    img.set(17, body0 + 3, GOLD[0])
    outline(img, lambda x, y: x0 <= x <= x1 and lid0 <= y <= y1 and
            not ((x in (x0, x1)) and y == lid0), OUTLINE)
    img.set(x0 + 1, lid0 + 1, GOLD[3])
    return img


def tile_stair():
    img = Image(T, T)
    stone_blocks(img, 95, course=8, block=8)
    x0, x1, y0, y1 = 5, 26, 4, 27
    dark = [(8, 6, 10)] + STONE
    steps = [(y0 + 1 + 4 * k, 4 - (1 if k > 2 else 0)) for k in range(6)]
    # the well: side walls in shade, narrowing as it goes down
    for y in range(y0, y1 + 1):
        depth = (y - y0) / float(y1 - y0)
        for x in range(x0, x1 + 1):
            img.set(x, y, ramp(dark, 0.28 * (1.0 - depth)))
    for k, (sy, h) in enumerate(steps):
        depth = k / float(len(steps))
        inset = 1 + k
        for y in range(sy, min(sy + h, y1 + 1)):
            v = y - sy
            for x in range(x0 + inset, x1 - inset + 1):
                if v == 0:
                    t = 0.95  # the worn nose of each step catches the light
                elif v == h - 1:
                    t = 0.25  # riser in shadow
                else:
                    t = 0.6
                t = t * (1.0 - 0.9 * depth) + 0.08 * (hash01(5, x // 2, y) - 0.5)
                if x in (x0 + inset, x1 - inset):
                    t *= 0.6
                img.set(x, y, ramp(dark, max(t, 0.0)))
    # a bright lip round the opening
    for x in range(x0 - 1, x1 + 2):
        img.set(x, y0 - 1, STONE[-1])
        img.set(x, y1 + 1, STONE[1])
    for y in range(y0 - 1, y1 + 2):
        img.set(x0 - 1, y, STONE[-1] if y <= y1 else STONE[1])
        img.set(x1 + 1, y, STONE[1])
    return img


def tile_bridge():
    img = water_ground(31)
    top, bottom = 3, 28
    for y in range(top, bottom + 1):
        for x in range(T):
            if y <= top + 1 or y >= bottom - 1:
                # the side beams, with a post every eight pixels
                t = 0.4 if y >= bottom - 1 else 0.62
                if y in (top, bottom - 1):
                    t += 0.2
                if x % 8 in (3, 4):
                    t += 0.25 if x % 8 == 3 else 0.05
                c = dither_pick(WOOD, t + 0.1 * (hash01(7, x // 3, y) - 0.5), x, y)
            else:
                row = y - top - 2
                plank = row * 4 // (bottom - top - 3)
                first = (plank * (bottom - top - 3) + 3) // 4
                v = row - first
                end = (plank * 13 + 5) % T
                t = 0.55 + 0.15 * (hash01(8, plank, 0) - 0.5)
                # long grain streaks along each board
                t += 0.18 * (value_noise(40 + plank, x, v * 7, 8, T) - 0.5)
                if v == 0:
                    t += 0.22
                c = dither_pick(WOOD, t, x, y)
                if v == 0 and plank > 0:
                    c = WOOD[0]  # gap between boards
                if x == end and v > 0:
                    c = WOOD[0]
                elif x in ((end + 2) % T, (end - 2) % T) and v == 2:
                    c = (70, 62, 62)  # nail heads
            img.set(x, y, c)
    for x in range(T):
        img.set(x, top - 1, OUTLINE)
        img.set(x, bottom + 1, OUTLINE)
        img.blend(x, bottom + 2, (20, 30, 50), 0.5)
    return img


def tile_castle():
    img = grass_ground(19, tufts=6, flowers=0)
    inside = set()

    def stone(x, y, t):
        tt = t + 0.12 * (hash01(33, x // 3, y // 2) - 0.5)
        if y % 3 == 0 and (x + (y // 3) * 2) % 4 != 0:
            tt -= 0.12
        return dither_pick(STONE, tt, x, y)

    def block(x0, y0, x1, y1, merlons=True, lit=0.0):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if merlons and y < y0 + 2 and (x - x0) % 2 == 1:
                    continue
                t = 0.62 + lit - 0.25 * (x - x0) / max(1, x1 - x0)
                img.set(x, y, stone(x, y, t))
                inside.add((x, y))
    # shadow of the castle on the grass, kept clear of the tile's edges
    for y in range(9, 31):
        for x in range(4, 31):
            img.darken(x, y, 0.75)
    block(7, 10, 24, 28)           # curtain wall
    block(11, 5, 20, 14, lit=0.1)  # the keep behind it
    block(2, 7, 9, 29, lit=0.1)    # towers
    block(22, 7, 29, 29, lit=-0.05)
    # roofs on the towers
    for x0, col in ((2, (70, 86, 128)), (22, (70, 86, 128))):
        for y in range(0, 7):
            half = (y + 1) * 4.0 / 7.0
            for x in range(x0, x0 + 8):
                if abs(x + 0.5 - (x0 + 4)) <= half:
                    t = 1.1 if x < x0 + 4 else 0.75
                    img.set(x, y, scale(col, t + 0.1 * ((y % 2) - 0.5)))
                    inside.add((x, y))
    # pennant on the keep
    fill_rect(img, 15, 0, 15, 4, WOOD[1])
    fill_rect(img, 16, 0, 18, 1, (196, 60, 46))
    inside |= {(15, y) for y in range(5)} | {(x, y) for x in range(16, 19) for y in range(2)}
    # gate, windows
    for y in range(20, 29):
        for x in range(13, 19):
            if y >= 22 or abs(x - 15.5) < 2.4 - (22 - y) * 0.6:
                img.set(x, y, (24, 18, 20) if (x + y) % 3 else (70, 58, 50))
    for wx, wy in ((5, 13), (25, 13), (5, 20), (25, 20), (15, 9)):
        img.set(wx, wy, (30, 24, 28))
        img.set(wx, wy + 1, (30, 24, 28))
    outline(img, lambda x, y: (x, y) in inside, OUTLINE)
    return img


def tile_dungeon():
    img = grass_ground(29, tufts=6, flowers=0)
    # a rocky knoll with a dark mouth in it
    inside = set()
    light = (-0.5, -0.7, 0.5)
    cx, cy, rx, ry = 16.0, 16.5, 14.0, 12.0
    for y in range(T):
        for x in range(T):
            bump = 0.08 * math.sin(math.atan2(y - cy, x - cx) * 7)
            nx, ny = (x + 0.5 - cx) / (rx * (1 + bump)), (y + 0.5 - cy) / (ry * (1 + bump))
            d = nx * nx + ny * ny
            if d > 1.0:
                continue
            nz = math.sqrt(1.0 - d)
            lum = 0.45 + 0.5 * (-nx * light[0] - ny * light[1] + nz * light[2])
            lum += 0.25 * (hash01(12, x // 3, y // 3) - 0.5)
            img.set(x, y, dither_pick(ROCK_DARK + ROCK_LIT[:3], lum, x, y))
            inside.add((x, y))
    outline(img, lambda x, y: (x, y) in inside, OUTLINE)
    # the entrance: an arch of cut stones around a black hole
    ax, top, bottom, hw = 16.0, 12, 27, 6.5
    for y in range(top - 2, bottom + 1):
        for x in range(int(ax - hw - 2), int(ax + hw + 2)):
            r_out = hw + 2
            r_in = hw
            dy = max(0.0, (top + hw) - (y + 0.5))
            dx = x + 0.5 - ax
            dist = math.hypot(dx, dy)
            if dist <= r_in and y >= top:
                depth = (y - top) / float(bottom - top)
                img.set(x, y, (0, 0, 0) if dist < r_in - 1.5 or depth < 0.1 else (22, 18, 20))
            elif dist <= r_out:
                ang = math.atan2(dy, dx)
                stone_id = int((ang + math.pi) / (math.pi / 6)) if dy > 0 else (y // 3) + 20
                t = 0.5 + 0.35 * (hash01(13, stone_id, 0) - 0.3) - (0.25 if dx > 0 else 0)
                c = dither_pick(STONE, t, x, y)
                if dist > r_out - 0.8:
                    c = OUTLINE
                img.set(x, y, c)
    return img


TILES = {
    "grass": tile_grass, "hill": tile_hill, "forest": tile_forest,
    "water": tile_water, "town": tile_town, "mountain": tile_mountain,
    "desert": tile_desert, "dungeon": tile_dungeon, "dirt": tile_dirt,
    "wall": tile_wall, "treasure": tile_treasure, "stair": tile_stair,
    "bridge": tile_bridge, "castle": tile_castle,
}


# ---------------------------------------------------------------------------
# The fighter
# ---------------------------------------------------------------------------
#
# Drawn as 32x32 pixel art, one letter per pixel ('.' is empty), then given a
# dark outline and enlarged four times.  Parts that stand in front of the
# body (shields, the sword seen from the side) are laid on as separate layers
# so each view stays easy to edit.

FIGHTER_COLOURS = {
    "H": (232, 236, 242), "h": (178, 186, 202), "m": (126, 134, 156), "d": (78, 84, 108),
    "S": (244, 202, 158), "s": (214, 160, 118), "z": (164, 108, 80), "e": (40, 30, 46),
    "R": (206, 72, 58), "r": (156, 46, 46), "q": (102, 30, 40),
    "B": (166, 112, 66), "b": (118, 78, 46), "n": (76, 48, 34),
    "G": (250, 220, 112), "g": (196, 142, 52),
    "W": (248, 250, 252), "w": (196, 206, 222), "v": (132, 144, 170),
    "U": (98, 140, 208), "u": (60, 94, 166), "y": (38, 56, 112),
    "k": (30, 22, 32),
}
SPRITE_OUTLINE = "k"

FIGHTER_FRONT = [
    "................................",
    ".....W.........Rr...............",
    "....WWv.......RRrq..............",
    "....Wwv......hHHhmd.............",
    "....Wwv.....hHHhhhmd............",
    "....Wwv....hHHhhhhmmd...........",
    "....Wwv....hHhhhhhmmd...........",
    "....Wwv...gGGGGGGGGggg..........",
    "....Wwv....mdSSmmSsdm...........",
    "....Wwv....mdSemmezdm...........",
    "....Wwv....mdSSssSzdm...........",
    "....Wwv.....dSSzzszd............",
    "....Wwv......zssssz.............",
    "....Wwv.hHHmdRRRRrrqdhmd........",
    "....Wwv.hHhmdRRRRrrqdmmd........",
    "..gGGGGGghmdRRRGgrrqdmd.........",
    "....BBbbhmddRRGGggrqdmd.........",
    "....BBbbhmddRRRGgrrqdmd.........",
    "....bbnn....RRRRrrrqdmd.........",
    "....gGg.....RRRRrrrqdmd.........",
    "...........nbBBGGbbbn...........",
    "...........RRRRRrrrrq...........",
    "...........RRRRqRrrrq...........",
    "...........RRRq..qrrq...........",
    "...........hmmd..hmmd...........",
    "...........hHmd..hHmd...........",
    "...........hmmd..hmmd...........",
    "...........BBbn..BBbn...........",
    "..........BBBbn.BBBbn...........",
    "..........bbbbn.bbbbn...........",
    "..........nnnnn.nnnnn...........",
    "................................",
]

FIGHTER_SHIELD_FRONT = (20, 14, [
    "gGGGGGGGGg",
    "gUUUUuuuyg",
    "gUUUGGuuyg",
    "gUUUGGuuyg",
    "gUGGGGGGyg",
    "gUGGGGGGyg",
    "gUUUGGuuyg",
    "gUUUGGuuyg",
    "gUUUGGuuyg",
    ".gUUGGuyg.",
    ".gUUGGuyg.",
    "..gUuuyg..",
    "...guyg...",
    "....gg....",
])

FIGHTER_BACK = [
    "................................",
    "...............Rr.........W.....",
    "..............RRrq.......WWv....",
    ".............hHHhmd......Wwv....",
    "............hHHhhhmd.....Wwv....",
    "...........hHHhhhhmmd....Wwv....",
    "...........hHhhhhhmmd....Wwv....",
    "..........gGGGGGGGGggg...Wwv....",
    "...........hHhhhhhmmd....Wwv....",
    "...........hhhhhhmmmd....Wwv....",
    "...........mhhhhmmmdd....Wwv....",
    "............dmmmmmdd.....Wwv....",
    ".............dmmmmd......Wwv....",
    "........hHHmdRRRRrrqdhHhmWwv....",
    "........hHhmRRRRRrrrqhHhmWwv....",
    "........dmdRRRRRrrrrqhmmgGGGGGg.",
    ".........mdRRRqRRrqrqhmdbBBb....",
    ".........mdRRRqRRrqrqhmdbBBb....",
    "..........dRRRqRRrqrq...nbbn....",
    "..........RRRRqRRrqrq....gGg....",
    "..........RRRRqRRrqrq...........",
    "..........RRRqRRRrqrqq..........",
    "..........RRRqRRRrqrqq..........",
    "..........RRRqRRrrqrqq..........",
    ".........RRRRqRRrrqrrqq.........",
    ".........qqqqqqqqqqqqqq.........",
    "...........hmmd..hmmd...........",
    "...........BBbn..BBbn...........",
    "..........BBBbn.BBBbn...........",
    "..........bbbbn.bbbbn...........",
    "..........nnnnn.nnnnn...........",
    "................................",
]

FIGHTER_SHIELD_BACK = (1, 14, [
    "gGGGGGGGGg",
    "gBBBBbbbng",
    "gBBBbbbbng",
    "gnnnnnnnng",
    "gBBbbbbbng",
    "gBBbbbbbng",
    "gBBbbbbbng",
    "gnnnnnnnng",
    "gBBbbbbbng",
    ".gBbbbbng.",
    ".gBbbbbng.",
    "..gBbbng..",
    "...gbng...",
    "....gg....",
])

FIGHTER_SIDE = [
    "................................",
    ".............RRr................",
    "..........qrRRRr................",
    ".........qrr.hHHhmd.............",
    "............hHHHhhmd............",
    "...........hHHHhhhhmd...........",
    "...........hHhhhhhhmd...........",
    "..........gGGGGGGGGggg..........",
    "...........hhmmdSSSSs...........",
    "...........hhmmdSSeSs...........",
    "...........hmmmdsSSSSS..........",
    "...........mmmddsSSzs...........",
    "............dmmzssz.............",
    ".........rqhHHhmdRr.............",
    ".........rqhHhmmdRr.............",
    "........RrqhmdRRRrr.............",
    "........RrqhmdRRRrr.............",
    "........RrqdmdRRRrr.............",
    ".......RRrqRRRRrrrq.............",
    ".......RRrqRRRRrrrq.............",
    ".......RRrqnbBBGbbn.............",
    ".......RRrqRRRRrrrq.............",
    "......RRRrqRRRrrrrq.............",
    "......RRrrqqRRRrrrq.............",
    "......Rrrq.hmd.hmd..............",
    "......rrqq.hhmd.hHd.............",
    "..........hmd...hmd.............",
    ".........Bbbn...BBbn............",
    "........BBBbn...BBBbn...........",
    "........bbbbnn..bbbbbn..........",
    "........nnnnnn..nnnnnn..........",
    "................................",
]

FIGHTER_SHIELD_SIDE = (13, 14, [
    "gGGGGGgg",
    "gUUUuuyg",
    "gUUGGuyg",
    "gUGGGGyg",
    "gUUGGuyg",
    "gUUGGuyg",
    "gUUGGuyg",
    "gUUuuuyg",
    ".gUuuyg.",
    ".gUuuyg.",
    "..guyg..",
    "...gg...",
])

# the sword held upright in the far hand, beyond the shield
FIGHTER_SWORD_SIDE = (21, 1, [
    "...W...",
    "..WWv..",
    "..Wwv..",
    "..Wwv..",
    "..Wwv..",
    "..Wwv..",
    "..Wwv..",
    "..Wwv..",
    "..Wwv..",
    "..Wwv..",
    "..Wwv..",
    "..Wwv..",
    "..Wwv..",
    "gGGGGGg",
    "mBBbb..",
    "dbbnn..",
    "..gGg..",
])


def layer(grid, x0, y0, rows):
    """Lay `rows` over the letter grid at (x0, y0), with a dark rim where the
    part overlaps the figure behind it."""
    part = set()
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch != ".":
                grid[y0 + dy][x0 + dx] = ch
                part.add((x0 + dx, y0 + dy))
    for (x, y) in list(part):
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if (nx, ny) not in part and grid[ny][nx] != ".":
                grid[ny][nx] = SPRITE_OUTLINE


def sprite_grid(rows, parts=()):
    assert len(rows) == 32 and all(len(r) == 32 for r in rows), "sprite rows must be 32x32"
    grid = [list(r) for r in rows]
    for x0, y0, part in parts:
        layer(grid, x0, y0, part)
    # a dark line all round the figure
    filled = {(x, y) for y in range(32) for x in range(32) if grid[y][x] != "."}
    for y in range(32):
        for x in range(32):
            if (x, y) in filled:
                continue
            if any((x + dx, y + dy) in filled for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                grid[y][x] = SPRITE_OUTLINE
    return grid


def sprite_image(grid):
    img = Image(32, 32)
    for y in range(32):
        for x in range(32):
            if grid[y][x] != ".":
                img.set(x, y, FIGHTER_COLOURS[grid[y][x]])
    return img.enlarged(4)


def mask_image(grid):
    """Black wherever the figure is, white elsewhere."""
    img = Image(32, 32, (255, 255, 255))
    for y in range(32):
        for x in range(32):
            if grid[y][x] != ".":
                img.set(x, y, (0, 0, 0))
    return img.enlarged(4)


def check_mask(sprite, mask):
    """The game blanks the screen under the mask's black and adds the
    sprite, so the two must agree exactly: black in the mask where the
    sprite has colour, white where the sprite is pure black background."""
    assert (sprite.w, sprite.h) == (mask.w, mask.h)
    for c, m in zip(sprite.px, mask.px):
        assert m in ((0, 0, 0), (255, 255, 255)), "mask must be pure black and white"
        assert (m == (0, 0, 0)) == (c != (0, 0, 0)), "mask and sprite disagree"


def fighter_pictures():
    """(sprite name, sprite, mask name, mask) for the four views."""
    front = sprite_grid(FIGHTER_FRONT, [FIGHTER_SHIELD_FRONT])
    back = sprite_grid(FIGHTER_BACK, [FIGHTER_SHIELD_BACK])
    right = sprite_grid(FIGHTER_SIDE, [FIGHTER_SHIELD_SIDE, FIGHTER_SWORD_SIDE])
    left = [row[::-1] for row in right]
    return [
        ("fighter_right", sprite_image(right), "fightermask_right", mask_image(right)),
        ("fighter", sprite_image(left), "fightermask", mask_image(left)),
        ("fighter_down", sprite_image(front), "fighter_down_mask", mask_image(front)),
        ("fighter_up", sprite_image(back), "fighter_up_mask", mask_image(back)),
    ]


# ---------------------------------------------------------------------------
# The mage portrait
# ---------------------------------------------------------------------------
#
# Painted at full size.  Each part of the figure is first stamped into a
# label map, back to front.  A distance-to-edge map then gives every part a
# rounded, padded relief, which is lit by a cool light from the upper left
# and by the green glow of the flask in his hand.

P = 128
KEY_LIGHT = (-0.45, -0.62, 0.64)
FLASK = (98.0, 100.0)        # centre of the flask's bulb
FLASK_R = 13.5
GLOW = (120, 255, 140)
CRYSTAL = (21.0, 14.0)       # the stone on top of the staff
CRYSTAL_GLOW = (190, 120, 255)


def distance_inside(inside, w, h):
    """Chamfer distance from every pixel of a region to its edge."""
    big = 10 ** 6
    d = [[(big if inside[y][x] else 0) for x in range(w)] for y in range(h)]
    for y in range(h):
        for x in range(w):
            if d[y][x]:
                best = d[y][x]
                for dx, dy, c in ((-1, 0, 3), (0, -1, 3), (-1, -1, 4), (1, -1, 4)):
                    nx, ny = x + dx, y + dy
                    v = d[ny][nx] + c if 0 <= nx < w and 0 <= ny < h else c
                    best = min(best, v)
                d[y][x] = best
    for y in range(h - 1, -1, -1):
        for x in range(w - 1, -1, -1):
            if d[y][x]:
                best = d[y][x]
                for dx, dy, c in ((1, 0, 3), (0, 1, 3), (1, 1, 4), (-1, 1, 4)):
                    nx, ny = x + dx, y + dy
                    v = d[ny][nx] + c if 0 <= nx < w and 0 <= ny < h else c
                    best = min(best, v)
                d[y][x] = best
    return [[v / 3.0 for v in row] for row in d]


def mage_parts():
    """The figure as (name, inside-test) pairs, back to front."""
    def poly(pts):
        return lambda x, y: in_polygon(x + 0.5, y + 0.5, pts)

    def ell(cx, cy, rx, ry):
        return lambda x, y: in_ellipse(x, y, cx, cy, rx, ry)

    def both(*tests):
        return lambda x, y: all(t(x, y) for t in tests)

    def wavy(pts, amp, freq):
        # a polygon whose sides ripple, for beard and cloth edges
        out = []
        for i in range(len(pts)):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
            steps = max(2, int(math.hypot(x1 - x0, y1 - y0) / 2))
            for k in range(steps):
                t = k / float(steps)
                x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                out.append((x + amp * math.sin(y * freq), y + amp * 0.5 * math.cos(x * freq)))
        return out

    robe = poly([(4, 128), (10, 100), (22, 84), (42, 74), (64, 72), (86, 74), (106, 84),
                 (118, 100), (124, 128)])
    mantle = poly(wavy([(26, 86), (30, 58), (36, 34), (46, 18), (58, 9), (72, 6), (86, 2),
                        (84, 12), (90, 26), (96, 46), (100, 66), (104, 86), (90, 95),
                        (76, 99), (64, 100), (52, 99), (38, 95)], 0.8, 0.5))
    opening = poly([(45, 58), (45, 42), (50, 30), (57, 23), (64, 21), (71, 23), (78, 30),
                    (83, 42), (83, 58), (80, 72), (48, 72)])
    face = ell(64.0, 50.0, 14.0, 17.0)
    beard = poly(wavy([(49, 52), (52, 60), (58, 62), (64, 60), (70, 62), (76, 60), (79, 52),
                       (81, 64), (79, 78), (74, 92), (68, 104), (64, 112), (60, 104),
                       (54, 92), (49, 78), (47, 64)], 1.2, 0.7))
    trim_robe = poly([(58, 100), (70, 100), (74, 128), (54, 128)])
    sleeve_r = poly(wavy([(70, 128), (74, 110), (80, 96), (88, 86), (96, 86), (100, 94),
                          (96, 108), (92, 128)], 0.8, 0.6))
    neck = poly([(94.5, 70), (101.5, 70), (101.5, 88), (94.5, 88)])
    cork = poly([(94, 64), (102, 64), (101, 71), (95, 71)])
    bulb = ell(FLASK[0], FLASK[1], FLASK_R, FLASK_R)
    hand_r = poly([(88, 90), (90, 80), (95, 76), (101, 77), (103, 80), (102, 89), (96, 93)])
    staff = poly([(18.5, 20), (23.5, 20), (20.5, 128), (15.5, 128)])
    claw = poly([(14, 22), (16, 12), (19, 16), (21, 8), (24, 16), (27, 12), (29, 22), (24, 25), (19, 25)])
    crystal = poly([(CRYSTAL[0], 2), (CRYSTAL[0] + 5, 11), (CRYSTAL[0] + 3, 20), (CRYSTAL[0] - 3, 20),
                    (CRYSTAL[0] - 5, 11)])
    sleeve_l = poly(wavy([(6, 128), (10, 108), (16, 94), (26, 88), (34, 92), (40, 110),
                          (38, 128)], 0.8, 0.6))
    hand_l = poly([(13, 90), (16, 84), (24, 82), (28, 86), (27, 94), (20, 97), (14, 95)])
    return [
        ("robe", robe), ("mantle", mantle), ("opening", both(opening, mantle)),
        ("face", both(face, opening)), ("beard", beard), ("trim", trim_robe),
        ("sleeve", sleeve_r), ("bulb", bulb), ("neck", neck), ("cork", cork),
        ("hand", hand_r), ("staff", staff), ("claw", claw), ("crystal", crystal),
        ("sleeve", sleeve_l), ("hand", hand_l),
    ]


MAGE_ALBEDO = {
    "robe": (70, 62, 138), "mantle": (96, 66, 146), "opening": (30, 20, 44),
    "face": (226, 176, 138), "beard": (222, 222, 230), "trim": (214, 170, 74),
    "sleeve": (84, 68, 150), "hand": (222, 170, 132), "neck": (150, 196, 200),
    "cork": (150, 104, 62), "staff": (122, 82, 48), "claw": (200, 158, 70),
}


def lit(albedo, nx, ny, nz, x, y, ambient=0.22, key=0.85, glow=1.0):
    """Albedo under the key light and the flask glow, for a surface whose
    normal is (nx, ny, nz)."""
    lk = max(0.0, nx * KEY_LIGHT[0] + ny * KEY_LIGHT[1] + nz * KEY_LIGHT[2])
    fx, fy, fz = FLASK[0] - x, FLASK[1] - y, 16.0
    dist = math.sqrt(fx * fx + fy * fy + fz * fz)
    lg = max(0.0, (nx * fx + ny * fy + nz * fz) / dist) * glow
    fall = 1.0 / (1.0 + (dist / 26.0) ** 2)
    out = []
    for i in range(3):
        v = albedo[i] * (ambient + key * lk) * (1.0 if i != 2 else 1.08)
        v += albedo[i] / 255.0 * GLOW[i] * 1.25 * lg * fall
        out.append(v)
    return tuple(clamp8(v) for v in out)


def mage_background():
    img = Image(P, P)
    for y in range(P):
        for x in range(P):
            # a dim stone wall, darker toward the corners
            vign = 1.0 - 0.55 * (((x - 64) / 80.0) ** 2 + ((y - 56) / 80.0) ** 2)
            row = y // 12
            bx = (x + (10 if row % 2 else 0)) // 20
            mortar = y % 12 == 0 or (x + (10 if row % 2 else 0)) % 20 == 0
            t = 0.75 + 0.25 * hash01(51, bx, row) + 0.08 * (hash01(52, x // 2, y // 2) - 0.5)
            c = scale((44, 36, 62), t * vign)
            if mortar:
                c = scale(c, 0.65)
            # the glows of flask and crystal on the wall
            for (gx, gy), col, rad, amt in ((FLASK, GLOW, 40.0, 0.5), (CRYSTAL, CRYSTAL_GLOW, 22.0, 0.4)):
                d = math.hypot(x - gx, y - gy)
                c = mix(c, col, amt / (1.0 + (d / rad) ** 2) * (d > 8) * 0.6)
            img.set(x, y, c)
    # a shelf of the alchemist's jars behind him
    for x in range(96, P):
        img.set(x, 44, (96, 66, 44))
        img.set(x, 45, (70, 46, 32))
        img.set(x, 46, (30, 22, 26))
    for cx, w, h, col in ((108, 6, 12, (120, 60, 70)), (118, 4, 16, (70, 90, 140)), (125, 5, 9, (130, 110, 60))):
        for y in range(44 - h, 44):
            neck = y < 44 - h + 4
            half = 1 if neck else w / 2.0
            for x in range(int(cx - half), int(cx + half) + 1):
                if 0 <= x < P:
                    t = 0.5 + 0.5 * (x < cx) - 0.3 * (x > cx + half - 1.5)
                    img.set(x, y, scale(col, 0.45 + 0.35 * t))
        img.set(int(cx - w / 2.0 + 1), 44 - h + 6, scale(col, 1.6))
    return img


def portrait_mage():
    img = mage_background()
    parts = mage_parts()
    label = [[-1] * P for _ in range(P)]
    for k, (name, test) in enumerate(parts):
        for y in range(P):
            for x in range(P):
                if test(x, y):
                    label[y][x] = k
    names = [n for n, _ in parts]
    dist = {}
    for k in range(len(parts)):
        dist[k] = distance_inside([[label[y][x] == k for x in range(P)] for y in range(P)], P, P)

    def depth(k, x, y):
        if not (0 <= x < P and 0 <= y < P):
            return 0.0
        return dist[k][y][x] if label[y][x] == k else 0.0

    relief = {"robe": 10.0, "mantle": 8.0, "face": 9.0, "beard": 6.0, "sleeve": 7.0,
              "hand": 4.0, "staff": 3.0, "claw": 3.0, "trim": 3.0, "cork": 3.0, "neck": 4.0,
              "opening": 6.0}
    for y in range(P):
        for x in range(P):
            k = label[y][x]
            if k < 0:
                continue
            name = names[k]
            if name in ("bulb", "crystal"):
                continue
            r = relief.get(name, 6.0)
            d = dist[k][y][x]
            gx = depth(k, x + 1, y) - depth(k, x - 1, y)
            gy = depth(k, x, y + 1) - depth(k, x, y - 1)
            g = math.hypot(gx, gy) or 1.0
            tilt = max(0.0, 1.0 - d / r) * 0.95
            nx, ny = -gx / g * tilt, -gy / g * tilt
            nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
            albedo = MAGE_ALBEDO[name]
            if name in ("robe", "mantle", "sleeve"):
                # soft folds running down the cloth
                fold = math.sin(x * 0.42 + 2.5 * math.sin(y * 0.06) + (0 if name == "robe" else 1.3))
                nx += 0.35 * fold
                nz = math.sqrt(max(0.05, 1.0 - nx * nx - ny * ny))
            if name == "face":
                # the hood shades the brow; nose and cheeks stand out
                shade = min(1.0, max(0.3, (y - 31) / 20.0))
                albedo = scale(albedo, shade)
                ux, uy = x + 0.5 - 64.0, y + 0.5 - 50.0
                # the face as a whole is a rounded form
                nx, ny = 0.75 * ux / 14.0, 0.5 * uy / 17.0
                nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
                if abs(ux) < 2.6 and 46 <= y <= 57:
                    nx, nz = ux / 3.0, 0.8
                    ny = -0.3 if y < 56 else 0.6
                for cx in (-7.5, 7.5):
                    cd = math.hypot(ux - cx, uy - 6.0) / 4.5
                    if cd < 1.0:
                        albedo = mix(albedo, (236, 150, 128), 0.35 * (1.0 - cd))
            if name == "beard":
                # strands that follow the beard down to its point
                half = max(3.0, 15.0 - 0.28 * max(0.0, y - 62))
                u = (x + 0.5 - 64.0) / half
                strand = math.sin(u * 7.0 + 0.6 * math.sin(y * 0.23 + u * 3))
                albedo = scale(albedo, 0.82 + 0.14 * strand + 0.06 * (hash01(62, x, y // 3) - 0.5))
            glow = {"face": 0.7, "beard": 0.8, "hand": 0.45 if x > 64 else 1.0}.get(name, 1.0)
            img.set(x, y, lit(albedo, nx, ny, nz, x, y, glow=glow))

    # gold trim along the mantle's hem and round the hood
    for y in range(P):
        for x in range(P):
            k = label[y][x]
            if k < 0 or names[k] != "mantle":
                continue
            near = [label[y + dy][x + dx] for dx in (-2, -1, 0, 1, 2) for dy in (-2, -1, 0, 1, 2)
                    if 0 <= x + dx < P and 0 <= y + dy < P]
            hem = any(n >= 0 and names[n] in ("robe", "beard", "trim", "sleeve", "opening", "face") for n in near)
            if hem and y > 14:
                img.set(x, y, lit((214, 170, 74), -0.2, -0.2, 0.95, x, y, ambient=0.35))

    # the flask: glowing potion below, clear glass above
    fx, fy = FLASK
    for y in range(P):
        for x in range(P):
            k = label[y][x]
            if k < 0:
                continue
            dx, dy = (x + 0.5 - fx) / FLASK_R, (y + 0.5 - fy) / FLASK_R
            d = math.hypot(dx, dy)
            if names[k] == "bulb":
                if dy > -0.25 + 0.06 * math.sin(x * 0.9):
                    core = max(0.0, 1.0 - math.hypot(dx + 0.1, dy - 0.35) / 1.1)
                    c = mix((30, 120, 70), (210, 255, 190), core ** 1.5)
                    if hash01(61, x // 2, y // 2) > 0.9 and d < 0.8:
                        c = mix(c, (240, 255, 230), 0.7)  # bubbles
                else:
                    c = mix(img.get(x, y), (80, 130, 140), 0.5)
                if d > 0.86:
                    c = mix(c, (200, 240, 230), 0.45)
                img.set(x, y, c)
            elif names[k] == "neck":
                img.set(x, y, mix((40, 60, 70), (200, 240, 230), 0.3 + 0.5 * (x < 97)))
            elif names[k] == "crystal":
                cx = CRYSTAL[0]
                t = 0.45 + 0.5 * (x < cx) - 0.02 * (y - 2)
                c = ramp([(70, 30, 120), (150, 80, 220), (230, 190, 255)], t)
                img.set(x, y, c)
    # highlights on the glass
    for a in range(150, 215, 6):
        ang = math.radians(a)
        img.set(int(fx + 9.5 * math.cos(ang)), int(fy - 9.5 * math.sin(ang)), (245, 255, 250))
    for y in range(72, 86):
        img.set(95, y, (230, 250, 245))

    # dark contours where a part stands in front of what lies behind it
    contour = []
    for y in range(P):
        for x in range(P):
            k = label[y][x]
            if k < 0:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < P and 0 <= ny < P and label[ny][nx] < k and names[label[ny][nx]] != names[k]:
                    behind = names[label[ny][nx]] if label[ny][nx] >= 0 else None
                    # the beard grows out of the cheeks: no hard line there
                    contour.append((x, y, 0.35 if behind is None else 0.85 if behind == "face" else 0.55))
                    break
    for x, y, f in contour:
        img.set(x, y, scale(img.get(x, y), f))

    # eyes under the hood, catching the green light
    for ex in (57, 70):
        fill_rect(img, ex - 2, 47, ex + 2, 48, (40, 26, 30))
        img.set(ex - 1, 47, (250, 250, 240))
        img.set(ex, 47, (150, 230, 160))
        img.set(ex - 2, 45, scale((140, 100, 90), 0.8))
        for bx in range(ex - 3, ex + 3):
            img.set(bx, 44, (200, 200, 206))  # bushy brows
    # a moustache sweeping out over the beard
    for side in (-1, 1):
        for i in range(12):
            t = i / 11.0
            mx = 64 + side * (1 + 10 * t)
            my = 58.5 + 5.5 * t * t - 1.5 * math.sin(t * math.pi)
            thick = 2.2 * (1.0 - 0.7 * t)
            for yy in range(int(my - thick), int(my + thick) + 1):
                f = (yy - (my - thick)) / (2 * thick + 0.01)
                c = lit((226, 226, 234), 0.0, -0.6 + 1.2 * f, 0.8, int(mx), yy, glow=0.8)
                img.set(int(round(mx)), yy, c)
                img.set(int(round(mx)) + side, yy, c)
        img.set(64 + side * 12, 63, scale(img.get(64 + side * 12, 63), 0.7))
    # fingers curled round the neck of the flask
    for fy_ in (80, 83, 86):
        for fx_ in range(92, 102):
            if label[fy_][fx_] >= 0 and names[label[fy_][fx_]] == "hand":
                img.set(fx_, fy_, scale(img.get(fx_, fy_), 0.6))
    # sparkles drifting up from the flask
    rng = Rng(66)
    for _ in range(9):
        sx, sy = int(fx + rng.uniform(-20, 22)), int(fy - rng.uniform(20, 60))
        if label[sy][sx] >= 0 and names[label[sy][sx]] not in ("opening",):
            continue
        big = rng.random() < 0.35
        img.blend(sx, sy, (230, 255, 220), 0.9)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            img.blend(sx + dx, sy + dy, GLOW, 0.55 if big else 0.3)
            if big:
                img.blend(sx + 2 * dx, sy + 2 * dy, GLOW, 0.25)
    return img


# ---------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------

def bmp_bytes(img):
    """24-bit uncompressed BMP, rows stored bottom first."""
    row_bytes = (img.w * 3 + 3) & ~3
    size = row_bytes * img.h
    out = bytearray()
    out += struct.pack("<2sIHHI", b"BM", 54 + size, 0, 0, 54)
    out += struct.pack("<IiiHHIIiiII", 40, img.w, img.h, 1, 24, 0, size, 2835, 2835, 0, 0)
    pad = bytes(row_bytes - img.w * 3)
    for y in range(img.h - 1, -1, -1):
        for x in range(img.w):
            r, g, b = img.px[y * img.w + x]
            out += bytes((b, g, r))
        out += pad
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, os.pardir, "data")),
                    help="folder to write the pictures into (default: data/ beside tools/)")
    args = ap.parse_args()
    pictures = {}
    for name, draw in TILES.items():
        pictures[name] = draw()
        assert (pictures[name].w, pictures[name].h) == (T, T), name
    for name, sprite, mask_name, mask in fighter_pictures():
        check_mask(sprite, mask)
        pictures[name] = sprite
        pictures[mask_name] = mask
    pictures["wmage"] = portrait_mage()
    os.makedirs(args.out, exist_ok=True)
    for name, img in pictures.items():
        with open(os.path.join(args.out, name + ".bmp"), "wb") as f:
            f.write(bmp_bytes(img))
    print("wrote %d pictures to %s" % (len(pictures), args.out))


if __name__ == "__main__":
    main()
