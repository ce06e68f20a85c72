// rpg-data's map check on the shipped map and on small broken copies of a plain grassland.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data_files.h"
#include "rpg_data/check_map.h"
#include "support/temp_files.h"

namespace {

// 80 lines of 100 grass cells with the start marker on (11, 8).
std::vector<std::string> grassland() {
    // The grid's 100 columns and 80 lines match the default header. The marker goes in
    // lines[8][11], which is map cell (11, 8) in the messages' (column, line) order.
    std::vector<std::string> lines(80, std::string(100, 'o'));
    lines[8][11] = 's';
    return lines;
}

std::string mapFile(const std::vector<std::string>& lines,
                    const std::string& header = "LENGTH 100\nWIDTH 80\nLEV 1\n",
                    const std::string& end = "E\n", const std::string& lineEnd = "\n") {
    std::string text = header;
    for (const std::string& line : lines) text += line + lineEnd;
    return text + end;
}

// Runs the check on a folder holding only this overworld.txt; returns its lines.
std::vector<std::string> check(const std::string& text, int* count = nullptr) {
    // Each call gets a fresh folder, removed when it returns, so the cases cannot affect one
    // another. count is filled only when a pointer is given.
    TempFolder folder;
    folder.put("overworld.txt", {text.begin(), text.end()});
    std::ostringstream out;
    const int problems = checkMap(folder.path(), out);
    if (count) *count = problems;
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CheckMap, TheShippedMapAndAPlainOneHaveNoProblems) {
    std::ostringstream out;
    EXPECT_EQ(checkMap(std::string(RPG_ROOT) + "/data", out), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(check(mapFile(grassland())), std::vector<std::string>{});
    // The same grid with CRLF line ends and an empty header line must also give no lines.
    EXPECT_EQ(check(mapFile(grassland(), "LENGTH 100\r\n\r\nWIDTH 80\r\nLEV 1\r\n", "E\r\n", "\r\n")),
              std::vector<std::string>{});
}

TEST(CheckMap, MissingFileIsOneProblem) {
    std::ostringstream out;
    // For a missing file the message names the path under the given folder plus the map's name
    // from datafiles.
    EXPECT_EQ(checkMap("/nonexistent", out), 1);
    EXPECT_EQ(out.str(), std::string("/nonexistent/") + datafiles::inFolder(datafiles::Map) +
                             ": missing or unreadable: the game opens it as data/overworld.txt\n");
}

// Each broken map gives exactly the lines listed, each found by a part of its text.
TEST(CheckMap, EachProblemIsOneLine) {
    struct Case {
        const char* name;
        std::string file;
        // Matching by part keeps the cases readable while still pinning the order and number of
        // lines.
        std::vector<std::string> expected;  // a part of each reported line, in order
    };
    std::vector<Case> cases;
    {
        // "LENGHT" agrees with LENGTH for four characters, so the fifth, 'H', is where the keyword
        // fails.
        cases.push_back({"header keyword misspelt",
                         "LENGHT 100\nWIDTH 80\nLEV 1\nE\n",
                         {"line 1, column 5: header: 'H' where the keyword LENGTH goes: the file must begin "
                          "with LENGTH and a number; the game shows no map from this file"}});
        cases.push_back({"header without LEV number",
                         "LENGTH 100\nWIDTH 80\nLEV\n\nooo\nE\n",
                         {"line 5, column 1: header: 'o' where LEV's number goes: WIDTH must be followed by "
                          "LEV and a number"}});
        cases.push_back({"header cut off",
                         "LENGTH 100\nWIDTH",
                         {"line 2, column 6: header: the end of the file where WIDTH's number goes"}});
        // A WIDTH of -3 both lies out of range and, drawing nothing, leaves all 80 walkable lines
        // undrawn, so one size gives two lines.
        cases.push_back({"sizes past the grid",
                         mapFile(grassland(), "LENGTH 200\nWIDTH -3\nLEV 1\n"),
                         {"LENGTH 200 lies outside 0 to 150; the game draws 150 columns",
                          "WIDTH -3 lies outside 0 to 80; the game draws 0 lines",
                          "WIDTH -3: lines 0 to 79 can be walked on but are never drawn"}});
        cases.push_back({"sizes smaller than the walk limits",
                         mapFile(grassland(), "LENGTH 90\nWIDTH 70\nLEV 1\n"),
                         {"LENGTH 90: columns 90 to 99 can be walked on but are never drawn",
                          "WIDTH 70: lines 70 to 79 can be walked on but are never drawn"}});
    }
    {
        auto lines = grassland();
        lines[3][5] = 'x';
        lines[4][0] = ' ';
        lines[5][99] = '\t';
        cases.push_back(
            {"characters that are no tile",
             mapFile(lines),
             {"line 7, column 6: 'x' is no tile character (map cell 5, 3): it is drawn black; the "
              "tile characters are 1 2 a b c d g h m o r s t u w y",
              "line 8, column 1: a space is no tile character (map cell 0, 4)",
              "line 9, column 100: a tab is no tile character (map cell 99, 5)"}});
    }
    {
        auto lines = grassland();
        lines[0][1] = 'x';
        cases.push_back({"a grid that begins on the header's last line",
                         mapFile(lines, "LENGTH 100\nWIDTH 80\nLEV 1 "),
                         {"line 3, column 8: 'x' is no tile character (map cell 1, 0)"}});
    }
    {
        auto lines = grassland();
        lines[2].resize(50);
        lines[6] += "ooo";
        lines[7] += std::string(60, 'o');
        cases.push_back({"lines too short or too long",
                         mapFile(lines),
                         {"line 6: map line 2 has 50 cells and LENGTH is 100: columns 50 to 99 are drawn "
                          "black; give it 100 cells",
                          "line 10: map line 6 has cells from column 100 on, where no one can walk",
                          "line 11: map line 7 has cells from column 100 on",
                          "line 11: map line 7 runs past the grid's 150 columns; the rest is ignored"}});
    }
    {
        auto lines = grassland();
        lines.push_back("ooo");
        lines.push_back("ooo");
        cases.push_back(
            {"lines past the grid",
             mapFile(lines),
             {"line 84: map line 80 and those after it lie beyond the grid's 80 lines and are ignored"}});
    }
    {
        auto lines = grassland();
        lines.resize(78);
        cases.push_back(
            {"missing lines and no E",
             mapFile(lines, "LENGTH 100\nWIDTH 80\nLEV 1\n", ""),
             {"line 82: map line 78 has 0 cells and LENGTH is 100",
              "line 82: the file ends and no E ends the grid: put E on a line of its own after the "
              "last map line",
              "the grid has no map lines 79 to 79 and WIDTH is 80: they are drawn black; add them"}});
    }
    {
        auto lines = grassland();
        // The start cell becomes water and two markers are set, of which the later one, (30, 21),
        // is reported.
        lines[8][11] = 'w';
        lines[20][30] = 's';
        lines[21][30] = 's';
        cases.push_back({"start cell blocked and marker elsewhere",
                         mapFile(lines),
                         {"2 start markers; the last one counts",
                          "the start marker stands at (30, 21) but the player always starts at (11, 8)",
                          "the start cell (11, 8) is water"}});
    }
    {
        // A mountain ring round one cell, and a lake with an island of four cells.
        auto lines = grassland();
        // A 3x3 block of mountains whose centre (50, 50) is grass, so that one walkable cell is
        // closed in.
        for (int l = 49; l <= 51; ++l)
            for (int c = 49; c <= 51; ++c) lines[l][c] = (l == 50 && c == 50) ? 'g' : 'm';
        for (int l = 60; l < 66; ++l)
            for (int c = 70; c < 76; ++c) lines[l][c] = 'w';
        lines[62][72] = lines[62][73] = lines[63][72] = 'o';
        lines[63][73] = 'b';
        cases.push_back({"unreachable land",
                         mapFile(lines),
                         {"1 walkable cell around (50, 50) cannot be reached from the start",
                          "4 walkable cells around (72, 62) cannot be reached from the start"}});
    }
    {
        auto lines = grassland();
        // Thirty '.' cells in column 40, file column 41. Only the first 20 are listed; the
        // remaining 10 are summed up in one line.
        for (int l = 0; l < 30; ++l) lines[l][40] = '.';
        cases.push_back({"many problems of one kind are summed up", mapFile(lines), {}});
        for (int l = 0; l < 20; ++l)
            cases.back().expected.push_back("column 41: '.' is no tile character (map cell 40, " +
                                            std::to_string(l) + ")");
        cases.back().expected.push_back("10 more characters that are no tile");
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        const std::vector<std::string> lines = check(c.file, &count);
        // The number of lines must match exactly; on a mismatch the whole output is printed.
        ASSERT_EQ(lines.size(), c.expected.size()) << ::testing::PrintToString(lines);
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find(c.expected[i]), std::string::npos)
                << lines[i] << "\n  lacks: " << c.expected[i];
        // The returned count may only be larger than the number of lines, as happens in the
        // summed-up case, never smaller.
        EXPECT_GE(count, static_cast<int>(lines.size()));
    }
}

}  // namespace
