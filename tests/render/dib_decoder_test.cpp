// The bitmap decoder on small pictures made in memory: every depth and compression the game's
// files may use, each header layout, files that lie about their sizes, cut-off files, absurd
// sizes and failing platform calls. Pixels are compared byte for byte; messages by text, caption,
// flags and order.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/dib_conversion.h"
#include "platform/headless/headless_control.h"
#include "render/dib_decoder.h"
#include "support/bmp_builder.h"
#include "support/observations.h"
#include "support/temp_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Image = std::unique_ptr<ImageData>;

const std::string Truncated = "Truncated DIB file.";
const std::string Unknown = "Unknown DIB file format.";
const std::string ConversionError = "Image file conversion error.";
const std::string OutOfMemory = "Out of memory.";

// Colour k of the test palettes, and the same as 0xRRGGBB.
bmp::Colour shade(int k) {
    return {std::uint8_t(16 * k + 1), std::uint8_t(250 - 9 * k), std::uint8_t(7 * k + 3)};
}
std::uint32_t rgbOf(int k) {
    const bmp::Colour c = shade(k);
    return std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue;
}
std::vector<bmp::Colour> shades(int count) {
    std::vector<bmp::Colour> colours;
    for (int k = 0; k < count; ++k) colours.push_back(shade(k));
    return colours;
}

// Decoded pixels from 0xRRGGBB values, bottom row first.
Bytes rgb(const std::vector<std::uint32_t>& values) {
    Bytes out;
    for (std::uint32_t v : values) {
        out.push_back(std::uint8_t(v >> 16));
        out.push_back(std::uint8_t(v >> 8));
        out.push_back(std::uint8_t(v));
    }
    return out;
}
// The palette colours of the given indices; -1 stands for black.
Bytes indexed(const std::vector<int>& indices) {
    std::vector<std::uint32_t> values;
    for (int i : indices) values.push_back(i < 0 ? 0 : rgbOf(i));
    return rgb(values);
}

Image decodeBytes(const Bytes& file) {
    TempFile temp(file);
    return Image(loadDibImage(temp.path().c_str()));
}

struct Case {
    std::string name;
    Bytes file;
    // Expected outcome: either a picture...
    int width = 0, height = 0;
    Bytes pixels;
    // ...or this one message.
    std::string error;
};

Case picture(std::string name, const bmp::Bitmap& bitmap, int width, int height, Bytes pixels) {
    return {std::move(name), bmp::build(bitmap), width, height, std::move(pixels), ""};
}
Case refused(std::string name, const bmp::Bitmap& bitmap, std::string error) {
    return {std::move(name), bmp::build(bitmap), 0, 0, {}, std::move(error)};
}

bmp::Bitmap plain(int width, int height, int bits, std::vector<std::uint32_t> values) {
    bmp::Bitmap b;
    b.width = width;
    b.height = height;
    b.bitCount = std::uint16_t(bits);
    b.pixels = bmp::packRows(width, bits, values);
    if (bits <= 8) b.colours = shades(1 << bits);
    return b;
}

std::vector<Case> decodeCases() {
    std::vector<Case> cases;

    // ---- Each uncompressed depth. Widths cross byte and 4-byte boundaries.
    cases.push_back(picture("Depth1", plain(9, 2, 1, {1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0}),
                            9, 2, indexed({1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0})));
    cases.push_back(picture("Depth4", plain(5, 2, 4, {0, 1, 2, 3, 4, 15, 14, 13, 12, 11}), 5, 2,
                            indexed({0, 1, 2, 3, 4, 15, 14, 13, 12, 11})));
    cases.push_back(picture("Depth8", plain(3, 2, 8, {0, 255, 17, 128, 1, 254}), 3, 2,
                            indexed({0, 255, 17, 128, 1, 254})));
    {  // 16 colours in an 8-bit file: indices past the table come out black.
        bmp::Bitmap b = plain(3, 2, 8, {0, 15, 16, 200, 7, 3});
        b.colours = shades(16);
        cases.push_back(picture("Depth8With16Colours", b, 3, 2, indexed({0, 15, -1, -1, 7, 3})));
    }
    {  // Only the low 16 bits of colours-used count; the table is never read past its 2 entries.
        bmp::Bitmap b = plain(3, 1, 8, {1, 0, 5});
        b.colours = shades(2);
        b.coloursUsed = 0x10002;
        cases.push_back(picture("ColoursUsedHighBitsIgnored", b, 3, 1, indexed({1, 0, -1})));
        // A multiple of 65536 counts no colours at all: every index is black, and no conversion
        // takes the 0 for a full table the file does not have.
        b.colours.clear();
        b.coloursUsed = 0x10000;
        cases.push_back(picture("ColoursUsedMultipleOf65536", b, 3, 1, indexed({-1, -1, -1})));
    }
    // 5-5-5 with the top bit ignored; 5 bits widen as v << 3 | v >> 2 (16 -> 132, 31 -> 255).
    cases.push_back(picture("Depth16", plain(3, 2, 16, {0x7FFF, 0x0000, 0xFC00, 0x03E0, 0x001F, 0x4210}), 3,
                            2, rgb({0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x848484})));
    cases.push_back(picture("Depth24TwoByTwo", plain(2, 2, 24, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}), 2,
                            2, Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
    cases.push_back(picture("Depth24PaddedRows",
                            plain(3, 2, 24, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203}), 3,
                            2, rgb({0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203})));
    cases.push_back(
        picture("Depth32SpareByteIgnored",
                plain(3, 2, 32, {0xFF102030, 0x77405060, 0x01708090, 0xA0B0C0, 0xFFD0E0F0, 0x80010203}), 3, 2,
                rgb({0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203})));

    // ---- Run-length coded.
    {
        bmp::Bitmap b;
        b.width = 4;
        b.height = 3;
        b.bitCount = 8;
        b.compression = bmp::Rle8;
        b.colours = shades(4);
        b.pixels = {2, 1,              // row 0: two of colour 1
                    0, 2, 1, 1,        // move right 1, up 1: row 1, x 3
                    1, 2,              // one of colour 2
                    0, 0,              // end of line: row 2
                    0, 3, 3, 1, 2, 0,  // absolute run of 3, padded to a 16-bit boundary
                    0, 1};             // end of bitmap
        cases.push_back(picture("Rle8", b, 4, 3, indexed({1, 1, -1, -1, -1, -1, -1, 2, 3, 1, 2, -1})));
    }
    {
        bmp::Bitmap b;
        b.width = 5;
        b.height = 3;
        b.bitCount = 4;
        b.compression = bmp::Rle4;
        b.colours = shades(9);
        b.pixels = {5, 0x12,                       // row 0: 1 2 1 2 1
                    0, 0,                          // end of line
                    0, 5,    0x34, 0x56, 0x70, 0,  // absolute run of 5 nibbles in 3 bytes, padded
                    0, 0,                          // end of line
                    0, 2,    2,    0,              // move right 2
                    2, 0x88,                       // two of colour 8
                    0, 1};
        cases.push_back(picture("Rle4", b, 5, 3, indexed({1, 2, 1, 2, 1, 3, 4, 5, 6, 7, -1, -1, 8, 8, -1})));
    }
    {  // Many encoders end every row with end-of-line, the top row too, before end-of-bitmap.
        bmp::Bitmap b;
        b.width = 3;
        b.height = 2;
        b.bitCount = 8;
        b.compression = bmp::Rle8;
        b.colours = shades(3);
        b.pixels = {3, 1, 0, 0, 3, 2, 0, 0, 0, 1};
        cases.push_back(picture("Rle8EveryRowEndsItsLine", b, 3, 2, indexed({1, 1, 1, 2, 2, 2})));
        b.bitCount = 4;
        b.compression = bmp::Rle4;
        b.pixels = {3, 0x12, 0, 0, 3, 0x34, 0, 0, 0, 1};
        b.colours = shades(5);
        cases.push_back(picture("Rle4EveryRowEndsItsLine", b, 3, 2, indexed({1, 2, 1, 3, 4, 3})));
    }

    // ---- Header layouts.
    {
        bmp::Bitmap b = plain(3, 2, 4, {1, 2, 3, 4, 5, 6});
        b.headerSize = 12;
        cases.push_back(picture("CoreHeader", b, 3, 2, indexed({1, 2, 3, 4, 5, 6})));
        b.fileHeader = false;
        cases.push_back(picture("CoreHeaderWithoutFileHeader", b, 3, 2, indexed({1, 2, 3, 4, 5, 6})));
    }
    {
        bmp::Bitmap b = plain(3, 2, 8, {0, 1, 2, 2, 1, 0});
        b.colours = shades(3);
        b.fileHeader = false;
        cases.push_back(picture("InfoHeaderWithoutFileHeader", b, 3, 2, indexed({0, 1, 2, 2, 1, 0})));
    }
    {  // The pixel offset, not the table's end, says where the pixels are.
        bmp::Bitmap b = plain(2, 1, 24, {0x112233, 0x445566});
        b.colours = shades(2);
        b.gap = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        cases.push_back(picture("Depth24WithTableAndPixelOffset", b, 2, 1, rgb({0x112233, 0x445566})));
    }
    {
        bmp::Bitmap b = plain(3, 1, 24, {0x010203, 0x040506, 0x070809});
        b.sizeImage = 0;
        cases.push_back(picture("ImageSizeZero", b, 3, 1, rgb({0x010203, 0x040506, 0x070809})));
    }

    // ---- Bit fields.
    {
        bmp::Bitmap b = plain(3, 2, 16, {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410, 0x0000});
        b.compression = bmp::BitFields;
        b.masks = {0xF800, 0x07E0, 0x001F};
        // 6-bit green 32 widens to 32 << 2 | 32 >> 4 = 130.
        const Bytes expected = rgb({0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x848284, 0x000000});
        cases.push_back(picture("BitFields565", b, 3, 2, expected));
        b.fileHeader = false;
        cases.push_back(picture("BitFields565WithoutFileHeader", b, 3, 2, expected));
    }
    {
        bmp::Bitmap b = plain(2, 1, 32, {0xAABBCCDD, 0x00010203});
        b.compression = bmp::BitFields;
        b.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};  // red in the lowest byte
        cases.push_back(picture("BitFields32RedLowest", b, 2, 1, rgb({0xDDCCBB, 0x030201})));
    }

    // ---- Refused formats and conversions.
    for (std::uint32_t size : {16u, 64u, 108u, 124u}) {
        bmp::Bitmap b = plain(2, 2, 24, {1, 2, 3, 4});
        b.headerSize = size;
        cases.push_back(refused("Header" + std::to_string(size), b, Unknown));
    }
    for (int bits : {0, 2, 7, 48}) {
        bmp::Bitmap b = plain(4, 1, 8, {1, 2, 3, 4});
        b.bitCount = std::uint16_t(bits);
        b.colours.clear();
        b.pixels.assign(64, 0);
        cases.push_back(refused("Depth" + std::to_string(bits), b, ConversionError));
    }
    const std::vector<std::uint8_t> rleStream = {2, 1, 0, 1};
    struct Combination {
        const char* name;
        int bits;
        std::uint32_t compression;
        int height;
    };
    for (const Combination& c :
         {Combination{"Rle8With4Bits", 4, bmp::Rle8, 1}, Combination{"Rle4With8Bits", 8, bmp::Rle4, 1},
          Combination{"Rle8TopDown", 8, bmp::Rle8, -1}, Combination{"Compression4", 8, 4, 1},
          Combination{"BitFieldsWith24Bits", 24, bmp::BitFields, 1},
          Combination{"BitFieldsWith8Bits", 8, bmp::BitFields, 1}}) {
        bmp::Bitmap b;
        b.width = 2;
        b.height = c.height;
        b.bitCount = std::uint16_t(c.bits);
        b.compression = c.compression;
        b.colours = shades(c.bits <= 8 ? 1 << c.bits : 0);
        b.masks = c.compression == bmp::BitFields ? std::vector<std::uint32_t>{0xFF0000, 0xFF00, 0xFF}
                                                  : std::vector<std::uint32_t>{};
        b.pixels = rleStream;
        b.pixels.resize(8, 0);
        // Bit fields stand only for 16- and 32-bit pixels: elsewhere the lines cannot be converted.
        cases.push_back(refused(c.name, b, ConversionError));
    }
    const std::vector<std::pair<const char*, Bytes>> brokenStreams = {
        {"Rle8WithoutEnd", {2, 1, 0, 0}},
        {"Rle8RunPastRowEnd", {3, 1, 0, 1}},
        {"Rle8AbsoluteRunPastRowEnd", {0, 3, 1, 1, 1, 0, 0, 1}},
        {"Rle8AbsoluteRunCut", {0, 4, 1, 1}},
        {"Rle8MovePastTop", {0, 2, 0, 3, 0, 1}},
        {"Rle8MovePastRowEnd", {0, 2, 3, 0, 0, 1}},
        {"Rle8EndOfLinePastTop", {0, 0, 0, 0, 0, 0, 0, 1}},
        {"Rle8WritePastTop", {0, 0, 0, 0, 1, 1, 0, 1}},
    };
    for (const auto& [name, stream] : brokenStreams) {
        bmp::Bitmap b;
        b.width = 2;
        b.height = 2;
        b.bitCount = 8;
        b.compression = bmp::Rle8;
        b.colours = shades(2);
        b.pixels = stream;
        cases.push_back(refused(name, b, ConversionError));
    }

    // ---- Lies about sizes.
    {
        bmp::Bitmap b = plain(2, 2, 24, {1, 2, 3, 4});
        b.pixelOffset = 4096;
        cases.push_back(refused("PixelOffsetPastEnd", b, Truncated));
    }
    {  // colours-used 0 claims a full 256-entry table; this file holds 4.
        bmp::Bitmap b = plain(2, 2, 8, {0, 1, 2, 3});
        b.colours = shades(4);
        b.coloursUsed = 0;
        cases.push_back(refused("ColourTableLongerThanFile", b, Truncated));
    }
    {
        bmp::Bitmap b = plain(2, 3, 24, {1, 2, 3, 4});  // two rows of pixels for three
        cases.push_back(refused("FewerRowsThanHeight", b, Truncated));
    }
    struct Size {
        const char* name;
        std::int32_t width, height;
    };
    for (const Size& s : {Size{"WidthZero", 0, 2}, Size{"WidthNegative", -3, 2}, Size{"HeightZero", 2, 0},
                          Size{"WidthOver16384", 16385, 1}, Size{"HeightOver16384", 1, -16385},
                          Size{"TooManyPixels", 4097, 4097}, Size{"HeightMostNegative", 1, INT_MIN},
                          Size{"WidthMostPositive", INT_MAX, 1}}) {
        bmp::Bitmap b = plain(2, 2, 24, {1, 2, 3, 4});
        b.width = s.width;
        b.height = s.height;
        cases.push_back(refused(s.name, b, OutOfMemory));
    }
    {
        bmp::Bitmap b = plain(2, 2, 24, {1, 2, 3, 4});
        b.headerSize = 12;
        b.width = 20000;  // 16-bit fields are read without sign
        cases.push_back(refused("CoreHeaderWidthOver16384", b, OutOfMemory));
    }
    return cases;
}

class Decode : public ::testing::TestWithParam<Case> {};

TEST_P(Decode, GivesPixelsOrExactlyOneMessage) {
    const Case& c = GetParam();
    const Image image = decodeBytes(c.file);
    if (c.error.empty()) {
        ASSERT_TRUE(image) << ::testing::PrintToString(boxTexts());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(Bytes(image->pixels, image->pixels + c.pixels.size()), c.pixels);
        EXPECT_TRUE(headless::messageBoxes().empty());
    } else {
        EXPECT_FALSE(image);
        ASSERT_EQ(headless::messageBoxes().size(), 1u) << ::testing::PrintToString(boxTexts());
        const headless::MessageBoxRecord& box = headless::messageBoxes()[0];
        EXPECT_EQ(box.text, c.error);
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.flags, platform::box::Ok);
        EXPECT_FALSE(box.hadOwner);
    }
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, Decode, ::testing::ValuesIn(decodeCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// ---- Top-down files --------------------------------------------------------------------------

bmp::Bitmap twin(int bits, std::uint32_t compression, bool topDown) {
    constexpr int Width = 5, Height = 3;
    std::vector<std::vector<std::uint32_t>> rows;  // bottom row first
    for (int y = 0; y < Height; ++y) {
        std::vector<std::uint32_t> row;
        for (int x = 0; x < Width; ++x) {
            const std::uint32_t k = std::uint32_t(y * Width + x);
            row.push_back(bits <= 8 ? k % (1u << bits) : k * 0x0A0B0Cu + 0x01000000u * k);
        }
        rows.push_back(row);
    }
    std::vector<std::uint32_t> values;
    for (int y = 0; y < Height; ++y) {
        const auto& row = rows[std::size_t(topDown ? Height - 1 - y : y)];
        values.insert(values.end(), row.begin(), row.end());
    }
    bmp::Bitmap b = plain(Width, topDown ? -Height : Height, bits, values);
    b.compression = compression;
    if (compression == bmp::BitFields) b.masks = {0x7C00, 0x03E0, 0x001F};
    return b;
}

TEST(DecodeTopDown, GivesTheSameRowsAndAPositiveHeight) {
    for (auto [bits, compression] : std::vector<std::pair<int, std::uint32_t>>{{1, bmp::Rgb},
                                                                               {4, bmp::Rgb},
                                                                               {8, bmp::Rgb},
                                                                               {16, bmp::Rgb},
                                                                               {24, bmp::Rgb},
                                                                               {32, bmp::Rgb},
                                                                               {16, bmp::BitFields}}) {
        SCOPED_TRACE(::testing::Message() << bits << " bits, compression " << compression);
        const Image bottomUp = decodeBytes(bmp::build(twin(bits, compression, false)));
        const Image topDown = decodeBytes(bmp::build(twin(bits, compression, true)));
        ASSERT_TRUE(bottomUp && topDown);
        EXPECT_EQ(topDown->width, 5);
        EXPECT_EQ(topDown->height, 3);
        EXPECT_EQ(Bytes(topDown->pixels, topDown->pixels + 45),
                  Bytes(bottomUp->pixels, bottomUp->pixels + 45));
    }
    EXPECT_TRUE(headless::messageBoxes().empty());
}

// ---- Cut-off files -----------------------------------------------------------------------------
// Every prefix of a good file is refused with one message and no picture. Under the sanitizers
// the file is read into a block of exactly its size, so a read past its end fails the test too.
TEST(DecodeCutOff, EveryPrefixIsRefusedWithOneMessage) {
    std::vector<std::pair<std::string, Bytes>> files;
    files.emplace_back("24 bits", bmp::build(plain(3, 2, 24, {1, 2, 3, 4, 5, 6})));
    files.emplace_back("8 bits", bmp::build(plain(3, 2, 8, {1, 2, 3, 4, 5, 6})));
    {
        bmp::Bitmap b = plain(3, 2, 4, {1, 2, 3, 4, 5, 6});
        b.headerSize = 12;
        b.fileHeader = false;
        files.emplace_back("core header, no file header", bmp::build(b));
    }
    {
        bmp::Bitmap b;
        b.width = 6;
        b.height = 2;
        b.bitCount = 8;
        b.compression = bmp::Rle8;
        b.colours = shades(4);
        b.pixels = {3, 1, 0, 2, 1, 0, 2, 2, 0, 0, 0, 5, 1, 2, 3, 0, 1, 0, 1, 3, 0, 1};
        files.emplace_back("RLE8", bmp::build(b));
        b.bitCount = 4;
        b.compression = bmp::Rle4;
        b.pixels = {3, 0x12, 0, 2, 1, 0, 2, 0x33, 0, 0, 0, 5, 0x12, 0x30, 0x10, 0, 1, 0x20, 0, 1};
        files.emplace_back("RLE4", bmp::build(b));
    }
    {
        bmp::Bitmap b = plain(2, 2, 16, {0xFFFF, 1, 2, 3});
        b.compression = bmp::BitFields;
        b.masks = {0xF800, 0x07E0, 0x001F};
        b.fileHeader = false;
        files.emplace_back("bit fields, no file header", bmp::build(b));
    }

    for (const auto& [name, whole] : files) {
        ASSERT_TRUE(decodeBytes(whole)) << name << " does not decode whole";
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            SCOPED_TRACE(::testing::Message()
                         << name << " cut to " << cut << " of " << whole.size() << " bytes");
            const std::size_t before = headless::messageBoxes().size();
            TempFile file(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut)));
            const Image image(loadDibImage(file.path().c_str()));
            EXPECT_FALSE(image);
            ASSERT_EQ(headless::messageBoxes().size(), before + 1);
            const std::string& text = headless::messageBoxes().back().text;
            if (cut == 0)
                EXPECT_EQ(text, "Failed to open DIB file " + file.path() + ".\n");
            else if (name.rfind("RLE", 0) == 0 && text != Truncated)
                EXPECT_EQ(text, ConversionError);  // the stream runs off the end
            else
                EXPECT_EQ(text, Truncated);
        }
    }
}

// ---- Files that cannot be opened and failing platform calls -------------------------------------

TEST(DecodeOpen, EmptyOrMissingFileNamesThePath) {
    TempFile empty(Bytes{});
    EXPECT_FALSE(Image(loadDibImage(empty.path().c_str())));
    const std::string missing = empty.path() + ".missing";
    EXPECT_FALSE(Image(loadDibImage(missing.c_str())));
    ASSERT_EQ(boxTexts(), (std::vector<std::string>{"Failed to open DIB file " + empty.path() + ".\n",
                                                    "Failed to open DIB file " + missing + ".\n"}));
    EXPECT_EQ(headless::messageBoxes()[0].caption, "Error");
}

TEST(DecodeFaults, FailingPlatformCallsEachGiveTheirMessage) {
    const Bytes file = bmp::build(plain(2, 2, 24, {1, 2, 3, 4}));
    headless::failCall(headless::Operation::CreateBitmapTarget, 1);
    headless::failCall(headless::Operation::ConvertBitmap, 1);
    headless::failCall(headless::Operation::MapFile, 1);
    TempFile temp(file);
    const char* path = temp.path().c_str();
    EXPECT_FALSE(Image(loadDibImage(path)));  // mapping fails
    EXPECT_FALSE(Image(loadDibImage(path)));  // the target cannot be made
    EXPECT_FALSE(Image(loadDibImage(path)));  // the conversion fails
    EXPECT_TRUE(Image(loadDibImage(path)));   // everything works again
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Failed to open DIB file " + temp.path() + ".\n",
                                                    OutOfMemory, ConversionError}));
}

// ---- The conversion on its own: parts the decoder never asks for -----------------------------------

TEST(ConvertDibLines, FillsATopDownTargetAndOnlyTheLinesAsked) {
    platform::BitmapHeader source;
    source.width = 2;
    source.height = 3;
    source.bitCount = 24;
    const Bytes bits = bmp::packRows(2, 24, {0x010203, 0x040506, 0x111213, 0x141516, 0x212223, 0x242526});
    const std::size_t stride = platform::common::targetRowBytes(2);
    ASSERT_EQ(stride, 8u);

    Bytes target(stride * 3, 0xAA);
    ASSERT_EQ(platform::common::convertDibLines(target.data(), 2, -3, source, nullptr, 0, bits.data(),
                                                bits.size(), 1, 5),
              2);  // lines 1 and 2 only; a count past the picture is cut
    // Top-down target: memory row 0 is line 2 (the top), row 2 is line 0, left alone.
    EXPECT_EQ(Bytes(target.begin(), target.begin() + 6), (Bytes{0x23, 0x22, 0x21, 0x26, 0x25, 0x24}));
    EXPECT_EQ(Bytes(target.begin() + 8, target.begin() + 14), (Bytes{0x13, 0x12, 0x11, 0x16, 0x15, 0x14}));
    EXPECT_EQ(Bytes(target.begin() + 16, target.end()), Bytes(8, 0xAA));

    EXPECT_EQ(platform::common::convertDibLines(target.data(), 2, 3, source, nullptr, 0, bits.data(),
                                                bits.size(), 3, 1),
              0);  // no such line
    EXPECT_EQ(platform::common::convertDibLines(target.data(), 2, 3, source, nullptr, 0, bits.data(),
                                                bits.size() - 1, 0, 3),
              0);  // the last row is one byte short
}

TEST(ConvertDibLines, RunLengthsNeverReadPastTheGivenBytes) {
    platform::BitmapHeader source;
    source.width = 4;
    source.height = 2;
    source.bitCount = 8;
    source.compression = 1;
    const platform::ColourEntry colours[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    const Bytes stream = {0, 3, 1, 0, 1, 0,  // row 0: absolute run 1 0 1, padded
                          0, 0,              // end of line
                          0, 2, 2, 0,        // move right 2
                          2, 0,              // two of colour 0
                          0, 1};
    Bytes target(platform::common::targetRowBytes(4) * 2, 0xAA);
    for (std::size_t size = 0; size < stream.size(); ++size) {
        const Bytes cut(stream.begin(), stream.begin() + std::ptrdiff_t(size));  // exactly sized
        EXPECT_EQ(platform::common::convertDibLines(target.data(), 4, 2, source, colours, 2, cut.data(),
                                                    cut.size(), 0, 2),
                  0)
            << size;
    }
    EXPECT_EQ(platform::common::convertDibLines(target.data(), 4, 2, source, colours, 2, stream.data(),
                                                stream.size(), 0, 2),
              2);
    // Stored blue, green, red; pixels no run sets are black.
    EXPECT_EQ(Bytes(target.begin(), target.begin() + 12), (Bytes{4, 5, 6, 1, 2, 3, 4, 5, 6, 0, 0, 0}));
    EXPECT_EQ(Bytes(target.begin() + 12, target.begin() + 24), (Bytes{0, 0, 0, 0, 0, 0, 1, 2, 3, 1, 2, 3}));
}

}  // namespace
