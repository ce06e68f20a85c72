// File mapping and bitmap conversion on Windows: the system's own file mapping and GDI's
// device-independent bitmap conversion, shared by the game and the console tool.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/platform.h"

struct platform::BitmapTargetObject {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

namespace {

struct MappingHandles {
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE mapping = nullptr;
};

BITMAPINFOHEADER toInfoHeader(const platform::BitmapHeader& header) {
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(BITMAPINFOHEADER);
    info.biWidth = header.width;
    info.biHeight = header.height;
    info.biPlanes = header.planes;
    info.biBitCount = header.bitCount;
    info.biCompression = header.compression;
    info.biSizeImage = header.sizeImage;
    info.biXPelsPerMeter = header.xPelsPerMeter;
    info.biYPelsPerMeter = header.yPelsPerMeter;
    info.biClrUsed = header.clrUsed;
    info.biClrImportant = header.clrImportant;
    return info;
}

}  // namespace

namespace platform {

bool mapFile(const char* path, MappedFile& file) {
    file = MappedFile{};
    if (!path) return false;
    HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size) || size.QuadPart <= 0) {  // an empty file cannot be mapped
        CloseHandle(handle);
        return false;
    }
    HANDLE mapping = CreateFileMappingA(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping) {
        CloseHandle(handle);
        return false;
    }
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (!view) {
        CloseHandle(mapping);
        CloseHandle(handle);
        return false;
    }
    auto* handles = new MappingHandles{handle, mapping};
    file.data = static_cast<const std::uint8_t*>(view);
    file.size = static_cast<std::size_t>(size.QuadPart);
    file.detail = handles;
    return true;
}

void unmapFile(MappedFile& file) {
    if (file.data) UnmapViewOfFile(file.data);
    if (auto* handles = static_cast<MappingHandles*>(file.detail)) {
        CloseHandle(handles->mapping);
        CloseHandle(handles->file);
        delete handles;
    }
    file = MappedFile{};
}

BitmapTarget createBitmapTarget(const BitmapHeader& header, std::uint8_t** pixels) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader = toInfoHeader(header);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ previous = SelectObject(dc, bitmap);
    if (pixels) *pixels = static_cast<std::uint8_t*>(bits);
    return new BitmapTargetObject{dc, bitmap, previous};
}

int convertBitmapLines(BitmapTarget target, const BitmapHeader& source, const ColourEntry* colours,
                       const std::uint8_t* sourceBits, std::size_t sourceSize, unsigned firstLine,
                       unsigned lineCount) {
    if (!target || !sourceBits) return 0;
    // GDI is told nothing of the source's length: a compressed source is bounded by its stated
    // size, which must not go past the bytes there are.
    BitmapHeader bounded = source;
    if (bounded.compression == BI_RLE8 || bounded.compression == BI_RLE4)
        bounded.sizeImage = static_cast<std::uint32_t>(std::min<std::size_t>(bounded.sizeImage, sourceSize));
    // What GDI reads after the header: a bit-field source's three masks, then colours-used
    // entries (the decoder always sets colours-used for an indexed source, never 0, which GDI
    // would take for a full table).
    std::size_t colourCount = (source.compression == BI_BITFIELDS ? 3 : 0) + source.clrUsed;
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + (colourCount + 1) * sizeof(RGBQUAD), 0);
    BITMAPINFOHEADER header = toInfoHeader(bounded);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&header), sizeof header, info.data());
    if (colours && colourCount)
        std::copy_n(reinterpret_cast<const std::uint8_t*>(colours), colourCount * sizeof(RGBQUAD),
                    info.data() + sizeof(BITMAPINFOHEADER));
    // SelectObject'ed bitmaps cannot be the target of SetDIBits on every system: deselect first.
    SelectObject(target->dc, target->previous);
    int lines = SetDIBits(target->dc, target->bitmap, firstLine, lineCount, sourceBits,
                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    SelectObject(target->dc, target->bitmap);
    return lines > 0 ? lines : 0;
}

void finishBitmapConversion() { GdiFlush(); }

void deleteBitmapTarget(BitmapTarget target) {
    if (!target) return;
    SelectObject(target->dc, target->previous);
    DeleteObject(target->bitmap);
    DeleteDC(target->dc);
    delete target;
}

}  // namespace platform
