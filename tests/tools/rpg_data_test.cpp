// rpg-data run as a program (the build's own, beside this test): the data check on the real
// data and on broken copies, the decode command's PPM, and its exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data_files.h"
#include "support/bmp_builder.h"
#include "support/midi_bytes.h"
#include "support/temp_files.h"
#include "support/scratch_data.h"

namespace {

struct ToolRun {
    // -1 when the shell's status shows no normal exit.
    int status = -1;
    std::string out, err;
};

std::string toolPath() {
    char self[PATH_MAX] = {};
    // readlink writes no terminating NUL, so the length it returns bounds the string. On failure
    // the path is empty, rfind gives npos, npos + 1 wraps to 0, and the result is the bare name
    // "rpg-data".
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string exe(self, length > 0 ? std::size_t(length) : 0);
    return exe.substr(0, exe.rfind('/') + 1) + "rpg-data";
}

// Runs rpg-data with these arguments (each quoted) in the current folder.
ToolRun rpgData(const std::vector<std::string>& arguments) {
    // The tool's standard output and error go to two temporary files through the shell, so both
    // can be read back after std::system returns.
    TempFile out(Bytes{}, ".out"), err(Bytes{}, ".err");
    std::string command = "'" + toolPath() + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " >'" + out.path() + "' 2>'" + err.path() + "'";
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readText(out.path());
    run.err = readText(err.path());
    return run;
}

// A set, so the comparisons ignore line order and duplicate lines.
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
    // Every pixel gets the same 24-bit colour, packed into bitmap rows.
    b.pixels = bmp::packRows(width, 24, std::vector<std::uint32_t>(std::size_t(width * height), 0x336699));
    return b;
}

Bytes withHeaderSize(std::uint32_t headerSize) {
    bmp::Bitmap b = solid(4, 4);
    b.headerSize = headerSize;
    return bmp::build(b);
}

// A 4x4 picture whose header says this compression and depth, over pixel bytes that fit none.
Bytes compressed(std::uint32_t compression, std::uint16_t bitCount, std::int32_t height = 4,
                 Bytes pixels = Bytes(64, 0x11)) {
    // A palette is given only for depths up to 8 bits, where bitmaps carry one.
    bmp::Bitmap b;
    b.width = 4;
    b.height = height;
    b.bitCount = bitCount;
    b.compression = compression;
    if (bitCount <= 8) b.colours = {{0, 0, 0}, {255, 255, 255}};
    b.pixels = std::move(pixels);
    return bmp::build(b);
}

// A Standard MIDI header: format 1, two tracks, 96 ticks a quarter note. Together with the 8-byte
// chunk head this makes 14 bytes, so the first MTrk chunk starts at offset 14.
const Bytes MidiHeader2Tracks = chunk("MThd", {0, 1, 0, 2, 0, 96});
const Bytes EndOfTrack = {0x00, 0xFF, 0x2F, 0x00};
// A delta of 0 and a note-on, then a delta of 0x60 and the note-off. Eight bytes, so a track
// holding only these plus its 8-byte chunk head ends 16 bytes on.
const Bytes TwoNotes = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x40};

TEST(RpgDataCheck, TheGamesOwnDataHasNoProblem) {
    // The constructor makes the scratch folder the working directory, so "check" with no folder
    // reads data/ there.
    ScratchData data;  // the project's data as it is, reached as "data" like the game does
    const ToolRun run = rpgData({"check"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "data: ok\n");
}

// Each refused picture gives one line: the file, what was found, what the game needs. All rows
// stand in one data folder, so the check also shows that it reports every picture on its own.
TEST(RpgDataCheck, EachRefusedPictureSaysWhatWasFoundAndWhatTheGameNeeds) {
    using namespace datafiles;
    const std::string saveForty =
        "save with a 40-byte header, for example ImageMagick's `BMP3:` output or the paint program's "
        "option to leave out colour space information";
    const std::string saveUncompressed =
        "save it uncompressed with 24 bits a pixel, for example with ImageMagick's `BMP3:` output";
    const std::string compressionsRead = "the game reads uncompressed pixels, RLE8, RLE4 and bit fields; ";
    // A 4x4 picture at 24 bits has 12-byte rows: 14 + 40 + 4 * 12 = 102 bytes, and removing the
    // last byte leaves the 101 the message reports.
    Bytes cut = bmp::build(solid(4, 4));  // 14 + 40 + 48 bytes
    cut.pop_back();
    bmp::Bitmap topDown = solid(4, 4);
    topDown.height = -4;
    const Bytes pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

    struct Row {
        const char* gamePath;
        std::optional<Bytes> file;  // none: the file is removed
        std::string expected;       // the line after "data/<name>: "
    };
    const Row rows[] = {
        {Grass, std::nullopt, "missing or unreadable: the game opens it as data/grass.bmp"},
        {GlyphSheet, withHeaderSize(124), "124-byte header (colour space information): " + saveForty},
        {Hill, withHeaderSize(108), "108-byte header (colour space information): " + saveForty},
        {Forest, withHeaderSize(64), "64-byte header: the game reads 12- and 40-byte headers; " + saveForty},
        {Water, pngSignature, "a PNG file, not a bitmap: the game reads BMP files; " + saveForty},
        {Town, compressed(4, 24), "JPEG (compression 4): " + compressionsRead + saveUncompressed},
        {Mountain, compressed(5, 24), "PNG (compression 5): " + compressionsRead + saveUncompressed},
        {Desert, compressed(6, 32),
         "BI_ALPHABITFIELDS (compression 6): " + compressionsRead + saveUncompressed},
        {Dungeon, compressed(3, 24),
         "bit fields with 24-bit pixels: the game reads bit fields only with 16 or 32 bits a pixel; " +
             saveUncompressed},
        {Dirt, compressed(0, 2),
         "2-bit pixels: the game reads 1, 4, 8, 16, 24 or 32 bits a pixel; " + saveUncompressed},
        {Wall, compressed(2, 8), "RLE4 with 8-bit pixels: RLE4 needs 4-bit pixels; " + saveUncompressed},
        {Treasure, compressed(1, 8, -4, bmp::encodeRle8(4, Bytes(16, 1))),
         "top-down RLE8 (negative height): the game reads run-length pictures only bottom-up; " +
             saveUncompressed},
        {Stair, compressed(1, 8, 4, {5, 1, 0, 1}),  // a run of 5 in a row of 4
         "broken RLE8 data: a run leaves the picture, or the data ends before its end-of-bitmap mark; " +
             saveUncompressed},
        {Bridge, cut,
         "the file is 101 bytes long but its headers and pixels need at least 102: it is cut short; save it "
         "again"},
        {Castle, bmp::build(solid(0, 4)),
         "0x4: the game reads sides of 1 to 16384 pixels, at most 16777216 pixels in all"},
        {Fighter, bmp::build(solid(6, 4)),
         "6x4: the width 6 is not a power of two, which OpenGL 1.1 needs: make it 4 or 8"},
        {FighterMask, bmp::build(solid(128, 100)),
         "128x100: the height 100 is not a power of two, which OpenGL 1.1 needs: make it 64 or 128"},
        {FighterRight, bmp::build(solid(3, 4)),
         "3x4: the width 3 is not a power of two, which OpenGL 1.1 needs: make it 2 or 4"},
        {FighterMaskRight, bmp::build(solid(2, 8)), ""},  // any power of two is a side, 2 too
        {Wmage, bmp::build(topDown), ""},                 // top-down uncompressed is fine
    };
    // All rows go into one scratch folder. A row with an empty message is one the tool must
    // accept, so it adds no expected line.
    ScratchData data;
    std::set<std::string> expected;
    for (const Row& row : rows) {
        if (row.file)
            data.put(row.gamePath, *row.file);
        else
            data.remove(row.gamePath);
        if (!row.expected.empty()) expected.insert(row.gamePath + (": " + row.expected));
    }
    // The size is taken before this insert, so the total counts only the per-file lines.
    expected.insert("data: " + std::to_string(expected.size()) + " problems");

    const ToolRun run = rpgData({"check", "data"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines(run.out), expected);
    EXPECT_EQ(run.err, "");  // the decoder's message boxes are for the game
}

TEST(RpgDataCheck, AGlyphSheetThatIsNotSquareIsNamed) {
    ScratchData data;
    // 8x4 is made of powers of two, so only the square rule can refuse it.
    data.put(datafiles::GlyphSheet, bmp::build(solid(8, 4)));
    const ToolRun run = rpgData({"check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.out,
        "data/Font.bmp: 8x4: the glyph sheet is not square: the game cuts it into 16 x 16 cells of square "
        "glyphs; make it square, 256x256 like the game's own\n"
        "data: 1 problem\n");
}

// A broken tune is named with the chunk or track where the file breaks and what was found there.
TEST(RpgDataCheck, ABrokenTuneNamesItsChunkOrTrack) {
    const std::string needs =
        ": the game plays a whole Standard MIDI File; export the tune again as one (type 0 or 1)";
    struct Row {
        const char* name;
        Bytes file;
        std::string problem;
    };
    const Row rows[] = {
        {"a wave file", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 4, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '},
         "no MThd chunk at offset 0"},
        {"second track without its end",
         MidiHeader2Tracks + chunk("MTrk", TwoNotes + EndOfTrack) + chunk("MTrk", TwoNotes),
         "track 2 (the MTrk chunk at offset 34): track without an end-of-track event at offset 50"},
        {"a bad byte in the first track",
         MidiHeader2Tracks + chunk("MTrk", Bytes{0x00, 0x90, 0x3C, 0xC0} + EndOfTrack) +
             chunk("MTrk", EndOfTrack),
         "track 1 (the MTrk chunk at offset 14): channel message data byte of 0x80 or more at offset 25"},
        {"a chunk cut short",
         MidiHeader2Tracks + chunk("MTrk", EndOfTrack) + Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 9, 0, 0xFF},
         "\"MTrk\" chunk longer than the file (9 bytes, 2 left) at offset 26"},
        {"a truncated chunk header", MidiHeader2Tracks + chunk("MTrk", EndOfTrack) + Bytes{'M', 'T'},
         "chunk header cut short (2 of 8 bytes) at offset 26"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh scratch folder for each row, so each run finds only this row's broken tune.
        ScratchData data;
        data.put(datafiles::Tune, row.file);
        const ToolRun run = rpgData({"check"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, std::string(datafiles::Tune) + ": not a standard MIDI file: " + row.problem +
                               needs + "\ndata: 1 problem\n");
    }
}

// The map's refusals are checked line by line in check_map_test; here the tool's whole output for
// a header that stops the map, with its line and column.
TEST(RpgDataCheck, ABrokenMapHeaderGivesItsLineAndColumn) {
    ScratchData data;
    const std::string map = "LENGTH 100\nWIDHT 80\nLEV 1\nE\n";
    data.put(datafiles::Map, Bytes(map.begin(), map.end()));
    const ToolRun run = rpgData({"check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.out,
        "data/overworld.txt: line 2, column 4: header: 'H' where the keyword WIDTH goes: LENGTH must be "
        "followed by WIDTH and a number; the game shows no map from this file\n"
        "data: 1 problem\n");
}

TEST(RpgDataDecode, WritesTheDecodersPixelsTopRowFirst) {
    bmp::Bitmap b;
    b.width = 3;
    b.height = 2;
    b.bitCount = 8;
    b.colours = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    // Bitmap rows are stored bottom row first; the PPM must list the top row (2, 2, 1) first, then
    // the bottom one (0, 1, 2).
    b.pixels = bmp::packRows(3, 8,
                             {0, 1, 2,    // bottom row
                              2, 2, 1});  // top row
    TempFile in(bmp::build(b));
    TempFile out(Bytes{}, ".ppm");
    const ToolRun run = rpgData({"decode", in.path(), out.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string header = "P6\n3 2\n255\n";
    // Each palette index written as its RGB triple: 2 is 70,80,90, 1 is 40,50,60 and 0 is
    // 10,20,30.
    const std::string pixels = {70, 80, 90, 70, 80, 90, 40, 50, 60, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    EXPECT_EQ(readText(out.path()), header + pixels);
}

TEST(RpgDataDecode, ARefusedFileGivesTheDecodersMessageAndStatusOne) {
    // The "BM" signature followed by only three bytes, far too short for a bitmap's headers.
    TempFile in(Bytes{'B', 'M', 1, 2, 3});
    TempFile out(Bytes{}, ".ppm");
    const ToolRun run = rpgData({"decode", in.path(), out.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Error: Truncated DIB file.\n");
    // A refused bitmap leaves the output file empty.
    EXPECT_EQ(readText(out.path()), "");
}

TEST(RpgDataUsage, HelpListsTheCommandsAndWhatCheckReads) {
    const ToolRun help = rpgData({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* part : {"rpg-data check [DIR]", "rpg-data decode FILE.bmp OUT.ppm", "rpg-data --help",
                             "24 .bmp files", "12- or 40-byte header", "powers of two", "Font.bmp is square",
                             "midi/Vardel1Prelude.mid", "overworld.txt", "reachable", "Exit status"})
        EXPECT_NE(help.out.find(part), std::string::npos) << "no \"" << part << "\" in:\n" << help.out;

    const ToolRun shortHelp = rpgData({"-h"});
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    // With no arguments the help text goes to standard error with status 2, while --help and -h
    // print it to standard output with status 0.
    const ToolRun bare = rpgData({});  // no command: the same help, as an error
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, help.out);
}

TEST(RpgDataUsage, BadArgumentsSayWhatIsWrongAndPointAtHelp) {
    // Every bad call ends with status 2, no standard output, and one error line naming the problem
    // and pointing at --help.
    const struct {
        std::vector<std::string> arguments;
        std::string what;
    } rows[] = {
        {{"chek"}, "unknown command 'chek'"},
        {{"--version"}, "unknown command '--version'"},
        {{"check", "a", "b"}, "check takes at most one folder"},
        {{"decode"}, "decode takes a bitmap and the PPM file to write"},
        {{"decode", "in.bmp"}, "decode takes a bitmap and the PPM file to write"},
        {{"decode", "a", "b", "c"}, "decode takes a bitmap and the PPM file to write"},
        {{"--help", "check"}, "--help takes no arguments"},
    };
    for (const auto& row : rows) {
        const ToolRun run = rpgData(row.arguments);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(row.arguments);
        EXPECT_EQ(run.err, "rpg-data: " + row.what + "; rpg-data --help lists the commands\n");
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
