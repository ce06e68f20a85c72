// The map header reader on its own: the numbers, where the grid begins, what is missing where,
// and the same answer however the file's bytes are cut into pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/map_header.h"

namespace {

// Indexed by the failed field's enum value, so the order here must follow that enum's order.
const char* const FieldNames[] = {"LENGTH", "WIDTH", "LEV"};

// What the reader made of the pieces, in words: "read L W V" or "no KEYWORD [number]", then the
// place of the next byte and how many bytes the header took.
std::string readInPieces(const std::string& text, const std::vector<std::size_t>& cuts) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    MapHeaderReader reader;
    std::size_t taken = 0;
    std::size_t from = 0;
    // Runs once more than there are cuts, the last piece reaching the text's end. With 10 bytes
    // and cuts {4}, the reader gets bytes 0..3, then 4..9; a cut at 0 or at the end hands it an
    // empty piece.
    for (std::size_t i = 0; i <= cuts.size(); ++i) {
        const std::size_t to = i < cuts.size() ? cuts[i] : text.size();
        // The sum counts only bytes the header used: once the reader is done, take returns 0, as
        // the last test checks.
        taken += reader.take(bytes + from, to - from);
        from = to;
    }
    // Says no more bytes come, so a number that ends the text is finished: "LEV 007" reads 7.
    reader.endOfFile();
    std::string out;
    if (reader.state() == MapHeaderReader::State::Read)
        out = "read " + std::to_string(reader.length()) + " " + std::to_string(reader.width()) + " " +
              std::to_string(reader.level());
    else if (reader.state() == MapHeaderReader::State::Failed)
        out = std::string("no ") + FieldNames[static_cast<int>(reader.failedField())] +
              (reader.numberMissing() ? " number" : "");
    else
        out = "still reading";
    return out + " at " + std::to_string(reader.place().line) + ":" + std::to_string(reader.place().column) +
           ", " + std::to_string(taken) + " taken";
}

struct Case {
    std::string text;
    std::string expected;
};

// The expected place is the byte after what was taken. In the first case the header lines take 11,
// 9 and 6 bytes, 26 in all, and the grid starts at 4:1. Numbers too large saturate at 1000000000
// or -1000000000, and keywords must be upper case, in order, with LENGTH at the very first byte.
const Case Cases[] = {
    {"LENGTH 100\nWIDTH 80\nLEV 1\nooo\nE", "read 100 80 1 at 4:1, 26 taken"},
    {"LENGTH+2\nWIDTH\t1\nLEV -3\nhw", "read 2 1 -3 at 4:1, 24 taken"},
    {"LENGTH 3\r\n\r\nWIDTH 2\r\n \t\nLEV 1 ho", "read 3 2 1 at 5:7, 30 taken"},
    {"LENGTH 99999999999999999999\nWIDTH -99999999999\nLEV 007",
     "read 1000000000 -1000000000 7 at 3:8, 54 taken"},
    {"LENGTH 1\nWIDTH 2\nLEV 3\n\n", "read 1 2 3 at 5:1, 24 taken"},
    {"LENGTH 1 WIDTH 2 LEV 3 E", "read 1 2 3 at 1:24, 23 taken"},
    {"", "no LENGTH at 1:1, 0 taken"},
    {"LENGHT 100\nWIDTH 80", "no LENGTH at 1:5, 4 taken"},
    {" LENGTH 4", "no LENGTH at 1:1, 0 taken"},
    {"length 4", "no LENGTH at 1:1, 0 taken"},
    {"LE\nNGTH 4", "no LENGTH at 1:3, 2 taken"},
    {"LENGTH x", "no LENGTH number at 1:8, 7 taken"},
    {"LENGTH -\n5", "no LENGTH number at 1:9, 8 taken"},
    {"LENGTH - 5", "no LENGTH number at 1:9, 8 taken"},
    {"LENGTH", "no LENGTH number at 1:7, 6 taken"},
    {"LENGTH 4", "no WIDTH at 1:9, 8 taken"},
    {"LENGTH 4\nLEV 1", "no WIDTH at 2:1, 9 taken"},
    {"LENGTH 4\nWIDTH\n\n", "no WIDTH number at 4:1, 16 taken"},
    {"LENGTH 100\nWIDTH 80\nLEV\n\nooo\nE\n", "no LEV number at 5:1, 25 taken"},
    {"LENGTH 4\nWIDTH 3\nLE", "no LEV at 3:3, 19 taken"},
    {"LENGTH 4\nWIDTH 3\nLEVEL 1", "no LEV number at 3:4, 20 taken"},
};

TEST(MapHeader, NumbersGridStartAndWhatIsMissingWhere) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        // No cuts: the whole text is one piece.
        EXPECT_EQ(readInPieces(c.text, {}), c.expected);
    }
}

TEST(MapHeader, TheAnswerDoesNotDependOnWhereTheBytesAreCut) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        // A cut at 0 or at the text's size leaves one piece empty, which must change nothing.
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut)
            EXPECT_EQ(readInPieces(c.text, {cut}), c.expected) << cut;
        std::vector<std::size_t> everyByte;
        // One-byte pieces: every keyword, number and line end is split everywhere at once.
        for (std::size_t cut = 1; cut < c.text.size(); ++cut) everyByte.push_back(cut);
        EXPECT_EQ(readInPieces(c.text, everyByte), c.expected);
    }
}

// The white space of a header has no length limit; the whole file in memory and the file in small
// pieces read it alike.
TEST(MapHeader, LongWhiteSpaceAndDigitRunsAreRead) {
    const std::string text = "LENGTH" + std::string(10000, ' ') + std::string(10000, '9') +
                             std::string(10000, '\n') + "WIDTH\t-" + std::string(5000, '0') + "12\nLEV 1\nE";
    const std::string expected =
        "read 1000000000 -12 1 at 10003:1, " + std::to_string(text.size() - 1) + " taken";
    EXPECT_EQ(readInPieces(text, {}), expected);
    std::vector<std::size_t> cuts;
    // Pieces of 4096 bytes, so the space, digit and line-feed runs each cross piece edges.
    for (std::size_t cut = 4096; cut < text.size(); cut += 4096) cuts.push_back(cut);
    EXPECT_EQ(readInPieces(text, cuts), expected);
}

TEST(MapHeader, TakesNothingOnceReadOrFailed) {
    const unsigned char more[] = {'L', 'E', 'V', ' ', '2'};
    // One text is read in full, the other fails at WIDTH's number.
    for (const std::string text : {"LENGTH 1\nWIDTH 2\nLEV 3\nE", "LENGTH 1\nWIDTH x"}) {
        MapHeaderReader reader;
        reader.takeWholeFile(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        const FilePlace place = reader.place();
        const MapHeaderReader::State state = reader.state();
        // These bytes would make a valid LEV field, yet the finished reader takes none of them and
        // keeps its state and place.
        EXPECT_EQ(reader.take(more, sizeof more), 0u);
        reader.endOfFile();
        EXPECT_EQ(reader.state(), state);
        EXPECT_EQ(reader.place().line, place.line);
        EXPECT_EQ(reader.place().column, place.column);
    }
}

}  // namespace
