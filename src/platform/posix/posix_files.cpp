// File mapping and bitmap conversion for the Linux backends that use them as they are (the game on
// the desktop, the command-line tools); the test backend wraps the same pieces with its faults.
#include "platform/common/memory_bitmap.h"
#include "platform/platform.h"
#include "platform/posix/file_mapping.h"

namespace platform {

bool mapFile(const char* path, MappedFile& file) { return posix::mapFile(path, file); }

void unmapFile(MappedFile& file) { posix::unmapFile(file); }

BitmapTarget createBitmapTarget(const BitmapHeader& header, std::uint8_t** pixels) {
    return common::createMemoryBitmap(header, pixels);
}

int convertBitmapLines(BitmapTarget target, const BitmapHeader& source, const ColourEntry* colours,
                       const std::uint8_t* sourceBits, std::size_t sourceSize, unsigned firstLine,
                       unsigned lineCount) {
    return common::convertIntoMemoryBitmap(target, source, colours, sourceBits, sourceSize, firstLine,
                                           lineCount);
}

void finishBitmapConversion() {}

void deleteBitmapTarget(BitmapTarget target) { common::deleteMemoryBitmap(target); }

}  // namespace platform
