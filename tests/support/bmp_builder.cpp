/*
 * Writes BMP file bytes from a Bitmap description and builds the pixel payloads that go into it.
 * put appends a little-endian number and putAt overwrites one inside an already sized buffer.
 * build lays out each part in file order: it zero-fills at least a full standard header, writes
 * the fields, then trims the header to headerSize. packRows and encodeRle8 produce raw and RLE8
 * pixel data, and picture joins packRows and build into a whole 24-bit file.
 */
#include "support/bmp_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bmp {
namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;

// Appends the low `bytes` bytes of value, least significant first; for example 0x0102 with 2 bytes
// appends 02 01.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// Writes in place, so out must already hold at least at + bytes bytes.
void putAt(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> build(const Bitmap& b) {
    // Only a header size of exactly 12 selects the core layout; every other size, made-up ones
    // included, takes the info layout.
    const bool core = b.headerSize == CoreHeaderSize;
    // Separate masks follow only a header of exactly 40 bytes; larger headers carry them inside,
    // from byte 40.
    const std::size_t masksAfterHeader = b.headerSize == InfoHeaderSize ? b.masks.size() * 4 : 0;
    const std::size_t tableBytes = b.colours.size() * (core ? 3 : 4);
    const std::size_t headers = (b.fileHeader ? FileHeaderSize : 0) + b.headerSize;
    // Example: a file header and the default 40-byte header, with no masks, table or gap, put the
    // pixels at 14 + 40 = 54.
    const std::size_t pixelsAt = headers + masksAfterHeader + tableBytes + b.gap.size();

    std::vector<std::uint8_t> out;
    if (b.fileHeader) {
        out.push_back('B');
        out.push_back('M');
        // Unless overridden, the size covers everything written, trailer included.
        put(out, b.fileSize.value_or(std::uint32_t(pixelsAt + b.pixels.size() + b.trailer.size())), 4);
        put(out, 0, 4);  // reserved
        put(out, b.pixelOffset.value_or(std::uint32_t(pixelsAt)), 4);
    }
    const std::size_t infoAt = out.size();
    // Sizing to at least the standard layout keeps every putAt below in bounds even when
    // headerSize is made up and smaller; the resize after the fields trims the extra.
    out.resize(infoAt + std::max<std::size_t>(b.headerSize, core ? CoreHeaderSize : InfoHeaderSize), 0);
    putAt(out, infoAt, b.headerSize, 4);
    if (core) {
        // The core header holds 16-bit fields, so width and height keep only their low 16 bits.
        putAt(out, infoAt + 4, std::uint32_t(b.width), 2);
        putAt(out, infoAt + 6, std::uint32_t(b.height), 2);
        putAt(out, infoAt + 8, b.planes.value_or(1), 2);
        putAt(out, infoAt + 10, b.bitCount, 2);
    } else {
        putAt(out, infoAt + 4, std::uint32_t(b.width), 4);
        putAt(out, infoAt + 8, std::uint32_t(b.height), 4);
        putAt(out, infoAt + 12, b.planes.value_or(1), 2);
        putAt(out, infoAt + 14, b.bitCount, 2);
        putAt(out, infoAt + 16, b.compression, 4);
        putAt(out, infoAt + 20, b.sizeImage.value_or(std::uint32_t(b.pixels.size())), 4);
        putAt(out, infoAt + 24, 2835, 4);  // 72 dots an inch
        putAt(out, infoAt + 28, 2835, 4);
        putAt(out, infoAt + 32, b.coloursUsed.value_or(std::uint32_t(b.colours.size())), 4);
        putAt(out, infoAt + 36, b.coloursImportant.value_or(0), 4);
        // Writes only as many masks as fit inside the header; a 108-byte header has room for (108
        // - 40) / 4 = 17, and unused slots stay zero.
        if (b.headerSize > InfoHeaderSize)
            for (std::size_t i = 0; i < b.masks.size() && InfoHeaderSize + 4 * (i + 1) <= b.headerSize; ++i)
                putAt(out, infoAt + InfoHeaderSize + 4 * i, b.masks[i], 4);
    }
    out.resize(infoAt + b.headerSize);  // a made-up size shorter than 12 cuts the header
    if (masksAfterHeader)
        for (std::uint32_t mask : b.masks) put(out, mask, 4);
    for (const Colour& c : b.colours) {
        out.push_back(c.blue);
        out.push_back(c.green);
        out.push_back(c.red);
        // Info-style table entries carry a fourth, zero byte.
        if (!core) out.push_back(0);
    }
    out.insert(out.end(), b.gap.begin(), b.gap.end());
    out.insert(out.end(), b.pixels.begin(), b.pixels.end());
    out.insert(out.end(), b.trailer.begin(), b.trailer.end());
    return out;
}

std::vector<std::uint8_t> packRows(int width, int bitCount, const std::vector<std::uint32_t>& values) {
    const std::size_t columns = width > 0 ? std::size_t(width) : 0;
    // Each row is rounded up to whole 32-bit words; for example width 3 at 24 bits is 72 bits, so
    // (72 + 31) / 32 = 3 words, a 12-byte stride.
    const std::size_t stride = (columns * std::size_t(bitCount) + 31) / 32 * 4;
    // Rounds up, so a short last row is kept and its missing values stay zero.
    const std::size_t rows = columns ? (values.size() + columns - 1) / columns : 0;
    std::vector<std::uint8_t> out(stride * rows, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t x = i % columns;
        std::uint8_t* row = out.data() + (i / columns) * stride;
        const std::uint32_t v = values[i];
        switch (bitCount) {
        // The leftmost pixel takes the most significant bit: x = 0 sets bit 7 and x = 9 sets bit 6
        // of the second byte.
        case 1: row[x / 8] |= std::uint8_t((v & 1) << (7 - x % 8)); break;
        // Even columns take the high nibble and odd columns the low one.
        case 4: row[x / 2] |= std::uint8_t((v & 15) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = std::uint8_t(v); break;
        case 16:
            row[2 * x] = std::uint8_t(v);
            row[2 * x + 1] = std::uint8_t(v >> 8);
            break;
        case 24:
        case 32:
            for (int byte = 0; byte < bitCount / 8; ++byte)
                row[x * std::size_t(bitCount / 8) + std::size_t(byte)] = std::uint8_t(v >> (8 * byte));
            break;
        // Records a non-fatal test failure and returns no bytes.
        default: ADD_FAILURE() << "packRows: no such depth " << bitCount; return {};
        }
    }
    return out;
}

std::vector<std::uint8_t> encodeRle8(int width, const std::vector<std::uint8_t>& indices) {
    std::vector<std::uint8_t> out;
    const std::size_t columns = width > 0 ? std::size_t(width) : 0;
    // Whole rows only; indices beyond the last full row are ignored.
    const std::size_t rows = columns ? indices.size() / columns : 0;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = indices.data() + y * columns;
        for (std::size_t x = 0; x < columns;) {
            std::size_t run = 1;
            while (x + run < columns && run < 255 && row[x + run] == row[x]) ++run;
            out.push_back(std::uint8_t(run));
            out.push_back(row[x]);
            x += run;
        }
        // 00 00 ends each row except the last, which is closed by the 00 01 end-of-bitmap after
        // the loop.
        if (y + 1 < rows) {
            out.push_back(0);
            out.push_back(0);
        }
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

std::vector<std::uint8_t> picture(int width, int height,
                                  const std::function<std::uint32_t(int, int)>& rgbAt) {
    std::vector<std::uint32_t> values;
    // The rows are visited bottom row first to match the positive height build writes.
    for (int y = height - 1; y >= 0; --y)  // bottom row first
        for (int x = 0; x < width; ++x) values.push_back(rgbAt(x, y));
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels = packRows(width, 24, values);
    return build(bitmap);
}

}  // namespace bmp
