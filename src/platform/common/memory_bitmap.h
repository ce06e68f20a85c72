// The 24-bit conversion target of the Linux backends: a plain block of memory laid out like a
// device-independent bitmap, filled by convertDibLines.
#pragma once

#include "platform/platform.h"

namespace platform::common {
// Null for an empty picture or when the memory cannot be had.
platform::BitmapTarget createMemoryBitmap(const platform::BitmapHeader& header, std::uint8_t** pixels);
int convertIntoMemoryBitmap(platform::BitmapTarget target, const platform::BitmapHeader& source,
                            const platform::ColourEntry* colours, const std::uint8_t* sourceBits,
                            std::size_t sourceSize, unsigned firstLine, unsigned lineCount);
void deleteMemoryBitmap(platform::BitmapTarget target);
}  // namespace platform::common
