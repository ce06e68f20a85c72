#include "render/dib_decoder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <tmmintrin.h>
#define RPG_SHUFFLE_SWAP 1
#endif

namespace {

using Byte = std::uint8_t;

constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t PixelOffsetAt = 10;  // in the file header
constexpr std::uint32_t CompressionNone = 0;
constexpr std::uint32_t CompressionBitFields = 3;
constexpr std::size_t MaskBytes = 12;  // red, green and blue masks after a 40-byte header

// No 24-bit target is made for bitmaps bigger than DibMaxSide and DibMaxPixels, so they end as
// any target that cannot be made does ("Out of memory."), before anything is allocated for them:
// the game's largest picture is 256 x 256, and a hostile header must not make us allocate gigabytes.
constexpr std::uint64_t MaxSide = DibMaxSide;
constexpr std::uint64_t MaxPixels = DibMaxPixels;

const char* textOf(DibRefusal refusal) {
    switch (refusal) {
    case DibRefusal::HeaderSize: return "Unknown DIB file format.";
    case DibRefusal::Truncated: return "Truncated DIB file.";
    case DibRefusal::Size:
    case DibRefusal::OutOfMemory: return "Out of memory.";
    case DibRefusal::BitFieldsDepth:
    case DibRefusal::Conversion: return "Image file conversion error.";
    case DibRefusal::None:
    case DibRefusal::CannotOpen: break;
    }
    return "";
}

void showError(const char* text) {
    platform::messageBox(platform::focusWindow(), text, "Error", platform::box::Ok);
}

std::uint16_t read16(const Byte* at) { return std::uint16_t(at[0] | at[1] << 8); }
std::uint32_t read32(const Byte* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

std::uint64_t magnitude(std::int32_t value) {
    return value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                     : static_cast<std::uint64_t>(value);
}

bool uncompressedDepth(unsigned bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::uint32_t load32(const Byte* at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
void store32(Byte* at, std::uint32_t value) { std::memcpy(at, &value, sizeof value); }

#ifdef RPG_SHUFFLE_SWAP
// Five pixels a step with one byte shuffle (SSSE3, which every x86 processor of the last fifteen
// years has; checked at run time all the same). Each 16-byte store writes one byte past the five
// pixels, overwritten by the next step, so a step needs six pixels left. Returns pixels done.
__attribute__((target("ssse3"))) std::size_t swapRedAndBlueShuffled(Byte* to, const Byte* from,
                                                                    std::size_t count) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    std::size_t done = 0;
    for (; done + 6 <= count; done += 5, from += 15, to += 15) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(pixels, order));
    }
    return done;
}

bool canShuffle() {
    static const bool can = __builtin_cpu_supports("ssse3");
    return can;
}
#endif

// Copies count 3-byte pixels, reversing each one's bytes (blue-green-red to red-green-blue).
// Without byte shuffles: four pixels at a time as three 32-bit words; the masks below assume the
// words' first byte is their lowest, hence the byte-wise fallback on big-endian machines.
void swapRedAndBlue(Byte* to, const Byte* from, std::size_t count) {
    std::size_t done = 0;
#ifdef RPG_SHUFFLE_SWAP
    if (canShuffle()) {
        done = swapRedAndBlueShuffled(to, from, count);
        to += 3 * done;
        from += 3 * done;
    }
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ || defined(_WIN32)
    for (; done + 4 <= count; done += 4, from += 12, to += 12) {
        const std::uint32_t w0 = load32(from), w1 = load32(from + 4), w2 = load32(from + 8);
        // from: b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3   ->   to: r0 g0 b0 r1 | g1 b1 r2 g2 | b2 r3 g3 b3
        store32(to, (w0 >> 16 & 0xFFu) | (w0 & 0xFF00u) | (w0 & 0xFFu) << 16 | (w1 & 0xFF00u) << 16);
        store32(to + 4, (w1 & 0xFFu) | (w0 >> 24) << 8 | (w2 & 0xFFu) << 16 | (w1 & 0xFF000000u));
        store32(to + 8, (w1 >> 16 & 0xFFu) | (w2 >> 24) << 8 | (w2 & 0xFF0000u) | (w2 & 0xFF00u) << 16);
    }
#endif
    for (; done < count; ++done, from += 3, to += 3) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
    }
}

// Everything the pixel conversion needs that is allocated; released target first, then the header.
struct Conversion {
    platform::BitmapTarget target = nullptr;
    platform::ColourEntry* table = nullptr;  // the working header's colour entries (masks first)

    ~Conversion() {
        if (target) platform::deleteBitmapTarget(target);
        delete[] table;
    }
};

// Decodes a whole mapped file; on failure, reading says why.
ImageData* decode(const Byte* data, std::size_t size, DibReading& reading) {
    reading.fileSize = size;
    const auto refuse = [&reading](DibRefusal why) -> ImageData* {
        reading.refusal = why;
        return nullptr;
    };
    const auto truncated = [&reading](std::uint64_t needed) -> ImageData* {
        reading.refusal = DibRefusal::Truncated;
        reading.bytesNeeded = needed;
        return nullptr;
    };
    // Where the headers and the pixels are.
    const bool fileHeader = size >= 2 && data[0] == 'B' && data[1] == 'M';
    std::size_t infoAt = 0;
    std::uint64_t pixelOffset = 0;
    if (fileHeader) {
        if (size < FileHeaderSize) return truncated(FileHeaderSize);
        pixelOffset = read32(data + PixelOffsetAt);
        infoAt = FileHeaderSize;
    }
    if (size - infoAt < 4) return truncated(infoAt + 4);
    const Byte* info = data + infoAt;
    const std::uint32_t infoSize = read32(info);
    reading.headerSize = infoSize;
    if (infoSize != CoreHeaderSize && infoSize != InfoHeaderSize) return refuse(DibRefusal::HeaderSize);
    if (size - infoAt < infoSize) return truncated(infoAt + infoSize);

    // The working header: always the 40-byte kind.
    platform::BitmapHeader header;
    if (infoSize == CoreHeaderSize) {
        header.width = read16(info + 4);
        header.height = read16(info + 6);
        header.planes = read16(info + 8);
        header.bitCount = read16(info + 10);
    } else {
        header.width = static_cast<std::int32_t>(read32(info + 4));
        header.height = static_cast<std::int32_t>(read32(info + 8));
        header.planes = read16(info + 12);
        header.bitCount = read16(info + 14);
        header.compression = read32(info + 16);
        header.sizeImage = read32(info + 20);
        header.xPelsPerMeter = static_cast<std::int32_t>(read32(info + 24));
        header.yPelsPerMeter = static_cast<std::int32_t>(read32(info + 28));
        header.clrUsed = read32(info + 32);
        header.clrImportant = read32(info + 36);
    }
    reading.width = header.width;
    reading.height = header.height;
    reading.bitCount = header.bitCount;
    reading.compression = header.compression;
    // Bit fields describe 16- and 32-bit pixels only; at any other depth the three masks would
    // stand for a colour table that is not there, and no conversion can make sense of the lines.
    const bool masked = infoSize == InfoHeaderSize && header.compression == CompressionBitFields;
    if (masked && header.bitCount != 16 && header.bitCount != 32) return refuse(DibRefusal::BitFieldsDepth);
    const bool indexed = header.bitCount == 1 || header.bitCount == 4 || header.bitCount == 8;
    // The entries the file holds: the low 16 bits of colours-used where it is set, else a full
    // table for an indexed depth and none for the others.
    std::uint32_t colourCount = 0;
    if (infoSize == InfoHeaderSize && header.clrUsed != 0)
        colourCount = header.clrUsed & 0xFFFF;
    else if (indexed)
        colourCount = 1u << header.bitCount;
    if (infoSize == CoreHeaderSize) header.clrUsed = header.clrImportant = colourCount;
    const std::size_t entryBytes = infoSize == CoreHeaderSize ? 3 : 4;
    const std::uint64_t tableAt = infoAt + infoSize + (masked ? MaskBytes : 0);
    const std::uint64_t tableEnd = tableAt + std::uint64_t(colourCount) * entryBytes;
    if (tableEnd > size) return truncated(tableEnd);
    if (!fileHeader) pixelOffset = tableEnd;

    const std::uint64_t width = header.width > 0 ? std::uint64_t(header.width) : 0;
    const std::uint64_t rows = magnitude(header.height);
    // No target can be made without pixels either.
    if (width == 0 || rows == 0 || width > MaxSide || rows > MaxSide || width * rows > MaxPixels)
        return refuse(DibRefusal::Size);
    if (pixelOffset >= size) return truncated(pixelOffset + 1);
    const std::size_t bytesAvailable = size - static_cast<std::size_t>(pixelOffset);
    if ((header.compression == CompressionNone || masked) && uncompressedDepth(header.bitCount)) {
        const std::uint64_t stride = (header.bitCount * width + 31) / 32 * 4;
        if (stride * rows > bytesAvailable) return truncated(pixelOffset + stride * rows);
    }

    // An indexed picture always carries a table of 1 << bits entries (black past the file's own),
    // so that no index, and no conversion that takes colours-used 0 for a full table, reads past
    // it; colours-used then says exactly that length.
    const std::uint32_t tableEntries = indexed ? std::max(colourCount, 1u << header.bitCount) : colourCount;
    Conversion conversion;
    const std::size_t maskEntries = masked ? MaskBytes / 4 : 0;
    conversion.table = new (std::nothrow) platform::ColourEntry[maskEntries + tableEntries + 1]();
    if (!conversion.table) return refuse(DibRefusal::OutOfMemory);
    platform::ColourEntry* colours = conversion.table;
    if (masked) std::memcpy(colours, info + InfoHeaderSize, MaskBytes);
    platform::ColourEntry* palette = colours + maskEntries;
    const Byte* entry = data + tableAt;
    for (std::uint32_t i = 0; i < colourCount; ++i, entry += entryBytes) {
        palette[i].blue = entry[0];
        palette[i].green = entry[1];
        palette[i].red = entry[2];
        palette[i].reserved = entryBytes == 4 ? entry[3] : 0;
    }
    if (header.sizeImage == 0)
        header.sizeImage =
            static_cast<std::uint32_t>((header.bitCount * width + 7) / 8 * std::int64_t(header.height));
    // The conversion trusts clrUsed as the table's length: never let it claim more than we hold.
    if (indexed)
        header.clrUsed = 1u << header.bitCount;
    else if (header.clrUsed == 0 || header.clrUsed > colourCount)
        header.clrUsed = colourCount;

    // The 24-bit target is always bottom-up, so a top-down file ends up as its bottom-up twin.
    platform::BitmapHeader targetHeader;
    targetHeader.width = header.width;
    targetHeader.height = static_cast<std::int32_t>(rows);
    targetHeader.planes = 1;
    targetHeader.bitCount = 24;
    targetHeader.sizeImage = static_cast<std::uint32_t>(rows * width * 3);
    std::uint8_t* target = nullptr;
    conversion.target = platform::createBitmapTarget(targetHeader, &target);
    if (!conversion.target || !target) return refuse(DibRefusal::OutOfMemory);

    if (platform::convertBitmapLines(conversion.target, header, colours, data + pixelOffset, bytesAvailable,
                                     0, static_cast<unsigned>(rows)) == 0)
        return refuse(DibRefusal::Conversion);
    platform::finishBitmapConversion();

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const std::size_t pad = static_cast<std::size_t>(width & 3);
    auto* pixels = new (std::nothrow) Byte[rowBytes * rows];
    if (!pixels) return refuse(DibRefusal::OutOfMemory);
    if (pad == 0) {
        swapRedAndBlue(pixels, target, rowBytes * rows / 3);  // one run: no fill between rows
    } else {
        for (std::uint64_t row = 0; row < rows; ++row)
            swapRedAndBlue(pixels + row * rowBytes, target + row * (rowBytes + pad),
                           static_cast<std::size_t>(width));
    }

    auto* image = new (std::nothrow) ImageData;
    if (!image) {
        delete[] pixels;
        return refuse(DibRefusal::OutOfMemory);
    }
    image->width = header.width;
    image->height = static_cast<std::int32_t>(rows);
    image->pixels = pixels;
    return image;
}

}  // namespace

ImageData* readDibImage(const char* path, DibReading& reading) {
    reading = DibReading{};
    platform::MappedFile file;
    if (!path || !platform::mapFile(path, file)) {
        reading.refusal = DibRefusal::CannotOpen;
        return nullptr;
    }
    ImageData* image = decode(file.data, file.size, reading);
    platform::unmapFile(file);
    return image;
}

ImageData* loadDibImage(const char* path) {
    DibReading reading;
    ImageData* image = readDibImage(path, reading);
    if (reading.refusal == DibRefusal::CannotOpen) {
        const std::string text = std::string("Failed to open DIB file ") + (path ? path : "") + ".\n";
        showError(text.c_str());
    } else if (!image) {
        showError(textOf(reading.refusal));
    }
    return image;
}
