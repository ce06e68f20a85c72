/*
 * Paints each 16-pixel cell of the sheet one flat colour: the glyph number in red, with fixed
 * green and blue.
 */
#include "support/glyph_sheet.h"

#include "support/bmp_builder.h"

namespace {
constexpr int CellSize = codedsheet::SheetSize / 16;
}  // namespace

std::vector<std::uint8_t> codedGlyphSheet() {
    return bmp::picture(codedsheet::SheetSize, codedsheet::SheetSize, [](int x, int y) {
        // Example: pixel (20, 35) lies in cell row 2, column 1, so it belongs to glyph 2 * 16 + 1
        // = 33.
        const std::uint32_t glyph = std::uint32_t((y / CellSize) * 16 + x / CellSize);
        return glyph << 16 | std::uint32_t(codedsheet::CodedGreen) << 8 |
               std::uint32_t(codedsheet::CodedBlue);
    });
}
