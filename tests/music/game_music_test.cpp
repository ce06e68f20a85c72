// The prelude as the game plays it: opened and played with the current window at start and again
// after every switch between window and full screen, one device at a time, closed after the
// window at shutdown; a missing tune or a refusing sequencer leaves the game silent, never a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "data_files.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "support/scratch_data.h"
#include "music/sent_commands.h"

namespace {

const char* const TunePath = datafiles::Tune;

std::vector<Sent> sent() { return sentSince(0); }

// What init sends for a device that opens, and for a tune that cannot be opened.
std::vector<Sent> startsOn(unsigned id) {
    return {{"open", id, true, false}, {"seek", id, true, false}, {"play", id, true, true}};
}
const std::vector<Sent> StartsSilent = {
    {"open", 0, false, false}, {"seek", 0, false, false}, {"play", 0, false, true}};
Sent closes(unsigned id) { return {"close", id, true, false}; }

std::vector<Sent> operator+(std::vector<Sent> a, const std::vector<Sent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Fault {
    headless::Operation operation;
    int nth;
};

struct GameCase {
    const char* name;
    int switches;  // F1 presses, each followed by a frame
    bool tunePresent;
    std::vector<Fault> faults;
    std::vector<Sent> expected;  // the whole run
};

void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }

using Op = headless::Operation;

const GameCase Cases[] = {
    {"StartPlaysThePreludeWithTheWindowUntilShutdown",
     0,
     true,
     {},
     startsOn(1) + std::vector<Sent>{closes(1)}},
    {"SwitchReopensSoOneTunePlaysFromItsStart",
     1,
     true,
     {},
     startsOn(1) + std::vector<Sent>{closes(1)} + startsOn(2) + std::vector<Sent>{closes(2)}},
    {"EverySwitchKeepsOneDevice",
     2,
     true,
     {},
     startsOn(1) + std::vector<Sent>{closes(1)} + startsOn(2) + std::vector<Sent>{closes(2)} + startsOn(3) +
         std::vector<Sent>{closes(3)}},
    {"MissingTuneStaysSilentThroughSwitches", 1, false, {}, StartsSilent + StartsSilent},
    {"RefusedReopenAfterASwitchStaysSilent",
     1,
     true,
     {{Op::SequencerOpen, 2}},
     startsOn(1) + std::vector<Sent>{closes(1)} + StartsSilent},
    {"RefusedPlayStaysSilentAndStillCloses",
     0,
     true,
     {{Op::SequencerPlay, 1}},
     std::vector<Sent>{
         {"open", 1, true, false}, {"seek", 1, true, false}, {"play", 1, false, true}, closes(1)}},
};

class GameMusic : public ::testing::TestWithParam<GameCase> {};

TEST_P(GameMusic, PlaysOneTuneAtATimeAndNeverComplains) {
    const GameCase& c = GetParam();
    ScratchData data;
    if (!c.tunePresent) data.remove(TunePath);
    for (const Fault& fault : c.faults) headless::failCall(fault.operation, fault.nth);
    headless::setFullscreenModeAvailable(true);
    headless::frame();
    for (int i = 0; i < c.switches; ++i) {
        headless::press(platform::key::F1);
        headless::frame();
    }

    EXPECT_EQ(gameMain(), 0);

    EXPECT_EQ(sent(), c.expected);
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_GT(headless::frameCount(), c.switches);  // the game ran on, music or not
    for (const auto& command : headless::sequencerCommands()) {
        if (command.command == "open") {
            EXPECT_EQ(command.path, TunePath);
        }
    }

    // Never two devices at once, none left at the end.
    int held = 0;
    for (const Sent& s : sent()) {
        if (s.command == "open" && s.succeeded) ++held;
        if (s.command == "close" && s.succeeded) --held;
        EXPECT_LE(held, 1);
    }
    EXPECT_EQ(held, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GameMusic, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return info.param.name; });

// At shutdown the window goes first, then the music (the table shows that the Game's own end
// sends nothing more).
TEST(GameMusicShutdown, WindowClosesBeforeTheMusic) {
    headless::frame(2);
    EXPECT_EQ(gameMain(), 0);
    const auto& log = headless::callLog();
    const auto lastDestroy = std::find(log.rbegin(), log.rend(), "destroyWindow");
    const auto musicClose = std::find(log.begin(), log.end(), "sequencer close 1");
    ASSERT_NE(lastDestroy, log.rend());
    ASSERT_NE(musicClose, log.end());
    EXPECT_LT(log.rend() - lastDestroy - 1, musicClose - log.begin());
}

}  // namespace
