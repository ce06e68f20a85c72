/*
 * Converts a bitmap's pixel array into 24-bit blue-green-red target rows. convertDibLines
 * validates sizes, clamps the line range to both pictures and dispatches on compression and bit
 * count. Uncompressed and bit-field sources go row by row through convertStoredRows with a row
 * converter; run-length sources go through decodeRunLengths, which walks the whole stream from its
 * start. Palette and Channel build lookup tables so each pixel is one table read, and TargetRows
 * maps a bottom-counted line to its address whichever way the target is stored.
 */
#include "platform/common/dib_conversion.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform::common {
namespace {

using Byte = std::uint8_t;

// The compression values handled below; any other value makes convertDibLines return 0.
constexpr std::uint32_t CompressionNone = 0;
constexpr std::uint32_t CompressionRle8 = 1;
constexpr std::uint32_t CompressionRle4 = 2;
constexpr std::uint32_t CompressionBitFields = 3;

// A pixel laid out as the target stores it (blue, green, red) plus one spare byte, so that one
// 4-byte store writes a whole pixel; the spare byte is overwritten by the next pixel, and the last
// pixel of a row is written with 3 bytes so that nothing lands past the row.
using Packed = std::uint32_t;

// memcpy lays the bytes out in memory order whatever the host's endianness, so store3 and store4
// write blue, green, red in that order.
Packed pack(Byte blue, Byte green, Byte red) {
    const Byte bytes[4] = {blue, green, red, 0};
    Packed packed;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}

inline void store4(Byte* to, Packed pixel) { std::memcpy(to, &pixel, 4); }
inline void store3(Byte* to, Packed pixel) { std::memcpy(to, &pixel, 3); }
inline Packed load4(const Byte* from) {
    Packed value;
    std::memcpy(&value, from, 4);
    return value;
}

// Negating in 64 bits covers the most negative int32, whose magnitude 2147483648 does not fit in
// 32 signed bits.
std::uint64_t magnitude(std::int32_t value) {
    return value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                     : static_cast<std::uint64_t>(value);
}

// Colour table of an indexed source; entries the source's table does not have stay black.
struct Palette {
    Packed entries[256] = {};

    Palette(const ColourEntry* colours, std::size_t colourCount, unsigned bitCount) {
        // Caps the count at the 2, 16 or 256 indices the bit count can address, so a long table
        // never overruns entries; 300 colours at 8 bits use 256.
        const std::size_t usable = std::min<std::size_t>(colourCount, std::size_t(1) << bitCount);
        for (std::size_t i = 0; i < usable; ++i)
            entries[i] = pack(colours[i].blue, colours[i].green, colours[i].red);
    }
};

// One channel of a masked (16- or 32-bit) pixel: value = widen[(pixel >> shift) & mask].
struct Channel {
    unsigned shift = 0;
    std::uint32_t mask = 0;  // at most 8 bits wide after the shift
    Byte widen[256] = {};

    explicit Channel(std::uint32_t bits) {
        if (bits == 0) return;
        // A zero mask has already returned, so this loop ends; shift becomes the lowest set bit's
        // position, 0x03E0 giving 5.
        while (!(bits & 1u)) {
            bits >>= 1;
            ++shift;
        }
        unsigned width = 0;  // the lowest run of set bits; any bits above it are ignored
        while (width < 32 - shift && (bits >> width) & 1u) ++width;
        // A wider run keeps its top 8 bits: mask 0x3FF starts with shift 0, width 10 and ends with
        // shift 2, width 8.
        if (width > 8) {
            shift += width - 8;
            width = 8;
        }
        mask = (1u << width) - 1;
        // Repeat the value's bits down the byte: 5 bits v -> v<<3 | v>>2, 1 bit -> 0 or 255.
        for (std::uint32_t v = 0; v <= mask; ++v) {
            std::uint32_t wide = 0;
            // Positions step down by width until the copies pass the low end: width 6 gives
            // positions 2 and -4, so 63 becomes 252 | 3 = 255; width 8 gives only position 0, the
            // value itself.
            for (int position = 8 - int(width); position > -int(width); position -= int(width))
                wide |= position >= 0 ? v << position : v >> -position;
            widen[v] = Byte(wide);
        }
    }

    // mask is at most 255, so the index stays inside widen.
    Byte operator()(std::uint32_t pixel) const { return widen[(pixel >> shift) & mask]; }
};

// Assembles the entry's four bytes as a little-endian uint32, the form a bit-field mask has in the
// file.
std::uint32_t maskAt(const ColourEntry& entry) {
    return std::uint32_t(entry.blue) | std::uint32_t(entry.green) << 8 | std::uint32_t(entry.red) << 16 |
           std::uint32_t(entry.reserved) << 24;
}

// Where line `line` (0 = bottom row of the picture) lives in the target.
struct TargetRows {
    Byte* pixels;
    std::size_t stride;
    std::uint64_t rows;
    bool topDown;

    Byte* row(std::uint64_t line) const { return pixels + (topDown ? rows - 1 - line : line) * stride; }
};

// ---- Uncompressed rows ---------------------------------------------------------------------------
// Each converter writes `width` (>= 1) pixels of one row from its source row.

void rowIndexed1(Byte* to, const Byte* from, std::size_t width, const Palette& palette) {
    const Packed* p = palette.entries;
    std::size_t x = 0;
    // x + 8 < width leaves the last pixel to the 3-byte tail loop: width 8 takes no byte here and
    // the tail writes all eight, width 9 takes one byte and the tail writes pixel 8.
    for (; x + 8 < width; x += 8) {
        const unsigned bits = from[x >> 3];
        Byte* d = to + 3 * x;
        store4(d, p[bits >> 7]);
        store4(d + 3, p[(bits >> 6) & 1]);
        store4(d + 6, p[(bits >> 5) & 1]);
        store4(d + 9, p[(bits >> 4) & 1]);
        store4(d + 12, p[(bits >> 3) & 1]);
        store4(d + 15, p[(bits >> 2) & 1]);
        store4(d + 18, p[(bits >> 1) & 1]);
        store4(d + 21, p[bits & 1]);
    }
    // Bit 7 of each byte is the leftmost pixel of its eight.
    for (; x < width; ++x) store3(to + 3 * x, p[(from[x >> 3] >> (7 - (x & 7))) & 1]);
}

void rowIndexed4(Byte* to, const Byte* from, std::size_t width, const Palette& palette) {
    const Packed* p = palette.entries;
    std::size_t x = 0;
    // Two pixels a byte, high nibble first; the strict test again leaves the last pixel to store3.
    for (; x + 2 < width; x += 2) {
        const unsigned pair = from[x >> 1];
        store4(to + 3 * x, p[pair >> 4]);
        store4(to + 3 * x + 3, p[pair & 15]);
    }
    for (; x < width; ++x) store3(to + 3 * x, p[(from[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]);
}

void rowIndexed8(Byte* to, const Byte* from, std::size_t width, const Palette& palette) {
    const Packed* p = palette.entries;
    // width is at least 1, so last never wraps.
    const std::size_t last = width - 1;
    for (std::size_t x = 0; x < last; ++x) store4(to + 3 * x, p[from[x]]);
    store3(to + 3 * last, p[from[last]]);
}

// A 24-bit source row already holds blue, green, red in target order.
void rowDirect24(Byte* to, const Byte* from, std::size_t width) { std::memcpy(to, from, 3 * width); }

void rowDirect32(Byte* to, const Byte* from, std::size_t width) {
    const std::size_t last = width - 1;
    // load4 takes a pixel's unused fourth byte along, and store4 puts it where the next pixel's
    // blue goes, which that pixel then overwrites.
    for (std::size_t x = 0; x < last; ++x) store4(to + 3 * x, load4(from + 4 * x));
    std::memcpy(to + 3 * last, from + 4 * last, 3);
}

struct Masks {
    Channel red, green, blue;
};

void rowMasked16(Byte* to, const Byte* from, std::size_t width, const Masks& m) {
    for (std::size_t x = 0; x < width; ++x) {
        // Source pixels are little-endian 16-bit values.
        const std::uint32_t v = std::uint32_t(from[2 * x]) | std::uint32_t(from[2 * x + 1]) << 8;
        to[3 * x] = m.blue(v);
        to[3 * x + 1] = m.green(v);
        to[3 * x + 2] = m.red(v);
    }
}

void rowMasked32(Byte* to, const Byte* from, std::size_t width, const Masks& m) {
    for (std::size_t x = 0; x < width; ++x) {
        const Byte* s = from + 4 * x;
        const std::uint32_t v = std::uint32_t(s[0]) | std::uint32_t(s[1]) << 8 | std::uint32_t(s[2]) << 16 |
                                std::uint32_t(s[3]) << 24;
        to[3 * x] = m.blue(v);
        to[3 * x + 1] = m.green(v);
        to[3 * x + 2] = m.red(v);
    }
}

// Runs convert(targetRow, sourceRow) for lines [first, last) of an uncompressed source.
template <typename Convert>
bool convertStoredRows(const TargetRows& target, const Byte* bits, std::size_t size, std::uint64_t stride,
                       std::uint64_t sourceRows, bool sourceTopDown, std::uint64_t first, std::uint64_t last,
                       Convert convert) {
    // Rows the lines need, counted from the start of the array.
    const std::uint64_t needed = sourceTopDown ? sourceRows - first : last;
    // Dividing rather than multiplying keeps a huge stride from overflowing; bottom-up lines [2,
    // 5) need 5 stored rows, top-down lines from 2 of 10 need 8.
    if (needed > size / stride) return false;
    for (std::uint64_t line = first; line < last; ++line) {
        const std::uint64_t stored = sourceTopDown ? sourceRows - 1 - line : line;
        convert(target.row(line), bits + stored * stride);
    }
    return true;
}

// ---- Run-length coded rows ----------------------------------------------------------------------
// Decodes a whole bottom-up RLE8 (four == false) or RLE4 stream; writes only lines [first, last)
// and columns below `columns`. Fails on any run or move outside the picture and on a stream
// that ends before its end-of-bitmap mark.
bool decodeRunLengths(bool four, const TargetRows& target, std::size_t columns, const Palette& palette,
                      const Byte* bits, std::size_t size, std::uint64_t width, std::uint64_t height,
                      std::uint64_t first, std::uint64_t last) {
    const Packed* p = palette.entries;
    const Byte* at = bits;
    const Byte* const end = bits + size;
    // y counts lines from the bottom, matching the bottom-up order of the stream.
    std::uint64_t x = 0, y = 0;
    for (;;) {
        // Every command is at least two bytes; running out before the end-of-bitmap mark fails.
        if (end - at < 2) return false;
        const unsigned count = at[0];
        const unsigned second = at[1];
        at += 2;
        if (count > 0) {  // encoded run: count pixels of one index (two alternating indices for RLE4)
            // The run is checked against the whole picture even when it is not written, so a bad
            // stream fails the same whichever lines are asked for.
            if (y >= height || x + count > width) return false;
            if (y >= first && y < last && x < columns) {
                Byte* d = target.row(y) + 3 * x;
                // Clips the written pixels to the target's columns while x still advances by the
                // full count.
                const std::size_t n = std::min<std::uint64_t>(count, columns - x);
                // For RLE4 the high nibble colours even positions and the low nibble odd ones; for
                // RLE8 both are the same index.
                const Packed even = p[four ? second >> 4 : second];
                const Packed odd = p[four ? second & 15 : second];
                for (std::size_t i = 0; i + 1 < n; ++i) store4(d + 3 * i, (i & 1) ? odd : even);
                store3(d + 3 * (n - 1), ((n - 1) & 1) ? odd : even);
            }
            x += count;
        } else if (second == 0) {  // end of line
            x = 0;
            // y may reach height, as after a final end of line before the end-of-bitmap mark; only
            // a line past that fails.
            if (++y > height) return false;
        } else if (second == 1) {  // end of bitmap
            return true;
        } else if (second == 2) {  // move right and up
            if (end - at < 2) return false;
            x += at[0];
            y += at[1];
            at += 2;
            // After a move x may equal width and y height; any run that follows there fails at its
            // own check.
            if (x > width || y > height) return false;
        } else {  // absolute run of `second` pixels, padded to a 16-bit boundary
            const std::size_t n = second;
            // RLE4 packs two indices a byte: 5 pixels take 3 bytes, padded to 4.
            const std::size_t bytes = four ? (n + 1) / 2 : n;
            const std::size_t padded = (bytes + 1) & ~std::size_t(1);
            // The padded data must lie inside the stream before any of it is read.
            if (std::size_t(end - at) < padded) return false;
            if (y >= height || x + n > width) return false;
            if (y >= first && y < last && x < columns) {
                Byte* d = target.row(y) + 3 * x;
                const std::size_t shown = std::min<std::uint64_t>(n, columns - x);
                for (std::size_t i = 0; i < shown; ++i) {
                    // Nibbles are read high first, as in rowIndexed4.
                    const unsigned index = four ? (at[i >> 1] >> ((i & 1) ? 0 : 4)) & 15 : at[i];
                    store3(d + 3 * i, p[index]);
                }
            }
            at += padded;
            x += n;
        }
    }
}

}  // namespace

// Rounded up to a multiple of 4: width 5 gives 15 bytes, stored as 16.
std::size_t targetRowBytes(std::int32_t width) {
    if (width <= 0) return 0;
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
}

int convertDibLines(std::uint8_t* target, std::int32_t targetWidth, std::int32_t targetHeight,
                    const platform::BitmapHeader& source, const platform::ColourEntry* colours,
                    std::size_t colourCount, const std::uint8_t* sourceBits, std::size_t sourceSize,
                    unsigned firstLine, unsigned lineCount) {
    // Capping both heights keeps the returned line count within int.
    constexpr std::uint64_t MaxRows = std::numeric_limits<int>::max();
    const std::uint64_t sourceRows = magnitude(source.height);
    const std::uint64_t targetRows = magnitude(targetHeight);
    if (!target || !sourceBits || targetWidth <= 0 || source.width <= 0 || sourceRows == 0 ||
        targetRows == 0 || sourceRows > MaxRows || targetRows > MaxRows)
        return 0;
    // Without a table, every index of an indexed source maps to black.
    if (!colours) colourCount = 0;

    const std::uint64_t first = firstLine;
    // Adding in 64 bits cannot wrap: firstLine 5, lineCount 10, a 12-row source and an 8-row
    // target give last 8, so three lines.
    const std::uint64_t last = std::min({first + lineCount, sourceRows, targetRows});
    if (last <= first) return 0;
    const int converted = static_cast<int>(last - first);

    const TargetRows rows{target, targetRowBytes(targetWidth), targetRows, targetHeight < 0};
    // Only the narrower width is written; the source stride still follows the source's full width.
    const std::size_t columns = static_cast<std::size_t>(std::min(targetWidth, source.width));
    const std::uint64_t width = static_cast<std::uint64_t>(source.width);
    const bool sourceTopDown = source.height < 0;
    const unsigned bitCount = source.bitCount;
    // Source rows are padded to 4 bytes: 24 bits at width 5 is 120 bits, rounded to 128 bits, 16
    // bytes.
    const std::uint64_t stride = (bitCount * width + 31) / 32 * 4;
    auto rowsOf = [&](auto convert) {
        return convertStoredRows(rows, sourceBits, sourceSize, stride, sourceRows, sourceTopDown, first, last,
                                 convert);
    };

    bool ok = false;
    switch (source.compression) {
    case CompressionNone:
        switch (bitCount) {
        case 1: {
            const Palette palette(colours, colourCount, 1);
            ok = rowsOf([&](Byte* to, const Byte* from) { rowIndexed1(to, from, columns, palette); });
            break;
        }
        case 4: {
            const Palette palette(colours, colourCount, 4);
            ok = rowsOf([&](Byte* to, const Byte* from) { rowIndexed4(to, from, columns, palette); });
            break;
        }
        case 8: {
            const Palette palette(colours, colourCount, 8);
            ok = rowsOf([&](Byte* to, const Byte* from) { rowIndexed8(to, from, columns, palette); });
            break;
        }
        case 16: {
            // Fixed 5-5-5 layout: red in bits 10-14, green 5-9, blue 0-4; bit 15 is in no mask.
            const Masks masks{Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
            ok = rowsOf([&](Byte* to, const Byte* from) { rowMasked16(to, from, columns, masks); });
            break;
        }
        case 24: ok = rowsOf([&](Byte* to, const Byte* from) { rowDirect24(to, from, columns); }); break;
        case 32: ok = rowsOf([&](Byte* to, const Byte* from) { rowDirect32(to, from, columns); }); break;
        default: break;
        }
        break;
    case CompressionBitFields: {
        // The red, green and blue masks come from the first three entries, whatever colourCount
        // says.
        if (!colours || (bitCount != 16 && bitCount != 32)) break;
        const Masks masks{Channel(maskAt(colours[0])), Channel(maskAt(colours[1])),
                          Channel(maskAt(colours[2]))};
        if (bitCount == 16)
            ok = rowsOf([&](Byte* to, const Byte* from) { rowMasked16(to, from, columns, masks); });
        else
            ok = rowsOf([&](Byte* to, const Byte* from) { rowMasked32(to, from, columns, masks); });
        break;
    }
    case CompressionRle8:
    case CompressionRle4: {
        const bool four = source.compression == CompressionRle4;
        // RLE8 needs 8 bits and RLE4 4; a top-down run-length source fails.
        if (bitCount != (four ? 4u : 8u) || sourceTopDown) break;
        // Whole rows, padding included, are cleared first because runs may skip pixels, which must
        // then stay black.
        for (std::uint64_t line = first; line < last; ++line) std::memset(rows.row(line), 0, rows.stride);
        const Palette palette(colours, colourCount, bitCount);
        ok = decodeRunLengths(four, rows, columns, palette, sourceBits, sourceSize, width, sourceRows, first,
                              last);
        break;
    }
    default: break;
    }
    // A run-length stream that fails partway returns 0 even though earlier runs have already
    // written rows.
    return ok ? converted : 0;
}

}  // namespace platform::common
