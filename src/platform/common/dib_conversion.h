// Conversion of a device-independent bitmap's pixel array to 24-bit rows, as the desktop's bitmap
// conversion does it: the backend-free piece behind platform::convertBitmapLines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace platform::common {

// Bytes in one row of a 24-bit target: width * 3 rounded up to a multiple of 4.
std::size_t targetRowBytes(std::int32_t width);

// Converts lines [firstLine, firstLine + lineCount) of the source into a 24-bit blue-green-red
// target of targetWidth x |targetHeight| whose rows are padded to 4 bytes and stored bottom-up
// when targetHeight > 0 (top-down when < 0). Never reads beyond sourceBits + sourceSize nor
// beyond colours + colourCount. Returns the number of lines converted, 0 on failure.
int convertDibLines(std::uint8_t* target, std::int32_t targetWidth, std::int32_t targetHeight,
                    const platform::BitmapHeader& source, const platform::ColourEntry* colours,
                    std::size_t colourCount, const std::uint8_t* sourceBits, std::size_t sourceSize,
                    unsigned firstLine, unsigned lineCount);

}  // namespace platform::common
