// Builds BMP files in memory for tests: any info header size (12, 40, 108, 124), with or without
// the 14-byte "BM" file header, any depth, colour table, compression and pixel payload, rows
// bottom-up or top-down, and any header field set to a value of the test's choosing (lies
// included: the builder never checks that the parts agree).
//
//   bmp::Bitmap picture;
//   picture.width = 2;
//   picture.height = 2;                                       // bottom row stored first
//   picture.bitCount = 24;
//   picture.pixels = bmp::packRows(2, 24, {0xFF0000, 0x00FF00,  // bottom row: red, green
//                                          0x0000FF, 0xFFFFFF}); // top row: blue, white
//   TempFile file(bmp::build(picture));                  // support/temp_files.h
//   ImageData* image = loadDibImage(file.path().c_str());
//
// File layout written by build():
//   [file header, 14 bytes]       when fileHeader; its pixel offset points at the pixel array
//   info header, headerSize bytes 12: core header (16-bit width and height); 40: info header;
//                                 108/124: info header, the masks at bytes 40.., zeros after
//   [masks, 4 bytes each]         only after a 40-byte header
//   colour table                  3 bytes an entry (blue, green, red) after a 12-byte header,
//                                 4 bytes (blue, green, red, 0) otherwise
//   gap                           any bytes the test wants between the table and the pixels
//   pixels                        exactly as given
//   trailer                       any bytes after the pixel array
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bmp {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
};

constexpr std::uint32_t Rgb = 0;  // no compression
constexpr std::uint32_t Rle8 = 1;
constexpr std::uint32_t Rle4 = 2;
constexpr std::uint32_t BitFields = 3;

struct Bitmap {
    std::uint32_t headerSize = 40;  // written as the info header's first field and its length
    bool fileHeader = true;
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: the pixel rows are stored top-down
    std::uint16_t bitCount = 24;
    std::uint32_t compression = Rgb;
    std::vector<Colour> colours;
    std::vector<std::uint32_t> masks;  // bit fields: red, green, blue (and alpha in 108/124 headers)
    std::vector<std::uint8_t> gap;
    std::vector<std::uint8_t> pixels;  // see packRows(), encodeRle8()
    std::vector<std::uint8_t> trailer;

    // Fields normally derived from the parts above; set one to write that value instead.
    std::optional<std::uint16_t> planes;            // 1
    std::optional<std::uint32_t> sizeImage;         // pixels.size()
    std::optional<std::uint32_t> coloursUsed;       // colours.size() (not in 12-byte headers)
    std::optional<std::uint32_t> coloursImportant;  // 0
    std::optional<std::uint32_t> pixelOffset;       // the pixel array's offset from the file start
    std::optional<std::uint32_t> fileSize;          // the whole file's length
};

// The file's bytes.
std::vector<std::uint8_t> build(const Bitmap& bitmap);

// Packs rows of width pixels of bitCount (1, 4, 8, 16, 24 or 32) bits, each row padded with
// zeros to a multiple of 4 bytes. values holds width values a row, rows in stored order (for a
// positive height the bottom row first). A value is a colour table index for 1, 4 and 8 bits,
// the stored 16-bit word for 16, 0xRRGGBB for 24 (stored blue, green, red) and 0xXXRRGGBB for 32
// (stored blue, green, red, XX). Missing values are 0.
std::vector<std::uint8_t> packRows(int width, int bitCount, const std::vector<std::uint32_t>& values);

// Run-length codes rows of 8-bit indices (rows in stored order, width indices each) the way a
// plain RLE8 writer does: runs of up to 255 equal indices, an end-of-line after every row but
// the last, then end-of-bitmap.
std::vector<std::uint8_t> encodeRle8(int width, const std::vector<std::uint8_t>& indices);

// A whole 24-bit file of width x height pixels, rgbAt(x, y) giving 0xRRGGBB with x from the left
// and y from the top.
std::vector<std::uint8_t> picture(int width, int height, const std::function<std::uint32_t(int, int)>& rgbAt);

}  // namespace bmp
