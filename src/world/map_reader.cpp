// The map file reader: the header, the reset of the drawn area and the grid. Kept apart from
// the drawing so that the data checker and the fuzz target can use it without any GL drawing.
//
// The file is read one buffer at a time, in binary mode on every platform, so a carriage return
// before a line feed is handled here the same way everywhere; the header and the grid are read
// from the buffer.
#include <algorithm>
#include <cstdio>

#include "world/map_header.h"
#include "world/world_map.h"

namespace {

// Closes the file whatever way the read ends.
struct FileCloser {
    std::FILE* file;
    ~FileCloser() { std::fclose(file); }
};

// Where the grid read stands from one buffer to the next.
struct GridCursor {
    int column = 0;
    int line = 0;
    // A carriage return waits for the next byte, which may lie in the next buffer: a line feed
    // makes it part of the line end, anything else a character that is no tile.
    bool carriageReturn = false;
};

// Stores the grid characters of bytes in the map. False once nothing after them could change it:
// the grid's "E", or the first line past the grid's last.
bool readGrid(WorldMap& map, GridCursor& cursor, const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (cursor.line >= WorldMap::Lines) return false;
        const unsigned char byte = bytes[i];
        if (cursor.carriageReturn) {
            cursor.carriageReturn = false;
            if (byte != '\n' && cursor.column < WorldMap::Columns) ++cursor.column;
        }
        if (byte == '\r') {
            cursor.carriageReturn = true;
            continue;
        }
        if (byte == '\n') {
            ++cursor.line;
            cursor.column = 0;
            continue;
        }
        // Characters past the grid's last column are ignored: the column count stops there.
        if (cursor.column < WorldMap::Columns) {
            if (const std::uint16_t code = tileCodeOf(byte)) {
                map.cells[cursor.column][cursor.line] = code;
                if (byte == 's') {
                    map.startColumn = static_cast<std::int16_t>(cursor.column);
                    map.startLine = static_cast<std::int16_t>(cursor.line);
                }
            }
            ++cursor.column;
        }
        if (byte == 'E') return false;
    }
    return cursor.line < WorldMap::Lines;
}

}  // namespace

std::uint16_t tileCodeOf(int byte) {
    switch (byte) {
    case 'h': return Hill;
    case 'o':
    case 's': return Grass;
    case 'w': return Water;
    case 't': return Forest;
    case 'g': return Town;
    case 'm': return Mountain;
    case 'd': return Desert;
    case '1': return Dungeon1;
    case 'r': return Dirt;
    case 'a': return Wall;
    case 'y': return Treasure;
    case 'u': return Stair;
    case 'b': return Bridge;
    case '2': return Dungeon2;
    case 'c': return Castle;
    default: return 0;
    }
}

bool WorldMap::readMapFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const FileCloser closer{file};
    unsigned char buffer[4096];
    std::size_t size = 0;  // bytes in the buffer
    std::size_t at = 0;    // the first of them the header did not take

    // The whole header is read before anything changes: a file whose header the reader cannot
    // take keeps the last good map on screen (as a missing file does) rather than wiping it, so
    // a file caught half-saved by an editor does not flash the world away or leave stale
    // blocking cells under a blank screen.
    MapHeaderReader header;
    while (header.state() == MapHeaderReader::State::Reading) {
        size = std::fread(buffer, 1, sizeof buffer, file);
        at = header.take(buffer, size);
        if (size == 0) header.endOfFile();
    }
    if (header.state() != MapHeaderReader::State::Read) return true;

    // The drawn area can never exceed the grid: larger sizes shrink to it. Negative sizes are
    // kept as written (the number saturates well inside 32 bits); they reset and draw nothing.
    length = static_cast<std::int32_t>(std::min<long long>(header.length(), Columns));
    width = static_cast<std::int32_t>(std::min<long long>(header.width(), Lines));
    for (int column = 0; column < length; ++column)
        for (int line = 0; line < width; ++line) cells[column][line] = Empty;

    // The grid goes on from where the header ended, to its "E", the first line past the grid's
    // last line, or the end of the file.
    GridCursor cursor;
    while (readGrid(*this, cursor, buffer + at, size - at)) {
        size = std::fread(buffer, 1, sizeof buffer, file);
        at = 0;
        if (size == 0) break;
    }
    return true;
}

TileCode WorldMap::cell(int column, int line) const {
    if (column < 0 || column >= Columns || line < 0 || line >= Lines) return static_cast<TileCode>(0);
    return static_cast<TileCode>(cells[column][line]);
}

bool WorldMap::walkable(int column, int line) const {
    if (column < 0 || column >= WalkColumns || line < 0 || line >= WalkLines) return false;
    const TileCode code = cell(column, line);
    return code != Water && code != Mountain;
}
