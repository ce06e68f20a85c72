// Feeds arbitrary bytes as a map file to the map reader: it must never read or write outside the
// 150 x 80 grid, must leave only tile codes, Empty or untouched cells, sizes within the grid, must
// give the same map when the same file is read again, and must give the map that a plain reading
// of the file one byte at a time gives (below, written from the map file's rules alone). The
// reader takes the file in pieces of WorldMap::ReadBufferSize bytes; the fuzz run's inputs reach
// past two of them, so every kind of byte meets the edge between two reads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "not_fuzzed.h"
#include "world/world_map.h"

namespace {

// One scratch file for the whole run, in memory where the machine offers it.
const std::string& scratchPath() {
    static const std::string path = [] {
        for (const char* folder : {"/dev/shm", "/tmp"}) {
            std::string pattern = std::string(folder) + "/rpg-map-fuzz-XXXXXX";
            const int descriptor = ::mkstemp(pattern.data());
            if (descriptor >= 0) {
                ::close(descriptor);
                return pattern;
            }
        }
        std::abort();
    }();
    static const bool removeAtExit = [] {
        return std::atexit([] { ::unlink(scratchPath().c_str()); }) == 0;
    }();
    (void)removeAtExit;
    return path;
}

// ---- The reference reading ----------------------------------------------------------------------

// The tile characters and the codes they store, as the map file's rules give them ("s", the start
// marker, stores grass).
constexpr struct {
    char character;
    std::uint16_t code;
} TileCharacters[] = {
    {'h', 1}, {'o', 2}, {'s', 2},  {'w', 3},  {'t', 4},  {'g', 5},  {'m', 6},  {'d', 7},
    {'1', 8}, {'r', 9}, {'a', 10}, {'y', 11}, {'u', 12}, {'b', 13}, {'2', 14}, {'c', 15},
};
constexpr std::uint16_t EmptyCode = 38;

RPG_NOT_FUZZED std::uint16_t codeOf(std::uint8_t byte) {
    for (const auto& tile : TileCharacters)
        if (static_cast<std::uint8_t>(tile.character) == byte) return tile.code;
    return 0;
}

RPG_NOT_FUZZED bool isTileCode(unsigned code) {
    for (const auto& tile : TileCharacters)
        if (tile.code == code) return true;
    return false;
}

// The bytes of a file, one at a time.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool atEnd() const { return at == size; }
    std::uint8_t peek() const { return data[at]; }
};

RPG_NOT_FUZZED bool isSpace(std::uint8_t byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

// One header field: the keyword exactly, white space, an optional sign and digits (saturating at
// 1,000,000,000), then all the white space after it. False when the keyword or the number is
// missing; a file that ends after the LEV number's first digit still has its header.
RPG_NOT_FUZZED bool readField(Bytes& in, const char* keyword, long long& value) {
    for (const char* k = keyword; *k != '\0'; ++k) {
        if (in.atEnd() || in.peek() != static_cast<std::uint8_t>(*k)) return false;
        ++in.at;
    }
    while (!in.atEnd() && isSpace(in.peek())) ++in.at;
    bool negative = false;
    if (!in.atEnd() && (in.peek() == '+' || in.peek() == '-')) {
        negative = in.peek() == '-';
        ++in.at;
    }
    if (in.atEnd() || in.peek() < '0' || in.peek() > '9') return false;
    long long magnitude = 0;
    while (!in.atEnd() && in.peek() >= '0' && in.peek() <= '9') {
        magnitude = magnitude * 10 + (in.peek() - '0');
        if (magnitude > 1000000000LL) magnitude = 1000000000LL;
        ++in.at;
    }
    value = negative ? -magnitude : magnitude;
    while (!in.atEnd() && isSpace(in.peek())) ++in.at;
    return true;
}

// Reads the file into a new map. A header that cannot be read leaves the map new; sizes above the
// grid shrink to it; characters beyond column 149 or line 79 change nothing.
RPG_NOT_FUZZED void readByteByByte(const std::uint8_t* data, std::size_t size, WorldMap& map) {
    Bytes in{data, size};
    long long length = 0, width = 0, level = 0;
    if (!readField(in, "LENGTH", length) || !readField(in, "WIDTH", width) || !readField(in, "LEV", level))
        return;
    map.length = static_cast<std::int32_t>(length < WorldMap::Columns ? length : WorldMap::Columns);
    map.width = static_cast<std::int32_t>(width < WorldMap::Lines ? width : WorldMap::Lines);
    for (int column = 0; column < map.length; ++column)
        for (int line = 0; line < map.width; ++line) map.cells[column][line] = EmptyCode;

    int column = 0, line = 0;
    for (; !in.atEnd(); ++in.at) {
        const std::uint8_t byte = in.peek();
        // A carriage return right before a line feed belongs to the line end.
        if (byte == '\r' && in.at + 1 < in.size && in.data[in.at + 1] == '\n') continue;
        if (byte == '\n') {
            ++line;
            column = 0;
            continue;
        }
        const bool onGrid = column < WorldMap::Columns && line < WorldMap::Lines;
        if (onGrid && codeOf(byte) != 0) map.cells[column][line] = codeOf(byte);
        if (onGrid && byte == 's') {
            map.startColumn = static_cast<std::int16_t>(column);
            map.startLine = static_cast<std::int16_t>(line);
        }
        ++column;
        if (byte == 'E') break;
    }
}

// ---- Checks -------------------------------------------------------------------------------------

// The checks below look at all 12,000 cells of every map read.

RPG_NOT_FUZZED bool sameMap(const WorldMap& a, const WorldMap& b) {
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.length == b.length && a.width == b.width &&
           a.startColumn == b.startColumn && a.startLine == b.startLine;
}

// Only tile codes or Empty inside the drawn area, only tile codes or untouched cells outside it,
// the drawn area never past the grid (negative sizes stand, and draw nothing), the start on the grid.
RPG_NOT_FUZZED bool wellFormed(const WorldMap& map) {
    if (map.length > WorldMap::Columns || map.width > WorldMap::Lines) return false;
    if (map.startColumn < 0 || map.startColumn >= WorldMap::Columns || map.startLine < 0 ||
        map.startLine >= WorldMap::Lines)
        return false;
    for (int column = 0; column < WorldMap::Columns; ++column)
        for (int line = 0; line < WorldMap::Lines; ++line) {
            const unsigned code = map.cells[column][line];
            const bool inArea = column < map.length && line < map.width;
            if (inArea ? !(code == EmptyCode || isTileCode(code)) : !(code == 0 || isTileCode(code)))
                return false;
        }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = scratchPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    const auto map = std::make_unique<WorldMap>();
    if (!map->readMapFile(path)) std::abort();  // the file exists: the read must count
    if (!wellFormed(*map)) std::abort();

    const auto reference = std::make_unique<WorldMap>();
    readByteByByte(data, size, *reference);
    if (!sameMap(*map, *reference)) std::abort();

    // Reading the same file again gives the same map.
    map->readMapFile(path);
    if (!sameMap(*map, *reference)) std::abort();
    return 0;
}
