#include "support/glyph_sheet.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
constexpr int CellSize = codedsheet::SheetSize / 16;
constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}
}  // namespace

std::vector<std::uint8_t> codedGlyphSheet() {
    constexpr int side = codedsheet::SheetSize;
    constexpr std::uint32_t rowBytes = side * 3;  // already a multiple of 4
    constexpr std::uint32_t pixelBytes = rowBytes * side;
    std::vector<std::uint8_t> bmp;
    bmp.reserve(FileHeaderSize + InfoHeaderSize + pixelBytes);
    bmp.push_back('B');
    bmp.push_back('M');
    putLittle(bmp, FileHeaderSize + InfoHeaderSize + pixelBytes, 4);
    putLittle(bmp, 0, 4);
    putLittle(bmp, FileHeaderSize + InfoHeaderSize, 4);
    putLittle(bmp, InfoHeaderSize, 4);
    putLittle(bmp, side, 4);  // positive height: bottom row first
    putLittle(bmp, side, 4);
    putLittle(bmp, 1, 2);   // planes
    putLittle(bmp, 24, 2);  // bits per pixel
    putLittle(bmp, 0, 4);   // no compression
    putLittle(bmp, pixelBytes, 4);
    putLittle(bmp, 2835, 4);
    putLittle(bmp, 2835, 4);
    putLittle(bmp, 0, 4);
    putLittle(bmp, 0, 4);
    for (int storedRow = 0; storedRow < side; ++storedRow) {
        const int rowFromTop = side - 1 - storedRow;
        for (int x = 0; x < side; ++x) {
            const int glyph = (rowFromTop / CellSize) * 16 + x / CellSize;
            bmp.push_back(std::uint8_t(codedsheet::CodedBlue));
            bmp.push_back(std::uint8_t(codedsheet::CodedGreen));
            bmp.push_back(std::uint8_t(glyph));
        }
    }
    return bmp;
}

void writeCodedGlyphSheet(const std::string& path) {
    const std::vector<std::uint8_t> bytes = codedGlyphSheet();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    if (!file) ADD_FAILURE() << "cannot write the coded glyph sheet to " << path;
}
