// The coded glyph sheet: a stand-in for the game's font picture in which every glyph cell is one
// flat colour that names the glyph, so a test can read printed text back from a frame's pixels.
//
// Encoding of glyph g's cell (256x256 pixels, 24 bits, 16x16 cells of 16x16 pixels):
//   red = g, green = CodedGreen (255), blue = CodedBlue (128).
// The font modulates the sheet by the current colour, so a glyph's centre pixel reads
//   white text (1,1,1): (g, 255, 128)
//   red text   (1,0,0): (g, 0, 0)
//   black background:   (0, 0, 0)
// Glyph 0 (the first set's space) printed in red is therefore indistinguishable from the
// background; every other glyph in either colour is recognisable. Cells are flat, so linear
// filtering and mipmaps keep the exact values anywhere away from a cell's border.
#pragma once

#include <cstdint>
#include <vector>

namespace codedsheet {
constexpr int CodedGreen = 255;
constexpr int CodedBlue = 128;
constexpr int SheetSize = 256;
}  // namespace codedsheet

// The sheet as the bytes of a BMP file (bottom-up rows, no colour table).
std::vector<std::uint8_t> codedGlyphSheet();
