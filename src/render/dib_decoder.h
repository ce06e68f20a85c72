// Reads the game's pictures: device-independent bitmaps (".bmp" files, with or without the
// 14-byte "BM" file header) into plain 24-bit RGB pixels ready for glTexImage2D.
//
// Kept free of GL so that command-line tools can link it.
#pragma once

#include <cstdint>

// A decoded picture. Owns its pixels: deleting the record frees them.
struct ImageData {
    std::int32_t width = 0;   // as in the file's header
    std::int32_t height = 0;  // always positive (a top-down file gives its row count here)
    // width * height * 3 bytes: red, green, blue; each row exactly width * 3 bytes (no fill);
    // the first row is the bottom row of the picture. Allocated with new[].
    std::uint8_t* pixels = nullptr;

    ImageData() = default;
    ~ImageData() { delete[] pixels; }
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;
};

// Decodes the bitmap at path. On failure shows why in an "Error" box (owner: the focus window)
// and returns null. Texts shown:
//   "Failed to open DIB file <path>.\n"  the file cannot be opened or is empty
//   "Unknown DIB file format."           an info header other than the 12- or 40-byte kinds
//   "Truncated DIB file."                the file ends before its headers, colour table, masks
//                                        or uncompressed rows do, or its pixel offset lies
//                                        past its end
//   "Out of memory."                     an allocation failed, or no 24-bit target can be made:
//                                        width <= 0, height 0, a side over 16384 pixels or
//                                        more than 16777216 pixels in all
//   "Image file conversion error."       depth or compression not handled (bit fields, compression
//                                        3, at a depth other than 16 or 32 among them), or a
//                                        run-length stream that is broken or runs off the file's end
// Depths 1, 4, 8 (palette), 16 (5-5-5, or bit fields), 24 and 32 (plain or bit fields); RLE8 and
// RLE4. A top-down file gives the same rows as its bottom-up twin. The caller owns the result.
ImageData* loadDibImage(const char* path);

// The largest picture the decoder makes a target for: sides and pixels in all.
constexpr std::uint64_t DibMaxSide = 16384;
constexpr std::uint64_t DibMaxPixels = 16777216;

// Why the decoder refused a bitmap; the comment gives the text loadDibImage shows for it.
enum class DibRefusal {
    None,
    CannotOpen,      // "Failed to open DIB file <path>.\n"
    HeaderSize,      // "Unknown DIB file format.": an info header other than 12 or 40 bytes
    BitFieldsDepth,  // "Image file conversion error.": bit fields at a depth other than 16 or 32
    Truncated,       // "Truncated DIB file."
    Size,            // "Out of memory.": width <= 0, height 0, or past DibMaxSide or DibMaxPixels
    OutOfMemory,     // "Out of memory.": an allocation failed
    Conversion,      // "Image file conversion error."
};

// What the decoder learnt of a bitmap: why it refused it, if it did, and the header fields as
// the file gives them (zero for those it never reached). For tools that explain a refusal.
struct DibReading {
    DibRefusal refusal = DibRefusal::None;
    std::uint64_t fileSize = 0;
    std::uint64_t bytesNeeded = 0;  // Truncated: the least file size the parts read so far need
    std::uint32_t headerSize = 0;   // the info header's size field
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative for a top-down file
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
};

// loadDibImage without any message: reading receives why it refused, and what it read.
ImageData* readDibImage(const char* path, DibReading& reading);
