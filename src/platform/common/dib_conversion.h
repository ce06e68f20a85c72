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
// beyond colours + colourCount (colours + 3 for bit fields, see below). Returns the number of
// lines converted, 0 on failure.
//
// The source pixel array holds the whole picture, its rows in the order the sign of
// source.height gives; lines are counted from the bottom row of the picture (line 0) whichever
// way either side is stored. Lines past the end of the picture or of the target are not counted.
// Only the columns both sides have are written.
//
// Accepted sources (anything else fails):
//   compression 0: 1, 4, 8 bits (indices into colours; an index past colourCount gives black),
//                  16 bits (5-5-5, top bit ignored), 24 bits (blue, green, red),
//                  32 bits (blue, green, red, unused);
//   compression 1: run-length coded 8 bits; compression 2: run-length coded 4 bits. Both only
//                  bottom-up. Pixels the runs never set are black; a run or move that leaves the
//                  picture, or a stream that ends before its end-of-bitmap mark, fails.
//   compression 3: 16 or 32 bits with bit fields: colours then points to three little-endian
//                  uint32 masks, red, green and blue (as stored in the file), whatever colourCount
//                  says. Each mask's lowest run of set bits is the channel, widened to 8 bits by
//                  repeating its bits (or cut to its top 8 bits); a zero mask gives 0.
// Channels narrower than 8 bits are widened by repeating their bits: 5-bit v -> (v << 3) | (v >> 2),
// so 31 -> 255 and 0 -> 0.
int convertDibLines(std::uint8_t* target, std::int32_t targetWidth, std::int32_t targetHeight,
                    const platform::BitmapHeader& source, const platform::ColourEntry* colours,
                    std::size_t colourCount, const std::uint8_t* sourceBits, std::size_t sourceSize,
                    unsigned firstLine, unsigned lineCount);

}  // namespace platform::common
