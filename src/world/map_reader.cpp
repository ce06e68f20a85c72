// The map file reader: the header, the reset of the drawn area and the grid. Kept apart from
// the drawing so that the data checker and the fuzz target can use it without any GL drawing.
//
// The file is read byte by byte through a small buffer, in binary mode on every platform, so a
// carriage return before a line feed is handled here the same way everywhere.
#include <algorithm>
#include <cstdio>

#include "world/world_map.h"

namespace {

// Bytes of one open file, one at a time, with one byte of look-ahead. Never reads past the end:
// get() and peek() return EndOfFile there, and keep doing so.
class ByteSource {
public:
    static constexpr int EndOfFile = -1;

    explicit ByteSource(std::FILE* file) : file_(file) {}

    int peek() {
        if (next_ == end_ && !refill()) return EndOfFile;
        return buffer_[next_];
    }
    int get() {
        const int byte = peek();
        if (byte != EndOfFile) ++next_;
        return byte;
    }

private:
    bool refill() {
        if (atEnd_) return false;
        end_ = std::fread(buffer_, 1, sizeof buffer_, file_);
        next_ = 0;
        if (end_ == 0) atEnd_ = true;
        return end_ != 0;
    }

    std::FILE* file_;
    unsigned char buffer_[4096];
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

// The white space of the C locale, which is what the header's format skips.
bool isSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

bool isDigit(int byte) { return byte >= '0' && byte <= '9'; }

void skipSpace(ByteSource& source) {
    while (isSpace(source.peek())) source.get();
}

// The keyword, character for character, case-sensitive. Stops at the first byte that differs.
bool readKeyword(ByteSource& source, const char* keyword) {
    for (const char* expected = keyword; *expected != '\0'; ++expected) {
        if (source.peek() != static_cast<unsigned char>(*expected)) return false;
        source.get();
    }
    return true;
}

// White space (any amount, none included), an optional sign and at least one digit. Values far
// beyond anything the map can use saturate instead of overflowing; the caller clamps them.
bool readNumber(ByteSource& source, long long& value) {
    skipSpace(source);
    bool negative = false;
    if (source.peek() == '+' || source.peek() == '-') negative = source.get() == '-';
    if (!isDigit(source.peek())) return false;
    constexpr long long Ceiling = 1000000000LL;
    long long magnitude = 0;
    while (isDigit(source.peek())) {
        const int digit = source.get() - '0';
        magnitude = std::min(Ceiling, magnitude * 10 + digit);
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// One header line: the keyword, its number, then all white space after it (blank lines too).
bool readHeaderLine(ByteSource& source, const char* keyword, long long& value) {
    if (!readKeyword(source, keyword) || !readNumber(source, value)) return false;
    skipSpace(source);
    return true;
}


// Closes the file whatever way the read ends.
struct FileCloser {
    std::FILE* file;
    ~FileCloser() { std::fclose(file); }
};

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
    ByteSource source(file);

    // The whole header is read before anything changes: a file whose header the reader cannot
    // take keeps the last good map on screen (as a missing file does) rather than wiping it, so
    // a file caught half-saved by an editor does not flash the world away or leave stale
    // blocking cells under a blank screen.
    long long lengthValue = 0;
    long long widthValue = 0;
    long long level = 0;
    if (!readHeaderLine(source, "LENGTH", lengthValue) || !readHeaderLine(source, "WIDTH", widthValue) ||
        !readHeaderLine(source, "LEV", level))
        return true;

    // The drawn area can never exceed the grid: larger sizes shrink to it. Negative sizes are
    // kept as written (the number saturates well inside 32 bits); they reset and draw nothing.
    length = static_cast<std::int32_t>(std::min<long long>(lengthValue, Columns));
    width = static_cast<std::int32_t>(std::min<long long>(widthValue, Lines));
    for (int column = 0; column < length; ++column)
        for (int line = 0; line < width; ++line) cells[column][line] = Empty;

    // Characters past the grid's last column are ignored (the column count stops at the
    // capacity); the first line past the grid's last line ends the read, as nothing after it
    // could change the map.
    int column = 0;
    int line = 0;
    while (line < Lines) {
        const int byte = source.get();
        if (byte == ByteSource::EndOfFile) break;
        if (byte == '\r' && source.peek() == '\n') continue;  // part of the line end that follows
        if (byte == '\n') {
            ++line;
            column = 0;
            continue;
        }
        if (column < Columns) {
            if (const std::uint16_t code = tileCodeOf(byte)) {
                cells[column][line] = code;
                if (byte == 's') {
                    startColumn = static_cast<std::int16_t>(column);
                    startLine = static_cast<std::int16_t>(line);
                }
            }
            ++column;
        }
        if (byte == 'E') break;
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
