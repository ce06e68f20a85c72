// The MIDI player's operations against the headless sequencer recorder: what each one sends, what
// it returns and what state it leaves, including every failure the sequencer can report.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data_files.h"
#include "music/midi_player.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "music/sent_commands.h"

namespace {

const char* const Tune = datafiles::Tune;
// A path under the tune folder that names no file, so opening it fails before any device is given.
const char* const MissingTune = "data/midi/NoSuchTune.mid";

// The player only hands the window on; the recorder only notes whether there was one.
char windowStandIn;
// Any handle other than nullptr will do; the char only gives it a distinct, valid address.
platform::WindowHandle window() { return reinterpret_cast<platform::WindowHandle>(&windowStandIn); }

struct Fault {
    headless::Operation operation;
    // Faults are armed before the player exists, so {SequencerOpen, 2} spares the open in setup
    // and fails the one the operation makes.
    int nth;  // counted from the program's start, setup included
};

// result, deviceId and playing are what the operation must return and leave in the player; device
// ids count up from 1 with each successful open, and a failed open reports 0.
struct PlayerCase {
    const char* name;
    std::vector<Fault> faults;
    std::function<void(MidiPlayer&)> setup;
    std::function<bool(MidiPlayer&)> operation;
    bool result;
    unsigned deviceId;
    bool playing;
    std::vector<Sent> sent;  // by the operation alone
};

// Setups return void so that gtest's ASSERT macros, which return from the function they are in,
// can be used inside them.
void nothing(MidiPlayer&) {}
void openTune(MidiPlayer& p) { ASSERT_TRUE(p.open(Tune)); }
void openAndPlay(MidiPlayer& p) {
    ASSERT_TRUE(p.open(Tune));
    ASSERT_TRUE(p.play(window()));
}
bool openCall(MidiPlayer& p) { return p.open(Tune); }
bool playCall(MidiPlayer& p) { return p.play(window()); }
bool stopCall(MidiPlayer& p) { return p.stop(); }
bool closeCall(MidiPlayer& p) { return p.close(); }

using Op = headless::Operation;

// Failures the recorder reports appear in sent with succeeded false, so each case shows both what
// was attempted and what the player did about it. A failed close leaves device 1 held even though
// the next open also fails.
const PlayerCase Cases[] = {
    {"CloseWithoutDeviceSendsNothing", {}, nothing, closeCall, true, 0, false, {}},
    {"StopBeforePlaySendsNothing", {}, openTune, stopCall, true, 1, false, {}},
    {"PlayWithoutWindowSendsNothingEvenWhenOpen",
     {},
     openTune,
     [](MidiPlayer& p) { return p.play(nullptr); },
     false,
     1,
     false,
     {}},
    {"OpenNullPathSendsNothing",
     {},
     nothing,
     [](MidiPlayer& p) { return p.open(nullptr); },
     false,
     0,
     false,
     {}},
    {"OpenTakesTheNewDevice", {}, nothing, openCall, true, 1, false, {{"open", 1, true, false}}},
    {"OpenFailureLeavesNoDevice",
     {{Op::SequencerOpen, 1}},
     nothing,
     openCall,
     false,
     0,
     false,
     {{"open", 0, false, false}}},
    {"SecondOpenClosesTheHeldDeviceFirst",
     {},
     openTune,
     openCall,
     true,
     2,
     false,
     {{"close", 1, true, false}, {"open", 2, true, false}}},
    {"SecondOpenWhilePlayingLeavesPlayingForTheNextPlay",
     {},
     openAndPlay,
     openCall,
     true,
     2,
     true,
     {{"close", 1, true, false}, {"open", 2, true, false}}},
    {"SecondOpenFailingAfterTheCloseLeavesNoDevice",
     {{Op::SequencerOpen, 2}},
     openTune,
     openCall,
     false,
     0,
     false,
     {{"close", 1, true, false}, {"open", 0, false, false}}},
    {"OpenFailingAfterAFailedCloseKeepsTheHeldDevice",
     {{Op::SequencerClose, 1}, {Op::SequencerOpen, 2}},
     openTune,
     openCall,
     false,
     1,
     false,
     {{"close", 1, false, false}, {"open", 0, false, false}}},
    {"PlayRewindsThenPlaysWithTheNoticeWindow",
     {},
     openTune,
     playCall,
     true,
     1,
     true,
     {{"seek", 1, true, false}, {"play", 1, true, true}}},
    {"PlayOnAPlayingDeviceRewindsAgain",
     {},
     openAndPlay,
     playCall,
     true,
     1,
     true,
     {{"seek", 1, true, false}, {"play", 1, true, true}}},
    {"PlayFailureLeavesPlayingUnchanged",
     {{Op::SequencerPlay, 1}},
     openTune,
     playCall,
     false,
     1,
     false,
     {{"seek", 1, true, false}, {"play", 1, false, true}}},
    {"PlayGoesOnAfterAFailedRewind",
     {{Op::SequencerSeek, 1}},
     openTune,
     playCall,
     true,
     1,
     true,
     {{"seek", 1, false, false}, {"play", 1, true, true}}},
    {"StopStopsThenRewinds",
     {},
     openAndPlay,
     stopCall,
     true,
     1,
     false,
     {{"stop", 1, true, false}, {"seek", 1, true, false}}},
    {"StopFailureKeepsPlaying",
     {{Op::SequencerStop, 1}},
     openAndPlay,
     stopCall,
     false,
     1,
     true,
     {{"stop", 1, false, false}}},
    {"CloseGivesTheDeviceBackAndLeavesPlaying",
     {},
     openAndPlay,
     closeCall,
     true,
     0,
     true,
     {{"close", 1, true, false}}},
    {"CloseFailureKeepsTheDevice",
     {{Op::SequencerClose, 1}},
     openTune,
     closeCall,
     false,
     1,
     false,
     {{"close", 1, false, false}}},
    {"MissingTuneOpensNothingAndPlayReachesDeviceZeroInVain",
     {},
     [](MidiPlayer& p) { ASSERT_FALSE(p.open(MissingTune)); },
     playCall,
     false,
     0,
     false,
     {{"seek", 0, false, false}, {"play", 0, false, true}}},
};

void PrintTo(const PlayerCase& c, std::ostream* out) { *out << c.name; }

class MidiPlayerOperation : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(MidiPlayerOperation, SendsReturnsAndLeaves) {
    const PlayerCase& c = GetParam();
    for (const Fault& fault : c.faults) headless::failCall(fault.operation, fault.nth);
    MidiPlayer player;
    c.setup(player);
    // Counting after setup leaves only the operation's own commands in sentSince(before), which is
    // what each case's sent list describes.
    const std::size_t before = headless::sequencerCommands().size();

    EXPECT_EQ(c.operation(player), c.result);
    // The player's deviceId and playing fields are read directly, so the state left by a failed
    // call is checked as well as its return value.
    EXPECT_EQ(player.deviceId, c.deviceId);
    EXPECT_EQ(player.playing, c.playing);
    EXPECT_EQ(sentSince(before), c.sent);
}

INSTANTIATE_TEST_SUITE_P(Table, MidiPlayerOperation, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PlayerCase>& info) { return info.param.name; });

TEST(MidiPlayer, OpenSendsThePathItWasGiven) {
    MidiPlayer player;
    ASSERT_TRUE(player.open(Tune));
    ASSERT_EQ(headless::sequencerCommands().size(), 1u);
    // The recorder keeps the path of each open, so this shows the player passes the caller's path
    // through rather than a copy of its own.
    EXPECT_EQ(headless::sequencerCommands()[0].path, Tune);
}

// The held device is playing when destroyed, yet only close follows play in the log: destruction
// sends no stop, and the never-opened player sends nothing at all.
TEST(MidiPlayer, DestructionClosesTheHeldDeviceOnly) {
    {
        MidiPlayer held;
        ASSERT_TRUE(held.open(Tune));
        ASSERT_TRUE(held.play(window()));
    }
    { MidiPlayer neverOpened; }
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{"open", 1, true, false},
                                               {"seek", 1, true, false},
                                               {"play", 1, true, true},
                                               {"close", 1, true, false}}));
}

}  // namespace
