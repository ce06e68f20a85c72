/*
 * Checks each bitmap the game loads by running it through the game's own DIB decoder, and turns
 * any refusal into a line saying what was found and how to save the file again. checkImages walks
 * the list of game paths and adds up what checkImage reports for each. checkImage first confirms
 * the file opens, then decodes it. On a refusal it hands the decoder's DibReading to refusal,
 * which picks a message by refusal kind and, for header and conversion failures, looks further
 * through headerProblem, foreignFormat and conversionProblem. A decoded image must then have
 * power-of-two sides, and the glyph sheet must also be square.
 */
#include "check_images.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>

#include "data_file.h"
#include "data_files.h"
#include "render/dib_decoder.h"

namespace {

// How to get a bitmap the game reads out of the usual tools.
constexpr const char* SaveFortyByteHeader =
    "save with a 40-byte header, for example ImageMagick's `BMP3:` output or the paint program's "
    "option to leave out colour space information";
// These advice strings are appended to most messages, so each problem line ends with a way to get
// a file the game reads.
constexpr const char* SaveUncompressed =
    "save it uncompressed with 24 bits a pixel, for example with ImageMagick's `BMP3:` output";
constexpr const char* CompressionsRead = "the game reads uncompressed pixels, RLE8, RLE4 and bit fields";

// Clearing the lowest set bit with n & (n - 1) leaves zero only when n has a single bit set: 64 &
// 63 is 0, while 48 & 47 is 32. Zero and negatives are refused before the test.
bool powerOfTwo(std::int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

// "4 or 8" for 6: the powers of two round n.
std::string nearestPowers(std::int32_t n) {
    // The counter is 64-bit so that doubling past a large 32-bit n cannot overflow. For 100 it
    // stops at 64, giving "64 or 128"; any n under 2 gives "1 or 2".
    std::int64_t below = 1;
    while (below * 2 <= n) below *= 2;
    const std::string above = std::to_string(below * 2);
    return std::to_string(below) + " or " + above;
}

// Names the header's compression code for messages; a code without a case falls through to the
// generic text.
std::string compressionName(std::uint32_t compression) {
    switch (compression) {
    case 0: return "no compression";
    case 1: return "RLE8";
    case 2: return "RLE4";
    case 3: return "bit fields";
    case 4: return "JPEG";
    case 5: return "PNG";
    case 6: return "BI_ALPHABITFIELDS";
    case 11: return "BI_CMYK";
    case 12: return "BI_CMYKRLE8";
    case 13: return "BI_CMYKRLE4";
    }
    return "an unknown compression";
}

// The picture formats a bitmap is most often mistaken for, by their first bytes.
const char* foreignFormat(const std::string& path) {
    // Reads at most four bytes, and gcount gives how many arrived. A short or unopenable file
    // therefore yields a shorter or empty view that matches no signature, and the function returns
    // nullptr.
    std::ifstream file(path, std::ios::binary);
    char start[4] = {};
    file.read(start, sizeof start);
    const std::string_view bytes(start, static_cast<std::size_t>(file.gcount()));
    if (bytes == std::string_view("\x89PNG", 4)) return "PNG";
    if (bytes.substr(0, 3) == "\xFF\xD8\xFF") return "JPEG";
    if (bytes.substr(0, 3) == "GIF") return "GIF";
    return nullptr;
}

// The format check runs first, so a PNG, JPEG or GIF is named as such rather than reported by the
// header size read from it.
std::string headerProblem(const std::string& path, std::uint32_t headerSize) {
    if (const char* format = foreignFormat(path))
        return std::string("a ") + format + " file, not a bitmap: the game reads BMP files; " +
               SaveFortyByteHeader;
    const std::string size = std::to_string(headerSize) + "-byte header";
    // Sizes 108 and 124 get their own wording; any other size gets the list of sizes the game
    // reads.
    if (headerSize == 108 || headerSize == 124)
        return size + " (colour space information): " + SaveFortyByteHeader;
    return size + ": the game reads 12- and 40-byte headers; " + SaveFortyByteHeader;
}

// Why the pixels could not be converted, from the header fields: the conversion itself says only
// that it failed.
std::string conversionProblem(const DibReading& r) {
    const std::string bits = std::to_string(r.bitCount) + "-bit pixels";
    const std::string compression = compressionName(r.compression);
    switch (r.compression) {
    // A supported depth whose conversion still failed is told apart from a depth the game does not
    // read at all.
    case 0:
        for (int depth : {1, 4, 8, 16, 24, 32})
            if (r.bitCount == depth)
                return bits + ": the conversion of its pixels failed; " + SaveUncompressed;
        return bits + ": the game reads 1, 4, 8, 16, 24 or 32 bits a pixel; " + SaveUncompressed;
    case 1:
    case 2: {
        // RLE8 (code 1) needs 8-bit pixels and RLE4 (code 2) needs 4-bit pixels. For example, code
        // 2 with 8 bits yields "RLE4 with 8-bit pixels: RLE4 needs 4-bit pixels".
        const int needed = r.compression == 1 ? 8 : 4;
        if (r.bitCount != needed)
            return compression + " with " + bits + ": " + compression + " needs " + std::to_string(needed) +
                   "-bit pixels; " + SaveUncompressed;
        // Once the depth is right, a negative height marks a top-down picture; only when both
        // checks pass is the data itself blamed.
        if (r.height < 0)
            return "top-down " + compression +
                   " (negative height): the game reads run-length pictures only bottom-up; " +
                   SaveUncompressed;
        return "broken " + compression + " data: a run leaves the picture, or the data ends before its " +
               "end-of-bitmap mark; " + SaveUncompressed;
    }
    case 3: return "the bit-field pixels could not be converted; " + std::string(SaveUncompressed);
    }
    // JPEG, PNG and every other code without a case reach here, and are named along with their
    // code number.
    return compression + " (compression " + std::to_string(r.compression) + "): " + CompressionsRead + "; " +
           SaveUncompressed;
}

// What was found and what the game needs, for a bitmap the decoder refused.
std::string refusal(const std::string& path, const DibReading& r) {
    // Built up front because two refusal kinds use it.
    const std::string size = std::to_string(r.width) + "x" + std::to_string(r.height);
    switch (r.refusal) {
    // None breaks out of the switch, and so does any value without a case; both end at the
    // catch-all text below.
    case DibRefusal::None: break;
    case DibRefusal::CannotOpen: return "empty or unreadable: the game needs a bitmap here";
    case DibRefusal::HeaderSize: return headerProblem(path, r.headerSize);
    case DibRefusal::BitFieldsDepth:
        return "bit fields with " + std::to_string(r.bitCount) +
               "-bit pixels: the game reads bit fields only with 16 or 32 bits a pixel; " + SaveUncompressed;
    case DibRefusal::Truncated:
        return "the file is " + std::to_string(r.fileSize) +
               " bytes long but its headers and pixels need at least " + std::to_string(r.bytesNeeded) +
               ": it is cut short; save it again";
    case DibRefusal::Size:
        return size + ": the game reads sides of 1 to " + std::to_string(DibMaxSide) + " pixels, at most " +
               std::to_string(DibMaxPixels) + " pixels in all";
    case DibRefusal::OutOfMemory: return size + ": not enough memory to decode it";
    case DibRefusal::Conversion: return conversionProblem(r);
    }
    return "does not decode";
}

int checkImage(const std::string& dir, const char* gamePath, std::ostream& out) {
    const std::string path = dataPath(dir, gamePath);
    // Opening the file first tells a missing file apart from one the decoder refuses, so the
    // message can name the game's path for it.
    if (!std::ifstream(path, std::ios::binary)) {
        out << path << ": missing or unreadable: the game opens it as " << gamePath << "\n";
        return 1;
    }
    DibReading reading;
    // The decoder fills reading even when it returns null. unique_ptr takes the returned image, so
    // it is freed on every return path.
    const std::unique_ptr<ImageData> image(readDibImage(path.c_str(), reading));
    if (!image) {
        out << path << ": " << refusal(path, reading) << "\n";
        return 1;
    }
    // problem prints one line and counts it, so the return value is the number of lines written
    // for this file; a missing or refused file counts as one.
    int problems = 0;
    auto problem = [&](const std::string& what) {
        out << path << ": " << what << "\n";
        ++problems;
    };
    const std::string size = std::to_string(image->width) + "x" + std::to_string(image->height);
    // Width and height go through the same check, and each pair supplies the side's name for the
    // message.
    for (const auto& [side, length] :
         {std::pair{"width", image->width}, std::pair{"height", image->height}}) {
        if (!powerOfTwo(length))
            problem(size + ": the " + side + " " + std::to_string(length) +
                    " is not a power of two, which OpenGL 1.1 needs: make it " + nearestPowers(length));
    }
    // Compares the strings by content through string_view, not by pointer.
    if (std::string_view(gamePath) == datafiles::GlyphSheet && image->width != image->height)
        problem(size +
                ": the glyph sheet is not square: the game cuts it into 16 x 16 cells of square "
                "glyphs; make it square, 256x256 like the game's own");
    return problems;
}

}  // namespace

// Adds up the per-image counts, so the result is the total number of problem lines across all the
// game's images.
int checkImages(const std::string& dir, std::ostream& out) {
    int problems = 0;
    for (const char* gamePath : datafiles::Images) problems += checkImage(dir, gamePath, out);
    return problems;
}
