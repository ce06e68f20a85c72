// The map file reader: the header, the reset of the drawn area and the grid. Kept apart from
// the drawing so that the data checker and the fuzz target can use it without any GL drawing.
//
// The file is read one buffer at a time, in binary mode on every platform, so a carriage return
// before a line feed is handled here the same way everywhere; the header and the grid are read
// from the buffer.
#include <algorithm>
#include <array>
#include <cstdint>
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

// What each byte of the grid does: the tile code it stores (one of Tiles), or one of the kinds
// below. Every kind but NoTile has the top bit, which no tile code has, so that one test tells a
// run of bytes holds nothing but tiles and characters that are none.
enum GridByte : std::uint8_t {
    NoTile = 0,          // takes a column, stores nothing
    StartMarker = 0x80,  // "s": grass, and the start position
    LineFeed,
    CarriageReturn,
    GridEnd,  // "E": takes a column, then ends the grid
};
constexpr std::uint8_t KindBit = StartMarker;
static_assert((LineFeed & KindBit) != 0 && (CarriageReturn & KindBit) != 0 && (GridEnd & KindBit) != 0,
              "every kind but NoTile has the kind bit");

constexpr bool tilesClearOfKinds() {
    for (const Tile& tile : Tiles)
        if (tile.code >= KindBit || tile.character == 's') return false;
    return true;
}
// A tile code with the kind bit would be read as one of the kinds. ("E" and the line ends are no
// tile characters anyway: those are lower-case letters and digits.)
static_assert(tilesClearOfKinds(),
              "every tile code lies below the reader's kinds (StartMarker), and no tile takes the start "
              "marker's \"s\"");

constexpr std::array<std::uint8_t, 256> gridBytes() {
    std::array<std::uint8_t, 256> kinds{};
    for (const Tile& tile : Tiles)
        kinds[static_cast<unsigned char>(tile.character)] = static_cast<std::uint8_t>(tile.code);
    kinds['s'] = StartMarker;
    kinds['\n'] = LineFeed;
    kinds['\r'] = CarriageReturn;
    kinds['E'] = GridEnd;
    return kinds;
}
constexpr std::array<std::uint8_t, 256> GridBytes = gridBytes();

// Stores the grid characters of bytes in the map. False once nothing after them could change it:
// the grid's "E", or the first line past the grid's last.
bool readGrid(WorldMap& map, GridCursor& cursor, const unsigned char* bytes, std::size_t count) {
    int column = cursor.column;
    int line = cursor.line;
    bool more = true;
    for (std::size_t i = 0; i < count && more; ++i) {
        if (line >= WorldMap::Lines) {
            more = false;
            break;
        }
        // The common case first: a run of tiles and characters that are none, within the grid's
        // columns, stored without the checks the rarer bytes need.
        if (!cursor.carriageReturn) {
            const std::size_t runEnd = i + std::min<std::size_t>(count - i, WorldMap::Columns - column);
            // Eight bytes at a time while all eight are such characters (none has the kind bit),
            // so that their lookups overlap; the columns are stepped through as a pointer, which
            // stays within the grid or one past its last column.
            constexpr int Step = 8;
            std::uint16_t(*columnCells)[WorldMap::Lines] = map.cells + column;
            for (; i + Step <= runEnd; i += Step) {
                std::uint8_t kinds[Step];
                std::uint8_t any = 0;
                for (int k = 0; k < Step; ++k) {
                    kinds[k] = GridBytes[bytes[i + k]];
                    any |= kinds[k];
                }
                if (any & KindBit) break;
                for (int k = 0; k < Step; ++k) {
                    if (kinds[k] != NoTile) columnCells[k][line] = kinds[k];
                }
                columnCells += Step;
                column += Step;
            }
            for (; i < runEnd; ++i) {
                const std::uint8_t kind = GridBytes[bytes[i]];
                if (kind >= StartMarker) break;
                if (kind != NoTile) map.cells[column][line] = kind;
                ++column;
            }
            if (i == count) break;
        }
        const std::uint8_t kind = GridBytes[bytes[i]];
        if (cursor.carriageReturn) {
            cursor.carriageReturn = false;
            if (kind != LineFeed && column < WorldMap::Columns) ++column;
        }
        // Characters past the grid's last column are ignored: the column count stops there.
        if (kind < StartMarker) {  // the common case: a tile, or a character that is none
            if (column < WorldMap::Columns) {
                if (kind != NoTile) map.cells[column][line] = kind;
                ++column;
            }
            continue;
        }
        switch (kind) {
        case StartMarker:
            if (column < WorldMap::Columns) {
                map.cells[column][line] = Grass;
                map.startColumn = static_cast<std::int16_t>(column);
                map.startLine = static_cast<std::int16_t>(line);
                ++column;
            }
            break;
        case LineFeed:
            ++line;
            column = 0;
            break;
        case CarriageReturn: cursor.carriageReturn = true; break;
        default:  // GridEnd
            if (column < WorldMap::Columns) ++column;
            more = false;
            break;
        }
    }
    cursor.column = column;
    cursor.line = line;
    return more && line < WorldMap::Lines;
}

}  // namespace

std::uint16_t tileCodeOf(int byte) {
    if (byte < 0 || byte > 255) return 0;
    const std::uint8_t kind = GridBytes[static_cast<std::size_t>(byte)];
    if (kind == StartMarker) return Grass;
    return kind < StartMarker ? kind : 0;
}

bool WorldMap::readMapFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const FileCloser closer{file};
    // The file comes straight into the buffer, a whole map file at a time: the game reads it
    // every frame.
    std::setvbuf(file, nullptr, _IONBF, 0);
    unsigned char buffer[ReadBufferSize];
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
    for (int column = 0; column < length; ++column) std::fill_n(cells[column], std::max(width, 0), Empty);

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
    return !tileBlocks(cell(column, line));
}
