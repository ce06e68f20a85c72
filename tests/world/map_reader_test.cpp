// The map file reader on small map files made here: what each cell, the drawn area and the start
// become, and what a broken or oversized file leaves behind.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_files.h"
#include "world/world_map.h"

namespace {

// Cells in the tables below, one character a cell: the file character of the cell's code ('o'
// for grass), '.' for Empty (38), '_' for 0 (a cell no read has touched), '?' for anything else.
// The corner is the top-left of the map, columns wide and lines high.
std::vector<std::string> corner(const WorldMap& map, int columns, int lines) {
    const std::string byCode = "_howtgmd1rayub2c";  // codes 0 to 15
    std::vector<std::string> rows;
    for (int line = 0; line < lines; ++line) {
        std::string row;
        for (int column = 0; column < columns; ++column) {
            const int code = map.cell(column, line);
            row += code == Empty ? '.' : code < 16 ? byCode[std::size_t(code)] : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Reads text as a map file into map and returns what readMapFile said.
bool readText(WorldMap& map, const std::string& text) {
    TempFile file(bytesOf(text), ".txt");
    return map.readMapFile(file.path());
}

// A whole map's state, to tell that a read changed nothing.
std::vector<std::uint8_t> snapshot(const WorldMap& map) {
    std::vector<std::uint8_t> bytes(sizeof map.cells + 12);
    std::memcpy(bytes.data(), map.cells, sizeof map.cells);
    const std::int32_t fields[] = {map.length, map.width, map.startColumn, map.startLine};
    std::memcpy(bytes.data() + sizeof map.cells, fields, 12);
    return bytes;
}

const std::string Header34 = "LENGTH 4\nWIDTH 3\nLEV 1\n";

struct ReadCase {
    const char* name;
    std::string file;
    std::vector<std::string> cells;  // the map's corner after the read, from a new map
    int length, width;
    int startColumn = 0, startLine = 0;
};

const ReadCase ReadCases[] = {
    {"every tile character stores its code",
     "LENGTH 16\nWIDTH 1\nLEV 1\nhowtgmd1rayub2cs\nE",
     {"howtgmd1rayub2co_"},
     16,
     1,
     15,
     0},
    {"short lines and missing lines stay empty",
     Header34 + "ho\nwwww\nE",
     {"ho.._", "wwww_", "...._", "_____"},
     4,
     3},
    {"characters that are no tile take a column and leave the cell",
     Header34 + "h.Xo\nz e#\nA\tBw\nE",
     {"h..o", "....", "...w"},
     4,
     3},
    {"E in the middle of a line ends the grid", Header34 + "hoEw\nwwww\nE", {"ho..", "....", "...."}, 4, 3},
    {"E right after the header leaves the whole area empty",
     "LENGTH 3\nWIDTH 2\nLEV 1\nE",
     {"..._", "..._", "____"},
     3,
     2},
    {"a lower-case e takes a column and does not end the grid",
     Header34 + "heo\nE",
     {"h.o.", "....", "...."},
     4,
     3},
    {"blank lines between the header lines and before the grid change nothing",
     "LENGTH 3\n\n\nWIDTH 1\n \t\n\nLEV 7\n\n\n\nhwo\nE",
     {"hwo"},
     3,
     1},
    {"leading spaces are skipped on the first line and take columns on the second",
     Header34 + "  ho\n  ho\nE",
     {"ho..", "..ho", "...."},
     4,
     3},
    {"a line of spaces before the grid is skipped",
     Header34 + "   \n\n ho\nwo\nE",
     {"ho..", "wo..", "...."},
     4,
     3},
    {"the two dungeons stay distinct codes", Header34 + "12\n21\nE", {"12..", "21..", "...."}, 4, 3},
    {"the later of two starts wins and both are grass",
     Header34 + "sos\nosE",
     {"ooo.", "oo..", "...."},
     4,
     3,
     1,
     1},
    {"a carriage return before a line feed belongs to the line end",
     "LENGTH 3\r\nWIDTH 2\r\nLEV 1\r\n\r\nhwo\r\nowh\r\nE\r\n",
     {"hwo", "owh"},
     3,
     2},
    {"a carriage return alone takes a column", Header34 + "h\ro\nE", {"h.o.", "....", "...."}, 4, 3},
    {"cells beyond the drawn area are still stored",
     "LENGTH 2\nWIDTH 1\nLEV 1\nhowm\nwm\nE",
     {"howm", "wm__"},
     2,
     1},
    {"a file without E ends at its end and counts as read",
     Header34 + "ho\nw",
     {"ho..", "w...", "...."},
     4,
     3},
    {"a sign and no space before the number are accepted", "LENGTH+2\nWIDTH\t1\nLEV -3\nhw\nE", {"hw"}, 2, 1},
    {"a size above the capacity is clamped", "LENGTH 151\nWIDTH 81\nLEV 1\nE", {"..", ".."}, 150, 80},
    {"a size far above the capacity is clamped",
     "LENGTH 99999999999999999999\nWIDTH 4294967297\nLEV 1\nE",
     {".."},
     150,
     80},
    {"negative sizes are kept: nothing is reset or drawn, the grid is still stored",
     "LENGTH -4\nWIDTH -1\nLEV 1\nho\nE",
     {"ho_", "___"},
     -4,
     -1},
    {"a negative width with a positive length resets nothing",
     "LENGTH 3\nWIDTH -2\nLEV 1\nho\nE",
     {"ho_", "___"},
     3,
     -2},
    {"a size far below zero saturates",
     "LENGTH -99999999999999999999\nWIDTH 2\nLEV 1\nE",
     {"__"},
     -1000000000,
     2},
};

class ReadOneFile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadOneFile, CellsAreaAndStart) {
    const ReadCase& c = GetParam();
    auto map = std::make_unique<WorldMap>();
    ASSERT_TRUE(readText(*map, c.file));
    const int columns = static_cast<int>(c.cells[0].size());
    EXPECT_EQ(corner(*map, columns, static_cast<int>(c.cells.size())), c.cells);
    EXPECT_EQ(map->length, c.length);
    EXPECT_EQ(map->width, c.width);
    EXPECT_EQ(map->startColumn, c.startColumn);
    EXPECT_EQ(map->startLine, c.startLine);
    // The expected corner covers every cell the file sets; whatever lies beyond it is only the
    // reset area or untouched.
    for (int column = 0; column < WorldMap::Columns; ++column)
        for (int line = 0; line < WorldMap::Lines; ++line) {
            if (column < columns && line < static_cast<int>(c.cells.size())) continue;
            const bool inArea = column < c.length && line < c.width;
            ASSERT_EQ(map->cell(column, line), inArea ? Empty : 0) << column << ", " << line;
        }
}

INSTANTIATE_TEST_SUITE_P(MapReader, ReadOneFile, ::testing::ValuesIn(ReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A header the reader cannot take keeps the last good map, as a missing file does; only the
// missing file says so through the result.
TEST(MapReader, UnreadableHeadersAndMissingFilesLeaveTheMapAsItWas) {
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"misspelt keyword", "LENGHT 4\nWIDTH 3\nLEV 1\nwww\nE"},
        {"keyword in lower case", "length 4\nWIDTH 3\nLEV 1\nwww\nE"},
        {"space before the first keyword", " LENGTH 4\nWIDTH 3\nLEV 1\nwww\nE"},
        {"no number", "LENGTH x\nWIDTH 3\nLEV 1\nwww\nE"},
        {"a sign alone", "LENGTH -\nWIDTH 3\nLEV 1\nwww\nE"},
        {"WIDTH missing", "LENGTH 4\nLEV 1\nwww\nE"},
        {"LEV without a number", "LENGTH 4\nWIDTH 3\nLEV\nwww\nE"},
        {"header cut off", "LENGTH 4\nWIDTH 3\nLE"},
        {"keywords in the wrong order", "WIDTH 3\nLENGTH 4\nLEV 1\nwww\nE"},
    };
    auto map = std::make_unique<WorldMap>();
    ASSERT_TRUE(readText(*map, "LENGTH 3\nWIDTH 2\nLEV 1\nhos\nmwE"));
    const std::vector<std::uint8_t> good = snapshot(*map);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(readText(*map, c.file));
        EXPECT_EQ(snapshot(*map), good);
    }
    EXPECT_FALSE(map->readMapFile("/nonexistent/overworld.txt"));
    EXPECT_EQ(snapshot(*map), good);

    // Before any good read the map is the empty one: nothing drawn, nothing set.
    auto fresh = std::make_unique<WorldMap>();
    EXPECT_TRUE(readText(*fresh, "LENGTH 4\n"));
    EXPECT_EQ(fresh->length, 0);
    EXPECT_EQ(fresh->width, 0);
    EXPECT_EQ(corner(*fresh, 3, 2), (std::vector<std::string>{"___", "___"}));
}

// The map file is read again every world frame; an edited file replaces the drawn area.
TEST(MapReader, ReadingAnEditedFileEmptiesTheNewAreaAndKeepsWhatLiesOutside) {
    auto map = std::make_unique<WorldMap>();
    TempFile file(bytesOf("LENGTH 4\nWIDTH 3\nLEV 1\nwwwwwm\nwwww\nwwww\nE"), ".txt");
    ASSERT_TRUE(map->readMapFile(file.path()));
    ASSERT_TRUE(map->readMapFile(file.path()));  // an unchanged file gives the same map
    EXPECT_EQ(corner(*map, 6, 3), (std::vector<std::string>{"wwwwwm", "wwww__", "wwww__"}));

    file.rewrite(bytesOf("LENGTH 3\nWIDTH 2\nLEV 1\nh\nE"));
    ASSERT_TRUE(map->readMapFile(file.path()));
    EXPECT_EQ(corner(*map, 6, 3), (std::vector<std::string>{"h..wwm", "...w__", "wwww__"}));
    EXPECT_EQ(map->length, 3);
    EXPECT_EQ(map->width, 2);
}

// Nothing is ever written outside the 150 x 80 grid: characters past it are dropped, and a
// line past the last one would alias the next column's first cells if it were stored.
TEST(MapReader, GridCharactersBeyondTheCapacityAreIgnored) {
    const std::string wide = std::string(149, 'o') + "hmmmmmsw\n";  // columns 149.. hold h, then m
    std::string file = "LENGTH 150\nWIDTH 80\nLEV 1\n" + wide;
    for (int line = 1; line < 80; ++line) file += "o\n";
    file += "wwwwwwwwwws\nmmmm\nE";  // lines 80 and 81
    auto map = std::make_unique<WorldMap>();
    ASSERT_TRUE(readText(*map, file));
    EXPECT_EQ(map->cell(148, 0), Grass);
    EXPECT_EQ(map->cell(149, 0), Hill);
    for (int column = 0; column < WorldMap::Columns; ++column) {
        ASSERT_EQ(map->cell(column, 0), column == 149 ? Hill : Grass) << column;
        ASSERT_EQ(map->cell(column, 79), column == 0 ? Grass : Empty) << column;
    }
    EXPECT_EQ(map->startColumn, 0);  // the "s" beyond column 149 and on line 80 are ignored
    EXPECT_EQ(map->startLine, 0);
    EXPECT_EQ(map->length, 150);
    EXPECT_EQ(map->width, 80);
}

// The file is read WorldMap::ReadBufferSize bytes at a time. Padding the header with spaces moves
// the grid so that each byte of one of its lines in turn, with the line end after it, is the last
// byte of the first read: a tile, a carriage return alone (no tile, takes a column), the carriage
// return of a line end (its line feed then opens the next read), the line feed. Padding after the
// first keyword cuts the rest of the header, and the header alone, in every place. The map must be
// the one the same grid gives in a small file with plain line feeds.
TEST(MapReader, WherePiecesOfTheFileEndChangesNothing) {
    constexpr std::size_t Piece = WorldMap::ReadBufferSize;
    constexpr std::size_t LineBytes = 102;  // a grid line with its carriage return and line feed
    constexpr std::size_t CutLine = 33;     // the line that meets the edge; it holds a lone '\r'
    static_assert(Piece > (CutLine + 1) * LineBytes + 64, "the grid lines before the edge fit in one read");
    std::vector<std::string> rows;
    for (int line = 0; line < 70; ++line) {
        std::string row(100, 'o');
        row[std::size_t(line)] = 'h';
        row[std::size_t(line * 7 % 100)] = 'w';
        if (line % 3 == 0) row[std::size_t(line * 13 % 100)] = '\r';  // no tile, takes a column
        rows.push_back(row);
    }
    const auto gridWith = [&](const std::string& lineEnd) {
        std::string grid;
        for (const std::string& row : rows) grid += row + lineEnd;
        return grid + "E";
    };
    auto expected = std::make_unique<WorldMap>();
    ASSERT_TRUE(readText(*expected, "LENGTH 100\nWIDTH 70\nLEV 1\n" + gridWith("\n")));
    EXPECT_EQ(expected->cell(5, 5), Hill);
    EXPECT_EQ(expected->cell(39, 3), Empty);
    EXPECT_EQ(expected->cell(29, 33), Empty);  // the lone carriage return of the cut line
    EXPECT_EQ(expected->cell(33, 33), Hill);

    std::vector<std::string> files;
    const std::string header = "LENGTH 100\r\nWIDTH 70\r\nLEV 1";
    const std::string crlfGrid = gridWith("\r\n");
    bool cutLineEnd = false;  // a file whose first read ends on the '\r' of a line end
    bool cutLoneReturn = false;
    for (std::size_t last = CutLine * LineBytes; last <= (CutLine + 1) * LineBytes; ++last) {
        // The grid's byte `last` is the first read's last byte.
        const std::size_t pad = Piece - 1 - last - header.size() - 2;
        std::string file = header + std::string(pad, ' ') + "\r\n" + crlfGrid;
        ASSERT_EQ(file[Piece - 1], crlfGrid[last]);
        cutLineEnd |= file[Piece - 1] == '\r' && file[Piece] == '\n';
        cutLoneReturn |= file[Piece - 1] == '\r' && file[Piece] != '\n';
        files.push_back(std::move(file));
    }
    ASSERT_TRUE(cutLineEnd && cutLoneReturn);
    // "100\nWIDTH 70\nLEV 1\n" and the grid's first bytes across the edge, then the header alone
    // running past it.
    for (std::size_t pad = Piece - 30; pad < Piece + 10; ++pad)
        files.push_back("LENGTH" + std::string(pad, ' ') + "100\nWIDTH 70\nLEV 1\n" + gridWith("\n"));
    for (const std::string& file : files) {
        ASSERT_GT(file.size(), Piece);
        auto map = std::make_unique<WorldMap>();
        ASSERT_TRUE(readText(*map, file));
        ASSERT_EQ(snapshot(*map), snapshot(*expected)) << "file of " << file.size() << " bytes";
    }
}

TEST(MapReader, CellOutsideTheGridIsZero) {
    auto map = std::make_unique<WorldMap>();
    ASSERT_TRUE(readText(*map, "LENGTH 150\nWIDTH 80\nLEV 1\nE"));
    const int places[][2] = {{-1, 0}, {0, -1}, {150, 0}, {0, 80}, {149, 79}};
    for (const auto& place : places)
        EXPECT_EQ(map->cell(place[0], place[1]), place[0] == 149 ? Empty : 0) << place[0] << ", " << place[1];
}

}  // namespace
