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
//   "Unknown DIB file format."           an info header other than the 12- or 40-byte kinds, or
//                                        bit fields (compression 3) at a depth other than 16 or 32
//   "Truncated DIB file."                the file ends before its headers, colour table, masks
//                                        or uncompressed rows do, or its pixel offset lies
//                                        past its end
//   "Out of memory."                     an allocation failed, or no 24-bit target can be made:
//                                        width <= 0, height 0, a side over 16384 pixels or
//                                        more than 16777216 pixels in all
//   "Image file conversion error."       depth or compression not handled, or a run-length
//                                        stream that is broken or runs off the file's end
// Depths 1, 4, 8 (palette), 16 (5-5-5, or bit fields), 24 and 32 (plain or bit fields); RLE8 and
// RLE4. A top-down file gives the same rows as its bottom-up twin. The caller owns the result.
ImageData* loadDibImage(const char* path);
