/*
 * Creates, fills and frees a plain in-memory pixel target behind the opaque BitmapTarget handle.
 * createMemoryBitmap allocates the object together with a zeroed pixel block sized from the
 * header's width and row count. convertIntoMemoryBitmap hands that block and the stored dimensions
 * to convertDibLines, and deleteMemoryBitmap frees both.
 */
#include "platform/common/memory_bitmap.h"

#include <memory>
#include <new>

#include "platform/common/dib_conversion.h"

struct platform::BitmapTargetObject {
    std::unique_ptr<std::uint8_t[]> pixels;
    std::int32_t width = 0, height = 0;
};

namespace platform::common {

platform::BitmapTarget createMemoryBitmap(const platform::BitmapHeader& header, std::uint8_t** pixels) {
    // A target needs a positive width and a non-zero height; a negative height is accepted and
    // stored as given.
    if (header.width <= 0 || header.height == 0) return nullptr;
    auto* target = new (std::nothrow) platform::BitmapTargetObject;
    if (!target) return nullptr;
    // A negative height counts rows by its magnitude, so -480 gives 480 rows. Widening to 64 bits
    // first keeps the negation of the most negative 32-bit value from overflowing.
    const std::size_t rows =
        header.height < 0 ? std::size_t(-std::int64_t(header.height)) : std::size_t(header.height);
    target->width = header.width;
    target->height = header.height;
    // The trailing () zero-fills the block, so rows that are never converted read as zero bytes.
    target->pixels.reset(new (std::nothrow) std::uint8_t[targetRowBytes(header.width) * rows]());
    if (!target->pixels) {
        delete target;
        return nullptr;
    }
    // The pixel pointer stays owned by the target and is valid only until deleteMemoryBitmap.
    if (pixels) *pixels = target->pixels.get();
    return target;
}

int convertIntoMemoryBitmap(platform::BitmapTarget target, const platform::BitmapHeader& source,
                            const platform::ColourEntry* colours, const std::uint8_t* sourceBits,
                            std::size_t sourceSize, unsigned firstLine, unsigned lineCount) {
    if (!target) return 0;
    // Only indexed depths read a colour table. Its length is the header's colours-used count, and
    // 0 there means a full table of 1 << bits entries, as the desktop's conversion reads it.
    std::size_t colourCount = 0;
    if (source.bitCount <= 8)
        colourCount = source.clrUsed != 0 ? source.clrUsed : std::size_t(1) << source.bitCount;
    return convertDibLines(target->pixels.get(), target->width, target->height, source, colours, colourCount,
                           sourceBits, sourceSize, firstLine, lineCount);
}

void deleteMemoryBitmap(platform::BitmapTarget target) { delete target; }

}  // namespace platform::common
