#include "check_images.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>

#include "data_file.h"
#include "data_files.h"
#include "render/dib_decoder.h"

namespace {

constexpr std::int32_t SmallestSide = 4;

bool powerOfTwo(std::int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

int checkImage(const std::string& dir, const char* gamePath, std::ostream& out) {
    const std::string path = dataPath(dir, gamePath);
    if (!std::ifstream(path, std::ios::binary)) {
        out << path << ": missing or unreadable\n";
        return 1;
    }
    // The decoder tells why through the platform's message box: a line on stderr for tools.
    const std::unique_ptr<ImageData> image(loadDibImage(path.c_str()));
    if (!image) {
        out << path << ": does not decode (the decoder's message is on stderr)\n";
        return 1;
    }
    int problems = 0;
    auto problem = [&](const std::string& what) {
        out << path << ": " << what << "\n";
        ++problems;
    };
    const std::string size = std::to_string(image->width) + "x" + std::to_string(image->height);
    if (!powerOfTwo(image->width) || !powerOfTwo(image->height))
        problem(size + ": a side is not a power of two");
    if (image->width < SmallestSide || image->height < SmallestSide)
        problem(size + ": a side is smaller than " + std::to_string(SmallestSide));
    if (image->width % 4 != 0)
        problem(size + ": the width is not a multiple of 4 (its rows would upload garbled)");
    if (std::string_view(gamePath) == datafiles::GlyphSheet && image->width != image->height)
        problem(size + ": the glyph sheet is not square");
    return problems;
}

}  // namespace

int checkImages(const std::string& dir, std::ostream& out) {
    int problems = 0;
    for (const char* gamePath : datafiles::Images) problems += checkImage(dir, gamePath, out);
    return problems;
}
