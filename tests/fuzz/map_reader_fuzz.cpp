// Feeds arbitrary bytes as a map file to the map reader: it must never read or write outside the
// 150 x 80 grid, must leave only tile codes, Empty or untouched cells, sizes within the grid, and
// must give the same map when the same file is read again.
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
            if (inArea ? !(code == Empty || (code >= 1 && code <= 15)) : code > 15) return false;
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

    // Reading the same file again gives the same map.
    const auto first = std::make_unique<WorldMap>();
    std::memcpy(first->cells, map->cells, sizeof map->cells);
    first->length = map->length;
    first->width = map->width;
    first->startColumn = map->startColumn;
    first->startLine = map->startLine;
    map->readMapFile(path);
    if (!sameMap(*map, *first)) std::abort();
    return 0;
}
