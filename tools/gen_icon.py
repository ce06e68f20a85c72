#!/usr/bin/python3
"""Draw the game's desktop icon: the fighter, facing the player, on a round
patch of grass with a gold rim, at 32, 64, 128 and 256 pixels.

    python3 tools/gen_icon.py [--out DIR]

Writes DIR/icons/<size>/rpg.png (default DIR: dist/linux beside tools/).
Built from the same drawings as the game's own pictures (gen_art.py), with
the standard library only, and byte for byte the same on every run.
"""

import argparse
import os
import struct
import zlib

import gen_art

SIZES = (32, 64, 128, 256)
RIM = gen_art.GOLD


def icon(size):
    """One icon as rows of (r, g, b, a): the fighter's 32x32 grid scaled by
    size / 32 over grass cut to a disc, with a gold rim and a soft edge."""
    k = size // 32
    grass = gen_art.tile_grass().enlarged(k)
    grid = gen_art.sprite_grid(gen_art.FIGHTER_FRONT, [gen_art.FIGHTER_SHIELD_FRONT])
    centre = (size - 1) / 2.0
    radius = size / 2.0 - 0.5
    rim = max(1.0, size / 20.0)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            ch = grid[y // k][x // k]
            if ch != ".":
                colour = gen_art.FIGHTER_COLOURS[ch]
            elif d > radius - rim:
                shade = (d - (radius - rim)) / rim
                colour = gen_art.ramp(RIM[::-1], min(1.0, shade))
            else:
                colour = grass.get(x, y)
            alpha = 255 if ch != "." else gen_art.clamp8(255 * (radius + 0.5 - d))
            row.append(colour + (alpha,))
        rows.append(row)
    return rows


def png_bytes(rows):
    """An 8-bit RGBA PNG, unfiltered rows, compressed at the highest level."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, os.pardir, "dist", "linux")),
                    help="folder to write icons/<size>/rpg.png into (default: dist/linux beside tools/)")
    args = ap.parse_args()
    for size in SIZES:
        folder = os.path.join(args.out, "icons", str(size))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "rpg.png"), "wb") as f:
            f.write(png_bytes(icon(size)))
    print("wrote %d icons to %s" % (len(SIZES), os.path.join(args.out, "icons")))


if __name__ == "__main__":
    main()
