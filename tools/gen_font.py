#!/usr/bin/env python3
"""Draws the game's glyph sheet, data/Font.bmp.

The sheet is 256x256 pixels: 16 columns by 16 rows of 16x16 cells. Glyph g sits
in column g % 16, row g // 16 counted from the top. It holds two sets of 128:

    glyphs   0..127  title face  (upper eight rows), DejaVu Serif Bold
    glyphs 128..255  text face   (lower eight rows), DejaVu Sans Bold

In each set the k-th glyph is the character with code k + 32 (space, '!', ...
'~'); k >= 95 stays black.

How the game draws them decides the look. Each glyph is an opaque 16x16 square,
its colours multiplied by the text colour, so glyphs are white on pure black.
Text is monospaced with a 15-unit advance, so the squares overlap by a pixel:
the rightmost column and the bottom row of every cell are kept black, glyphs are
centred in the 15 columns left, and all glyphs of a set share one baseline with
the descenders inside the cell. The title face is shown stretched 1.5x across
and 2x down, so it is drawn wide and heavy; the text face is drawn a little
wider than the font's own shapes so that it fills the monospaced cells.

Glyphs are rendered 8x oversized with FreeType (through PIL) and averaged down,
then a mild gamma lifts the antialiased edges so that thin strokes survive the
game's linear filtering and the shrunken help lines.

The BMP is written here: 14-byte file header, 40-byte info header, 24 bits a
pixel, uncompressed, bottom row first, blue-green-red. Same machine, same bytes.

    /usr/bin/python3 tools/gen_font.py [--out DIR] [--preview FILE.png]
"""

import argparse
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FILE_NAME = "Font.bmp"

CELL = 16            # cell size in pixels
GRID = 16            # cells across and down
SHEET = CELL * GRID  # 256
INK_W = CELL - 1     # columns a glyph may use: the last one is shared with the next glyph
INK_TOP = 1          # the top row stays black too: linear filtering at a cell's bottom edge
INK_H = CELL - 1     # reads the next cell's top row; rows a glyph may use end before the last
SET_SIZE = 128
FIRST_CODE = 32
LAST_CODE = 126      # '~'; the rest of each set is blank
OVERSAMPLE = 8


class Face:
    """One set of glyphs: a DejaVu font and how it is fitted into the cells."""

    def __init__(self, font_file, size, baseline, widen, max_width, gamma):
        self.font_file = font_file
        self.size = size            # em size in cell pixels
        self.baseline = baseline    # y of the baseline in the cell (cap tops are above it)
        self.widen = widen          # horizontal stretch of the font's shapes
        self.max_width = max_width  # widest glyph in pixels; wider ones are squeezed
        self.gamma = gamma          # < 1 lifts antialiased greys
        path = os.path.join(FONT_DIR, font_file)
        self.font = ImageFont.truetype(path, round(size * OVERSAMPLE),
                                       layout_engine=ImageFont.Layout.BASIC)


# Title: caps about 11.5 px tall, which the game turns into 23 px.
TITLE_FACE = Face("DejaVuSerif-Bold.ttf", size=15.75, baseline=12.0,
                  widen=1.3, max_width=14, gamma=0.8)
# Menus and labels: caps about 11 px tall.
TEXT_FACE = Face("DejaVuSansMono-Bold.ttf", size=15.0, baseline=12.0,
                 widen=1.55, max_width=14, gamma=0.8)


def fit_rows(big, top_limit, bottom_limit, baseline):
    """Resamples the oversized glyph (OVERSAMPLE*CELL rows) to CELL rows.

    Ink above top_limit or below bottom_limit (in cell pixels) is pulled in by
    squeezing only the part above or below the baseline, so the baseline stays
    common to every glyph: a tall '|' or a deep 'g' just gets a shorter stroke.
    """
    s = OVERSAMPLE
    width = big.width
    bbox = big.getbbox()
    top = bbox[1] / s
    bottom = bbox[3] / s
    base = round(baseline * s)
    pieces = []  # (image part, target height in oversampled rows)
    upper = big.crop((0, 0, width, base))
    lower = big.crop((0, base, width, big.height))
    if top < top_limit:
        # Map [top, baseline] onto [top_limit, baseline].
        src = upper.crop((0, bbox[1], width, base))
        dst_h = round((baseline - top_limit) * s)
        pieces.append((Image.new("L", (width, round(top_limit * s)), 0), None))
        pieces.append((src, dst_h))
    else:
        pieces.append((upper, None))
    if bottom > bottom_limit:
        src = lower.crop((0, 0, width, bbox[3] - base))
        dst_h = round((bottom_limit - baseline) * s)
        pieces.append((src, dst_h))
        rest = big.height - base - dst_h
        pieces.append((Image.new("L", (width, rest), 0), None))
    else:
        pieces.append((lower, None))
    out = Image.new("L", (width, big.height), 0)
    y = 0
    for part, dst_h in pieces:
        if dst_h is not None and dst_h != part.height:
            part = part.resize((width, max(1, dst_h)), Image.BOX)
        if part.height == 0:
            continue
        out.paste(part, (0, y))
        y += part.height
    return out


def render_glyph(face, char):
    """Returns the 16x16 greyscale cell for one character (white on black)."""
    s = OVERSAMPLE
    big = Image.new("L", (3 * CELL * s, CELL * s), 0)
    draw = ImageDraw.Draw(big)
    draw.text((CELL * s, face.baseline * s), char, font=face.font, fill=255, anchor="ls")
    bbox = big.getbbox()
    cell = Image.new("L", (CELL, CELL), 0)
    if bbox is None:
        return cell
    ink = big.crop((bbox[0], 0, bbox[2], big.height))
    ink = fit_rows(ink, float(INK_TOP), float(INK_H), face.baseline)
    width = min(ink.width * face.widen / s, face.max_width)
    target_w = max(1, round(width))
    small = ink.resize((target_w, CELL), Image.BOX)
    if face.gamma != 1.0:
        lut = [round(255 * (v / 255) ** face.gamma) for v in range(256)]
        small = small.point(lut)
    cell.paste(small, ((INK_W - target_w) // 2, 0))
    return cell


def glyph_char(k):
    """Character drawn at index k (0..127) of a set, or None for a blank cell."""
    code = FIRST_CODE + k
    return chr(code) if code <= LAST_CODE else None


def build_sheet():
    """The whole 256x256 greyscale sheet."""
    sheet = Image.new("L", (SHEET, SHEET), 0)
    for set_index, face in enumerate((TITLE_FACE, TEXT_FACE)):
        for k in range(SET_SIZE):
            char = glyph_char(k)
            if char is None:
                continue
            g = set_index * SET_SIZE + k
            sheet.paste(render_glyph(face, char), ((g % GRID) * CELL, (g // GRID) * CELL))
    return sheet


def check_sheet(sheet):
    """Fails loudly if a glyph leaves its cell's free column/row or a blank has ink."""
    px = sheet.load()
    problems = []
    for g in range(2 * SET_SIZE):
        x0, y0 = (g % GRID) * CELL, (g // GRID) * CELL
        blank = glyph_char(g % SET_SIZE) is None
        for y in range(CELL):
            for x in range(CELL):
                v = px[x0 + x, y0 + y]
                if v and (blank or x == CELL - 1 or y == CELL - 1 or y < INK_TOP):
                    problems.append((g, x, y))
    if problems:
        raise SystemExit("glyph ink outside its area: %r" % problems[:10])
    for k in range(33, 33 + 26):  # every capital must have ink in both sets
        for base in (0, SET_SIZE):
            x0, y0 = ((base + k) % GRID) * CELL, ((base + k) // GRID) * CELL
            if sheet.crop((x0, y0, x0 + CELL, y0 + CELL)).getbbox() is None:
                raise SystemExit("glyph %d is empty" % (base + k))


def bmp_bytes(grey):
    """24-bit bottom-up BMP of a greyscale image (white glyphs: B = G = R)."""
    width, height = grey.size
    stride = (width * 3 + 3) & ~3
    pixel_bytes = stride * height
    header = b"BM" + struct.pack("<IHHI", 14 + 40 + pixel_bytes, 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                       pixel_bytes, 2835, 2835, 0, 0)
    data = grey.tobytes()
    rows = []
    pad = b"\0" * (stride - width * 3)
    for y in range(height - 1, -1, -1):
        row = data[y * width:(y + 1) * width]
        rows.append(bytes(v for v in row for _ in range(3)) + pad)
    return header + info + b"".join(rows)


def preview(sheet, path):
    """Writes a PNG with sample lines drawn the way the game draws them, zoomed 2x."""
    def line(text, base, sx, sy):
        w, h = round(16 * sx), round(16 * sy)
        out = Image.new("L", (round(15 * sx * len(text)) + w, h), 0)
        for i, ch in enumerate(text):
            code = ord(ch) - FIRST_CODE
            g = base + (code if 0 <= code < SET_SIZE else 0)
            x0, y0 = (g % GRID) * CELL, (g // GRID) * CELL
            glyph = sheet.crop((x0, y0, x0 + CELL, y0 + CELL)).resize((w, h), Image.BILINEAR)
            out.paste(glyph, (round(15 * sx * i), 0))
        return out
    lines = [
        line("RPG GAME VARDEL STYLE.", 0, 1.5, 2.0),
        line("CHARACTER SELECTION <Male> Points Remaining 25 Next >>", SET_SIZE, 1, 1),
        line("Strength 12  Agility 9  gjpqy {[(|)]} @#$%&*+-=/\\?!", SET_SIZE, 1, 1),
        line("Use the arrow keys to move, Enter to choose, Esc to go back.", SET_SIZE, 0.6, 0.7),
    ]
    width = max(im.width for im in lines) + 16
    height = sum(im.height + 8 for im in lines) + 8
    out = Image.new("L", (width, height), 0)
    y = 8
    for im in lines:
        out.paste(im, (8, y))
        y += im.height + 8
    out.resize((width * 2, height * 2), Image.NEAREST).save(path)


def main(argv=None):
    default_out = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data")
    parser = argparse.ArgumentParser(description="Draw the game's glyph sheet (Font.bmp).")
    parser.add_argument("--out", default=default_out, help="folder for Font.bmp (default: data/)")
    parser.add_argument("--preview", help="also write a PNG with sample lines to this file")
    args = parser.parse_args(argv)
    sheet = build_sheet()
    check_sheet(sheet)
    os.makedirs(args.out, exist_ok=True)
    path = os.path.join(args.out, FILE_NAME)
    with open(path, "wb") as f:
        f.write(bmp_bytes(sheet))
    if args.preview:
        preview(sheet, args.preview)
    print("wrote %s" % path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
