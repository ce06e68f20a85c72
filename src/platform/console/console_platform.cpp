// The console backend: just enough of the platform for command-line tools that read the game's
// data with the game's own readers. Files are mapped, bitmaps converted in memory, and message
// boxes become lines on stderr (answered Ok). There is no window.
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "platform/common/dib_conversion.h"
#include "platform/common/file_mapping.h"
#include "platform/platform.h"

struct platform::BitmapTargetObject {
    std::unique_ptr<std::uint8_t[]> pixels;
    std::int32_t width = 0, height = 0;
};

namespace platform {

WindowHandle focusWindow() { return nullptr; }

int messageBox(WindowHandle, const char* text, const char* caption, unsigned) {
    // One line each: a text that already ends its line gets no second line feed.
    std::string line = std::string(caption ? caption : "") + ": " + (text ? text : "");
    if (line.back() != '\n') line += '\n';
    std::fputs(line.c_str(), stderr);
    return box::AnswerOk;
}

bool mapFile(const char* path, MappedFile& file) { return common::mapFilePosix(path, file); }

void unmapFile(MappedFile& file) { common::unmapFilePosix(file); }

BitmapTarget createBitmapTarget(const BitmapHeader& header, std::uint8_t** pixels) {
    if (header.width <= 0 || header.height == 0) return nullptr;
    auto* target = new (std::nothrow) BitmapTargetObject;
    if (!target) return nullptr;
    const std::size_t rows = header.height < 0 ? std::size_t(-std::int64_t(header.height)) : std::size_t(header.height);
    target->width = header.width;
    target->height = header.height;
    target->pixels.reset(new (std::nothrow) std::uint8_t[common::targetRowBytes(header.width) * rows]());
    if (!target->pixels) {
        delete target;
        return nullptr;
    }
    if (pixels) *pixels = target->pixels.get();
    return target;
}

int convertBitmapLines(BitmapTarget target, const BitmapHeader& source, const ColourEntry* colours,
                       const std::uint8_t* sourceBits, std::size_t sourceSize, unsigned firstLine,
                       unsigned lineCount) {
    if (!target) return 0;
    // Only indexed depths read a colour table; its length is the header's colours-used count.
    const std::size_t colourCount = source.bitCount <= 8 ? source.clrUsed : 0;
    return common::convertDibLines(target->pixels.get(), target->width, target->height, source, colours,
                                   colourCount, sourceBits, sourceSize, firstLine, lineCount);
}

void finishBitmapConversion() {}

void deleteBitmapTarget(BitmapTarget target) { delete target; }

}  // namespace platform
