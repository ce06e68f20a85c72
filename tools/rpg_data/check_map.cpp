/*
 * Checks the world map file the way the game reads it, writes one line per problem and returns how
 * many there were. checkMap reads the bytes and runs the game's MapHeaderReader, stopping there if
 * the header fails. Otherwise it weighs LENGTH and WIDTH against the grid, then walks the grid
 * byte by byte with a Cursor to find short or long lines, unknown characters and start markers.
 * Finally it loads the file into a WorldMap and flood-fills from the fixed start to find walkable
 * cells that cannot be reached. One Report shared by every step caps each kind of problem at
 * MaxLinesOfAKind lines.
 */
#include "check_map.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data_file.h"
#include "data_files.h"
#include "world/map_header.h"
#include "world/world_map.h"

namespace {

constexpr int StartColumn = WorldMap::PlayerStartColumn;
constexpr int StartLine = WorldMap::PlayerStartLine;
constexpr int WalkColumns = WorldMap::WalkColumns;
constexpr int WalkLines = WorldMap::WalkLines;
constexpr int MaxLinesOfAKind = 20;  // a badly broken file gets a summary instead of thousands

// Problem lines, at most MaxLinesOfAKind of each kind, then one line saying how many more.
class Report {
  public:
    Report(std::ostream& out, const std::string& path) : out_(out), path_(path) {}

    // Counts the problem in the total even when its line is dropped. Past the cap the caller's
    // text goes to discard_, so callers can always chain << without checking. Each kind keeps its
    // own counter in the caller, passed by reference.
    std::ostream& problem(int& kindCount) {
        ++total_;
        ++kindCount;
        if (kindCount > MaxLinesOfAKind) return discard_;
        return out_ << path_ << ": ";
    }
    // Must come after the last problem of its kind. With 25 unknown characters, 20 lines are
    // printed and this adds "5 more characters that are no tile".
    void summarise(int kindCount, const char* what) {
        if (kindCount > MaxLinesOfAKind)
            out_ << path_ << ": " << (kindCount - MaxLinesOfAKind) << " more " << what << "\n";
    }
    int total() const { return total_; }

  private:
    std::ostream& out_;
    std::string path_;
    // A stream with no buffer: writes to it only set its error state and go nowhere.
    std::ostream discard_{nullptr};
    int total_ = 0;
};

// The file's bytes with a read position and the file line it stands on.
struct Cursor {
    // Refers to the caller's vector, which must outlive the cursor.
    const std::vector<unsigned char>& bytes;
    std::size_t at;
    long long fileLine;

    // The end is marked by -1, a value no byte from 0 to 255 can take.
    int peek() const { return at < bytes.size() ? bytes[at] : -1; }
    int get() {
        const int byte = peek();
        // fileLine moves on as a newline is consumed, so a caller that wants the line a newline
        // ends must read fileLine before calling get.
        if (byte == '\n') ++fileLine;
        if (byte != -1) ++at;
        return byte;
    }
};

// Why the game cannot take a header, by the field whose keyword or number is missing.
constexpr const char* BrokenHeader[] = {
    "the file must begin with LENGTH and a number",
    "LENGTH must be followed by WIDTH and a number",
    "WIDTH must be followed by LEV and a number",
};

// Whitespace and control bytes would be invisible inside quotes, so they are named or given as
// numbers. Printable ASCII from 33 to 126 is quoted, as in 'x'.
std::string quoted(int byte) {
    if (byte == '\t') return "a tab";
    if (byte == ' ') return "a space";
    if (byte == '\r') return "a carriage return";
    if (byte >= 33 && byte < 127) return std::string("'") + static_cast<char>(byte) + "'";
    return "byte " + std::to_string(byte);
}

// The characters the game takes for a tile, as "1 2 a b ...".
const std::string& tileCharacters() {
    // Built once, on the first call, and kept for every later message that lists the tile
    // characters.
    static const std::string list = [] {
        std::string characters;
        for (int byte = 33; byte < 127; ++byte) {
            // Only printable bytes are listed; a code of 0 means tileCodeOf takes the byte for no
            // tile.
            if (tileCodeOf(byte) == 0) continue;
            if (!characters.empty()) characters += ' ';
            characters += static_cast<char>(byte);
        }
        return characters;
    }();
    return list;
}

// Walkable cells within the walk limits reached from (column, line) by steps of one cell, marked
// in seen; returns how many.
int flood(const WorldMap& map, int column, int line, std::vector<std::uint8_t>& seen) {
    // Uses an explicit stack rather than recursion, so the depth of a large region does not grow
    // the call stack.
    std::vector<std::pair<int, int>> open{{column, line}};
    // seen is laid out column by column, so cell (c, l) sits at c * WalkLines + l. The start cell
    // is marked and counted without a walkable test.
    seen[static_cast<std::size_t>(column * WalkLines + line)] = 1;
    int count = 0;
    while (!open.empty()) {
        const auto [c, l] = open.back();
        open.pop_back();
        ++count;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nc = c + step[0];
            const int nl = l + step[1];
            // walkable must be false outside the walk limits, or the index below leaves seen.
            // Marking a cell when it is pushed keeps it on the stack only once, so count is the
            // size of the region.
            if (!map.walkable(nc, nl)) continue;
            std::uint8_t& mark = seen[static_cast<std::size_t>(nc * WalkLines + nl)];
            if (mark) continue;
            mark = 1;
            open.emplace_back(nc, nl);
        }
    }
    return count;
}

}  // namespace

int checkMap(const std::string& dir, std::ostream& out) {
    const std::string path = dataPath(dir, datafiles::Map);
    std::vector<unsigned char> bytes;
    // readDataFile writes its own message on failure, and that failure counts as one problem.
    if (!readDataFile(path, bytes, out, datafiles::Map)) return 1;

    Report report(out, path);
    int headerProblems = 0;
    int sizeProblems = 0;
    int unknownCharacters = 0;
    int lineProblems = 0;
    int startProblems = 0;
    int unreachableRegions = 0;

    // Header, read by the game's own header reader. A header the game cannot read makes it keep
    // the map it had (none at the start), so nothing else is worth checking.
    MapHeaderReader header;
    // On failure, the message quotes the byte at this offset as what was found.
    const std::size_t gridStart = header.takeWholeFile(bytes.data(), bytes.size());
    if (header.state() != MapHeaderReader::State::Read) {
        // BrokenHeader is indexed by this value, so its entries follow the order of the fields.
        // numberMissing tells a missing number apart from a missing keyword.
        const int field = static_cast<int>(header.failedField());
        const std::string keyword = MapHeaderReader::keywordOf(header.failedField());
        const std::string expected =
            header.numberMissing() ? keyword + "'s number" : "the keyword " + keyword;
        const std::string found = gridStart < bytes.size() ? quoted(bytes[gridStart]) : "the end of the file";
        report.problem(headerProblems)
            << "line " << header.place().line << ", column " << header.place().column << ": header: " << found
            << " where " << expected << " goes: " << BrokenHeader[field]
            << "; the game shows no map from this file\n";
        return report.total();
    }
    const long long length = header.length();
    const long long width = header.width();
    // An out-of-range value is reported along with what is drawn instead: a negative LENGTH draws
    // 0 columns, and one that is too large draws WorldMap::Columns.
    if (length < 0 || length > WorldMap::Columns)
        report.problem(sizeProblems) << "LENGTH " << length << " lies outside 0 to " << WorldMap::Columns
                                     << "; the game draws " << (length < 0 ? 0 : WorldMap::Columns)
                                     << " columns\n";
    if (width < 0 || width > WorldMap::Lines)
        report.problem(sizeProblems) << "WIDTH " << width << " lies outside 0 to " << WorldMap::Lines
                                     << "; the game draws " << (width < 0 ? 0 : WorldMap::Lines)
                                     << " lines\n";
    // The later checks compare against these clamped sizes. For example, LENGTH -5 gives 0 drawn
    // columns, so every walkable column is reported as never drawn.
    const int drawnColumns = static_cast<int>(std::clamp<long long>(length, 0, WorldMap::Columns));
    const int drawnLines = static_cast<int>(std::clamp<long long>(width, 0, WorldMap::Lines));
    if (drawnColumns < WalkColumns)
        report.problem(sizeProblems) << "LENGTH " << length << ": columns " << drawnColumns << " to "
                                     << (WalkColumns - 1) << " can be walked on but are never drawn\n";
    if (drawnLines < WalkLines)
        report.problem(sizeProblems) << "WIDTH " << width << ": lines " << drawnLines << " to "
                                     << (WalkLines - 1) << " can be walked on but are never drawn\n";

    // Grid, character by character, as the game reads it.
    Cursor cursor{bytes, gridStart, header.place().line};
    int column = 0;
    int line = 0;
    // fileColumn carries on from where the header reader stopped, while column counts map cells
    // from 0.
    long long fileColumn = header.place().column;
    bool ended = false;
    bool pastWalkLimit = false;  // this line has reached column 100
    bool pastCapacity = false;   // this line has reached column 150
    bool pastLastLine = false;
    std::vector<std::pair<int, int>> starts;
    // A line counts as short only if it lies within the drawn lines and ends before the drawn
    // width. With LENGTH 40, a 30-cell map line reports columns 30 to 39 as drawn black.
    const auto endLine = [&](long long fileLine) {
        if (line < drawnLines && column < drawnColumns)
            report.problem(lineProblems)
                << "line " << fileLine << ": map line " << line << " has " << column
                << " cells and LENGTH is " << drawnColumns << ": columns " << column << " to "
                << (drawnColumns - 1) << " are drawn black; give it " << drawnColumns << " cells\n";
    };
    while (!ended) {
        // Taken before get, so a newline is reported on the file line it ends.
        const long long fileLine = cursor.fileLine;
        const int byte = cursor.get();
        if (byte == -1) break;
        // A carriage return right before a newline is dropped, so CRLF lines count like LF lines;
        // a lone one is treated as a cell.
        if (byte == '\r' && cursor.peek() == '\n') continue;
        if (byte == '\n') {
            endLine(fileLine);
            ++line;
            column = 0;
            fileColumn = 1;
            pastWalkLimit = pastCapacity = false;
            continue;
        }
        // E ends the grid wherever it stands, even in the middle of a line, and that partial line
        // is still checked.
        if (byte == 'E') {
            ended = true;
            endLine(fileLine);
            break;
        }
        // Only the first problem of each span is reported. Running past the last line is reported
        // once for the rest of the file; running past the grid's columns or past the walk limit is
        // reported once per line, since those flags reset at each newline. The tile check below
        // still runs on these bytes.
        if (line >= WorldMap::Lines) {
            if (!pastLastLine)
                report.problem(lineProblems)
                    << "line " << fileLine << ": map line " << line << " and those after it lie"
                    << " beyond the grid's " << WorldMap::Lines << " lines and are ignored\n";
            pastLastLine = true;
        } else if (column >= WorldMap::Columns) {
            if (!pastCapacity)
                report.problem(lineProblems)
                    << "line " << fileLine << ": map line " << line << " runs past the grid's "
                    << WorldMap::Columns << " columns; the rest is ignored\n";
            pastCapacity = true;
        } else if (column >= WalkColumns && !pastWalkLimit) {
            report.problem(lineProblems)
                << "line " << fileLine << ": map line " << line << " has cells from column " << WalkColumns
                << " on, where no one can walk\n";
            pastWalkLimit = true;
        }
        if (tileCodeOf(byte) == 0)
            report.problem(unknownCharacters)
                << "line " << fileLine << ", column " << fileColumn << ": " << quoted(byte)
                << " is no tile character (map cell " << column << ", " << line << "): it is drawn black;"
                << " the tile characters are " << tileCharacters() << "\n";
        // Markers outside the grid are not recorded.
        if (byte == 's' && line < WorldMap::Lines && column < WorldMap::Columns)
            starts.emplace_back(column, line);
        ++column;
        ++fileColumn;
    }
    // Without an E, the last line is still checked before the missing E is reported.
    if (!ended) {
        endLine(cursor.fileLine);
        report.problem(lineProblems) << "line " << cursor.fileLine
                                     << ": the file ends and no E ends the grid: put E on a line of its own"
                                     << " after the last map line\n";
    }
    if (line + 1 < drawnLines)
        report.problem(lineProblems) << "the grid has no map lines " << (line + 1) << " to "
                                     << (drawnLines - 1) << " and WIDTH is " << drawnLines
                                     << ": they are drawn black; add them\n";
    // Only the capped kinds can need a summary: header, size and start problems add at most four
    // lines each, well under MaxLinesOfAKind.
    report.summarise(unknownCharacters, "characters that are no tile");
    report.summarise(lineProblems, "problems with the grid's lines");

    // The start marker is only recorded; the player always starts on (11, 8).
    if (starts.size() > 1)
        report.problem(startProblems) << starts.size() << " start markers; the last one counts\n";
    // Only the last marker's place is compared with the fixed start.
    if (!starts.empty() && (starts.back().first != StartColumn || starts.back().second != StartLine))
        report.problem(startProblems)
            << "the start marker stands at (" << starts.back().first << ", " << starts.back().second
            << ") but the player always starts at (" << StartColumn << ", " << StartLine << ")\n";

    // Walking, on the cells exactly as the game reads them.
    const auto map = std::make_unique<WorldMap>();
    // The map is read again through the game's own reader, so walkability matches the game rather
    // than this scan.
    map->readMapFile(path);
    // A start cell that is not walkable is called water if it holds Water, and a mountain
    // otherwise.
    if (!map->walkable(StartColumn, StartLine))
        report.problem(startProblems)
            << "the start cell (" << StartColumn << ", " << StartLine << ") is "
            << (map->cell(StartColumn, StartLine) == Water ? "water" : "a mountain") << "\n";
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(WalkColumns * WalkLines), 0);
    // This first flood marks every cell reachable from the start; its count is not needed.
    flood(*map, StartColumn, StartLine, seen);
    for (int c = 0; c < WalkColumns; ++c)
        for (int l = 0; l < WalkLines; ++l) {
            // Each unseen walkable cell left after that opens a new region. Its flood marks the
            // whole region, so each region is reported once, with its size, at its first cell in
            // column-by-column order.
            if (seen[static_cast<std::size_t>(c * WalkLines + l)] || !map->walkable(c, l)) continue;
            const int cells = flood(*map, c, l, seen);
            report.problem(unreachableRegions)
                << cells << " walkable cell" << (cells == 1 ? "" : "s") << " around (" << c << ", " << l
                << ") cannot be reached from the start\n";
        }
    report.summarise(unreachableRegions, "unreachable regions");
    // Every kind is added together, including lines dropped by the cap.
    return report.total();
}
