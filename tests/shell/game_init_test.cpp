// Loading the game's files when the window opens, and again after every switch: what the player is
// told when files are missing, and that the game carries on.
#include <gtest/gtest.h>

#include "data_files.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "support/observations.h"
#include "support/scratch_data.h"

using namespace platform;

TEST(GameInit, AMissingPictureIsReportedOnceByNameAndTheGameCarriesOn) {
    ScratchData data;
    data.remove(datafiles::FighterUpMask);
    headless::frame(2);
    EXPECT_EQ(gameMain(), 0);
    ASSERT_EQ(boxTexts(),
              std::vector<std::string>{std::string("Failed to load ") + datafiles::FighterUpMask});
    EXPECT_EQ(headless::messageBoxes()[0].caption, "ERROR");
    EXPECT_EQ(headless::messageBoxes()[0].flags, box::Ok | box::IconExclamation);
    EXPECT_EQ(headless::frameCount(), 2);
}

TEST(GameInit, EverythingIsLoadedInItsOrderAndAgainAfterTheSwitch) {
    ScratchData data;
    data.remove("data");  // nothing at all: every load reports, in the order of loading
    headless::setFullscreenModeAvailable(true);
    headless::frame();
    headless::press(key::F1);
    EXPECT_EQ(gameMain(), 0);

    const std::vector<std::string> order = {"fighter",       "fightermask",
                                            "fighter_right", "fightermask_right",
                                            "fighter_down",  "fighter_down_mask",
                                            "fighter_up",    "fighter_up_mask",
                                            "wmage",         "grass",
                                            "hill",          "forest",
                                            "water",         "town",
                                            "mountain",      "desert",
                                            "dungeon",       "dirt",
                                            "wall",          "treasure",
                                            "stair",         "bridge",
                                            "castle",        "Font"};
    std::vector<std::string> once;
    for (const auto& name : order) once.push_back("Failed to load data/" + name + ".bmp");
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(boxTexts(), twice);
    // Without its tune the game stays silent and says nothing more; it still draws.
    EXPECT_EQ(headless::frameCount(), 3);
}
