// The Standard MIDI File check and the playing time it computes, on small files built here and on
// the game's own tune.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "data_files.h"
#include "platform/common/midi_file_check.h"
#include "support/midi_bytes.h"
#include "support/temp_files.h"

namespace {

using platform::common::checkStandardMidiFile;
using platform::common::midiDurationSeconds;

// Builds the six-byte MThd body as three two-byte fields (format, track count, division), as the
// Standard MIDI File header lays them out, so a case can state each one as a plain number.
Bytes header(unsigned format, unsigned tracks, unsigned division) {
    return chunk("MThd", big(format, 2) + big(tracks, 2) + big(division, 2));
}

Bytes track(const Bytes& events) { return chunk("MTrk", events); }

// Delta time 0, then the end-of-track meta event (type 0x2F) with a length of 0; a well-built
// track must finish with exactly this.
const Bytes EndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

// Tempo in microseconds a quarter note, after a one-byte delta.
Bytes tempo(std::uint8_t delta, std::uint32_t microseconds) {
    // Meta type 0x51 with length 3 carries the tempo; big(microseconds, 3) writes its three bytes,
    // so 600000 gives 0.6 s a quarter.
    return Bytes{delta, 0xFF, 0x51, 0x03} + big(microseconds, 3);
}

// A format 1 file that uses most of what a track may hold: program change, notes with running
// status, a controller, pitch bend, text, sysex, the longest delta time, an unknown chunk.
Bytes richFile() {
    // The conductor track sets 0.6 s a quarter at tick 0 and carries a four-byte text event (meta
    // type 0x03), which the check must pass over.
    const Bytes conductor = tempo(0, 600000) + Bytes{0x00, 0xFF, 0x03, 0x04, 'S', 'o', 'n', 'g'} + EndOfTrack;
    // Delta 0x60 is 96 ticks and 0x83 0x60 is 3 x 128 + 96 = 480 ticks; 0xFF 0xFF 0xFF 0x7F is the
    // four-byte maximum 0x0FFFFFFF. The file therefore ends at 96 + 480 + 0x0FFFFFFF ticks, which
    // the RichFile case turns into seconds at 0.6 s per 480 ticks. The trailing 0xD0 0x10 is a
    // two-byte channel pressure message.
    const Bytes voices = Bytes{0x00, 0xC0, 0x49,                          // flute
                               0x00, 0x90, 0x3C, 0x50, 0x60, 0x40, 0x50,  // two notes, running status
                               0x83, 0x60, 0x3C, 0x00, 0x00, 0x40, 0x00,  // note-on velocity 0 ends them
                               0x00, 0xB0, 0x07, 0x64, 0x00, 0xE0, 0x00, 0x40, 0x00, 0xF0,
                               0x03, 0x7E, 0x09, 0xF7, 0xFF, 0xFF, 0xFF, 0x7F, 0xD0, 0x10} +
                         EndOfTrack;
    // The XFIH chunk between the two tracks has an unknown type, so it must be skipped and not
    // counted toward the two tracks the header announces.
    return header(1, 2, 480) + track(conductor) + chunk("XFIH", {1, 2, 3}) + track(voices);
}

// seconds is the playing time the tempo map gives, compared within 1e-6.
struct GoodCase {
    const char* name;
    Bytes file;
    double seconds;
};

// Delta times carry 7 bits a byte, high bit meaning more follows. 0x81 0x40 is 192 ticks, two
// quarters at division 96 and the default 0.5 s each, so 1.0 s. In the merged-tempo case 0x83 0x60
// is 480 ticks and 0x87 0x40 is 960. With division 0xE728, 0xE7 is -25 frames a second and 0x28 is
// 40 ticks a frame, so 1000 ticks a second; 0x8F 0x50 is 2000 ticks, giving 2.0 s whatever tempo
// is set.
const GoodCase GoodCases[] = {
    {"SmallestFormat0", header(0, 1, 96) + track(EndOfTrack), 0.0},
    {"DefaultTempoIsHalfASecondAQuarter", header(0, 1, 96) + track(Bytes{0x81, 0x40, 0xFF, 0x2F, 0x00}), 1.0},
    // One quarter at 0.5 s, then a second quarter at 1 s, the change written in another track.
    {"TempoChangesOfEveryTrackCount",
     header(1, 2, 480) + track(Bytes{0x83, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40} + EndOfTrack) +
         track(Bytes{0x87, 0x40, 0xFF, 0x2F, 0x00}),
     1.5},
    // A quarter at 0.25 s, then one at 1 s: the tracks list their changes out of time order.
    {"TempoChangesAreMergedInTimeOrder",
     header(1, 2, 480) + track(Bytes{0x83, 0x60, 0xFF, 0x51, 0x03} + big(1000000, 3) + EndOfTrack) +
         track(tempo(0, 250000) + Bytes{0x87, 0x40, 0xFF, 0x2F, 0x00}),
     1.25},
    // The second track's change falls on the very tick the file ends.
    {"TempoChangeAtTheEndChangesNothing",
     header(1, 2, 96) + track(Bytes{0x81, 0x40, 0xFF, 0x2F, 0x00}) +
         track(Bytes{0x81, 0x40, 0xFF, 0x51, 0x03} + big(250000, 3) + EndOfTrack),
     1.0},
    {"SmpteDivisionIgnoresTempo",
     header(0, 1, 0xE728) + track(tempo(0, 250000) + Bytes{0x8F, 0x50, 0xFF, 0x2F, 0x00}),
     2.0},  // 25 fps x 40
    {"HeaderLongerThanSixBytes",
     chunk("MThd", big(0, 2) + big(1, 2) + big(96, 2) + Bytes{0, 0}) + track(EndOfTrack), 0.0},
    {"Format2", header(2, 2, 96) + track(EndOfTrack) + track(EndOfTrack), 0.0},
    {"RichFile", richFile(), (96 + 480 + 0x0FFFFFFF) * 0.6 / 480},
};

// Without this, gtest would print the whole byte vector of a failing case; the name alone is
// enough to find it in the table.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class GoodMidiFile : public ::testing::TestWithParam<GoodCase> {};

// Both functions run on the same bytes, so a good file must also yield a playing time; the problem
// text is printed only if the check refuses.
TEST_P(GoodMidiFile, PassesAndLastsAsLongAsItsTempoMapSays) {
    const GoodCase& c = GetParam();
    std::string problem;
    EXPECT_TRUE(checkStandardMidiFile(c.file.data(), c.file.size(), &problem)) << problem;
    EXPECT_NEAR(midiDurationSeconds(c.file.data(), c.file.size()), c.seconds, 1e-6);
}

// The generator turns each case name into the test's name, so names in the table must stay unique
// and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Table, GoodMidiFile, ::testing::ValuesIn(GoodCases),
                         [](const ::testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

struct BadCase {
    const char* name;
    Bytes file;
    // Matched as a substring, so the check may add detail such as an offset around it.
    const char* problem;  // part of the line the check gives
};

// A note-on after a zero delta with no end-of-track, used to build tracks that stop early or carry
// events after their end.
const Bytes Notes = {0x00, 0x90, 0x3C, 0x40};

// In HeaderLongerThanFile the length bytes 0 0 1 0 announce 256 bytes while only six follow;
// TrackLongerThanFile announces 5 and gives 4. DeltaOfFiveBytes sets the high bit on four bytes,
// one more than the longest delta allows. 0xEC is -20 frames a second, and 0xE700 asks for 25
// frames with 0 ticks a frame. A meta or sysex event clears running status, so a data byte right
// after one is refused.
const BadCase BadCases[] = {
    {"Empty", {}, "too short"},
    {"NotMidiAtAll", Bytes(64, 'x'), "no MThd"},
    {"RiffWrapped", chunk("RIFF", header(0, 1, 96) + track(EndOfTrack)), "no MThd"},
    {"HeaderShorterThanSix", chunk("MThd", big(0, 2) + big(1, 2) + Bytes{0}) + track(EndOfTrack),
     "shorter than 6"},
    {"HeaderLongerThanFile", Bytes{'M', 'T', 'h', 'd', 0, 0, 1, 0} + big(0, 2) + big(1, 2) + big(96, 2),
     "MThd chunk longer than the file"},
    {"Format3", header(3, 1, 96) + track(EndOfTrack), "unknown format 3"},
    {"Format0WithTwoTracks", header(0, 2, 96) + track(EndOfTrack) + track(EndOfTrack),
     "format 0 with 2 tracks"},
    {"NoTracks", header(1, 0, 96), "format 1 with 0 tracks"},
    {"ZeroDivision", header(0, 1, 0) + track(EndOfTrack), "zero ticks"},
    {"SmpteOddFrameRate", header(0, 1, 0xEC28) + track(EndOfTrack), "SMPTE"},  // 20 fps
    {"SmpteNoTicksAFrame", header(0, 1, 0xE700) + track(EndOfTrack), "SMPTE"},
    {"ChunkHeaderCutShort", header(0, 1, 96) + track(EndOfTrack) + Bytes{'M', 'T', 'r'},
     "chunk header cut short"},
    {"TrackLongerThanFile", header(0, 1, 96) + Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 5} + EndOfTrack,
     "chunk longer than the file"},
    {"FewerTracksThanCounted", header(1, 3, 96) + track(EndOfTrack) + track(EndOfTrack),
     "2 MTrk chunks where the header says 3"},
    {"MoreTracksThanCounted", header(1, 1, 96) + track(EndOfTrack) + track(EndOfTrack), "more MTrk chunks"},
    {"DeltaOfFiveBytes", header(0, 1, 96) + track(Bytes{0x81, 0x80, 0x80, 0x80, 0x00, 0xFF, 0x2F, 0x00}),
     "bad delta time"},
    {"DeltaRunsOffTheTrack", header(0, 1, 96) + track(Notes + Bytes{0x81}), "bad delta time"},
    {"TrackEndsAfterDelta", header(0, 1, 96) + track(Notes + Bytes{0x10}), "track ends after a delta time"},
    {"DataByteFirst", header(0, 1, 96) + track(Bytes{0x00, 0x3C, 0x40} + EndOfTrack),
     "without a running status"},
    {"RunningStatusAfterMeta",
     header(0, 1, 96) + track(Notes + Bytes{0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C, 0x00} + EndOfTrack),
     "without a running status"},
    {"RunningStatusAfterSysex",
     header(0, 1, 96) + track(Notes + Bytes{0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3C, 0x00} + EndOfTrack),
     "without a running status"},
    {"MetaWithoutType", header(0, 1, 96) + track(Bytes{0x00, 0xFF}), "meta event without a type"},
    {"MetaLongerThanTrack", header(0, 1, 96) + track(Bytes{0x00, 0xFF, 0x01, 0x09, 'a'} + EndOfTrack),
     "meta event longer"},
    {"SysexLongerThanTrack", header(0, 1, 96) + track(Bytes{0x00, 0xF0, 0x7F, 0x01}), "sysex event longer"},
    {"TempoOfTwoBytes", header(0, 1, 96) + track(Bytes{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1} + EndOfTrack),
     "tempo event not 3 bytes"},
    {"EndOfTrackWithData", header(0, 1, 96) + track(Bytes{0x00, 0xFF, 0x2F, 0x01, 0x00}),
     "end-of-track event with data"},
    {"EventsAfterEndOfTrack", header(0, 1, 96) + track(EndOfTrack + Notes), "events after the end of track"},
    {"NoEndOfTrack", header(0, 1, 96) + track(Notes), "without an end-of-track"},
    {"EmptyTrack", header(0, 1, 96) + track({}), "without an end-of-track"},
    {"NoteCutShort", header(0, 1, 96) + track(Bytes{0x00, 0x90, 0x3C}), "channel message cut short"},
    {"ProgramChangeCutShort", header(0, 1, 96) + track(Bytes{0x00, 0xC0}), "channel message cut short"},
    {"DataByteOfStatusSize", header(0, 1, 96) + track(Bytes{0x00, 0x90, 0x3C, 0x80} + EndOfTrack),
     "0x80 or more"},
    {"SystemCommonMessage", header(0, 1, 96) + track(Bytes{0x00, 0xF2, 0x00, 0x00} + EndOfTrack),
     "system message"},
    {"RealTimeMessage", header(0, 1, 96) + track(Bytes{0x00, 0xF8} + EndOfTrack), "system message"},
    {"BadSecondTrack", header(1, 2, 96) + track(EndOfTrack) + track(Notes), "without an end-of-track"},
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadMidiFile : public ::testing::TestWithParam<BadCase> {};

// Every bad file is checked twice, with and without a place for the problem, to show that a null
// pointer there is accepted and changes nothing about the result.
TEST_P(BadMidiFile, IsRefusedWithItsReason) {
    const BadCase& c = GetParam();
    std::string problem;
    EXPECT_FALSE(checkStandardMidiFile(c.file.data(), c.file.size(), &problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_FALSE(checkStandardMidiFile(c.file.data(), c.file.size(), nullptr));
    // -1.0 is the exact value the duration function gives for a file the check refuses, so it is
    // compared exactly, not within a tolerance.
    EXPECT_EQ(midiDurationSeconds(c.file.data(), c.file.size()), -1.0);
}

INSTANTIATE_TEST_SUITE_P(Table, BadMidiFile, ::testing::ValuesIn(BadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(MidiFileCheck, ProblemNamesTheOffset) {
    const Bytes file = header(0, 1, 96) + track(Bytes{0x00, 0x90, 0x3C, 0x80} + EndOfTrack);
    std::string problem;
    ASSERT_FALSE(checkStandardMidiFile(file.data(), file.size(), &problem));
    // The MThd chunk takes 14 bytes (8 of chunk header, 6 of body) and the MTrk header 8 more; the
    // events 0x00 0x90 0x3C come next, so the bad 0x80 velocity sits at byte 25.
    EXPECT_NE(problem.find("at offset 25"), std::string::npos) << problem;  // 14 + 8 + 3
}

// Every cut of a good file is refused without reading past the cut (each cut is copied to a block
// of exactly its size, so a read beyond it is caught by the address sanitizer).
TEST(MidiFileCheck, EveryTruncationIsRefusedWithinItsBytes) {
    const Bytes whole = richFile();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        // Each cut is a new vector of exactly that many bytes, so the sanitizer can see a read one
        // past its end; size 0 covers the empty input.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(checkStandardMidiFile(cut.data(), cut.size(), nullptr)) << "cut at " << size;
    }
    // A null pointer with a nonzero size must be refused, not read.
    EXPECT_FALSE(checkStandardMidiFile(nullptr, 100, nullptr));
}

TEST(MidiFileCheck, TheGamesTuneIsWellBuiltAndAboutAMinuteAndAHalfLong) {
    // The path is relative, so an empty result means the test ran from another folder, which the
    // assertion's message points out.
    const Bytes tune = readFile(datafiles::Tune);
    ASSERT_FALSE(tune.empty()) << "run from the project root";
    std::string problem;
    EXPECT_TRUE(checkStandardMidiFile(tune.data(), tune.size(), &problem)) << problem;
    const double seconds = midiDurationSeconds(tune.data(), tune.size());
    EXPECT_GT(seconds, 80.0);
    EXPECT_LT(seconds, 110.0);
}

}  // namespace
