// The fixture of the screen tests: the real entry routine on a script (driver::ScriptedGame) in a
// scratch data folder with the coded glyph sheet, so that the frames can be read back as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_driver.h"
#include "support/scratch_data.h"
#include "support/screen_reader.h"

class ScreenTest : public ::testing::Test, protected driver::ScriptedGame {
  protected:
    ScreenTest() { data.useCodedGlyphSheet(); }

    // Runs the scripted game to its end.
    void run() { ASSERT_EQ(ScriptedGame::run(), ""); }

    struct Seen {
        int frame;
        std::string screen;  // as screenShown() names it
    };
    void expectScreens(const std::vector<Seen>& seen) const {
        for (const Seen& expected : seen)
            EXPECT_EQ(screenShown(shot(expected.frame)), expected.screen) << "frame " << expected.frame;
    }

    ScratchData data;
};
