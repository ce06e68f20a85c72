// rpg-data run as a program (the build's own, beside this test): the data check on the real
// data and on broken copies, the decode command's PPM, and its exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data_files.h"
#include "support/bmp_builder.h"
#include "support/temp_files.h"
#include "support/scratch_data.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct ToolRun {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string toolPath() {
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string exe(self, length > 0 ? std::size_t(length) : 0);
    return exe.substr(0, exe.rfind('/') + 1) + "rpg-data";
}

// Runs rpg-data with these arguments (each quoted) in the current folder.
ToolRun rpgData(const std::vector<std::string>& arguments) {
    TempFile out(Bytes{}, ".out"), err(Bytes{}, ".err");
    std::string command = "'" + toolPath() + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " >'" + out.path() + "' 2>'" + err.path() + "'";
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(out.path());
    run.err = slurp(err.path());
    return run;
}

std::set<std::string> lines(const std::string& text) {
    std::set<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.insert(line);
    return out;
}

bmp::Bitmap solid(int width, int height) {
    bmp::Bitmap b;
    b.width = width;
    b.height = height;
    b.bitCount = 24;
    b.pixels = bmp::packRows(width, 24, std::vector<std::uint32_t>(std::size_t(width * height), 0x336699));
    return b;
}

TEST(RpgDataCheck, TheGamesOwnDataHasNoProblem) {
    ScratchData data;  // the project's data as it is, reached as "data" like the game does
    const ToolRun run = rpgData({"check"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "data: ok\n");
}

TEST(RpgDataCheck, ReportsEachBadPictureOnItsOwnLine) {
    using namespace datafiles;
    ScratchData data;
    data.remove(Grass);
    Bytes cut = bmp::build(solid(4, 4));
    cut.resize(cut.size() - 1);
    data.put(Hill, cut);
    data.put(Water, bmp::build(solid(6, 4)));
    data.put(Town, bmp::build(solid(2, 8)));
    data.put(GlyphSheet, bmp::build(solid(8, 4)));
    bmp::Bitmap header108 = solid(4, 4);
    header108.headerSize = 108;
    data.put(Wall, bmp::build(header108));

    const ToolRun run = rpgData({"check", "data"});
    EXPECT_EQ(run.status, 1);
    const std::string garbled = ": the width is not a multiple of 4 (its rows would upload garbled)";
    EXPECT_EQ(lines(run.out),
              (std::set<std::string>{
                  Grass + std::string(": missing or unreadable"),
                  Hill + std::string(": does not decode (the decoder's message is on stderr)"),
                  Water + std::string(": 6x4: a side is not a power of two"),
                  Water + std::string(": 6x4") + garbled,
                  Town + std::string(": 2x8: a side is smaller than 4"),
                  Town + std::string(": 2x8") + garbled,
                  GlyphSheet + std::string(": 8x4: the glyph sheet is not square"),
                  Wall + std::string(": does not decode (the decoder's message is on stderr)"),
                  "data: 8 problems",
              }));
    EXPECT_EQ(lines(run.err),
              (std::set<std::string>{"Error: Truncated DIB file.", "Error: Unknown DIB file format."}));
}

TEST(RpgDataDecode, WritesTheDecodersPixelsTopRowFirst) {
    bmp::Bitmap b;
    b.width = 3;
    b.height = 2;
    b.bitCount = 8;
    b.colours = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    b.pixels = bmp::packRows(3, 8,
                             {0, 1, 2,    // bottom row
                              2, 2, 1});  // top row
    TempFile in(bmp::build(b));
    TempFile out(Bytes{}, ".ppm");
    const ToolRun run = rpgData({"decode", in.path(), out.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string header = "P6\n3 2\n255\n";
    const std::string pixels = {70, 80, 90, 70, 80, 90, 40, 50, 60, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    EXPECT_EQ(slurp(out.path()), header + pixels);
}

TEST(RpgDataDecode, ARefusedFileGivesTheDecodersMessageAndStatusOne) {
    TempFile in(Bytes{'B', 'M', 1, 2, 3});
    TempFile out(Bytes{}, ".ppm");
    const ToolRun run = rpgData({"decode", in.path(), out.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Error: Truncated DIB file.\n");
    EXPECT_EQ(slurp(out.path()), "");
}

TEST(RpgDataUsage, BadArgumentsGiveTheUsageAndStatusTwo) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"chek"},
                                               {"check", "a", "b"},
                                               {"decode"},
                                               {"decode", "in.bmp"},
                                               {"decode", "a", "b", "c"}}) {
        const ToolRun run = rpgData(arguments);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(arguments);
        EXPECT_NE(run.err.find("usage: rpg-data check [DIR]"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
