// The main loop as the player meets it: titles, the F1 switch, Escape, closing, minimising.
#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "support/observations.h"

using namespace platform;

namespace {

// Gathers the title of every window the headless backend recorded, in the order they were opened,
// so a switch that reopens the window shows up as one more entry in the list.
std::vector<std::string> titles() {
    std::vector<std::string> result;
    for (const auto& window : headless::windows()) result.push_back(window.title);
    return result;
}

// One flag per recorded window, in the same order as titles(); {false, true, false} reads as
// opened windowed, switched to full screen, then switched back.
std::vector<bool> fullscreenFlags() {
    std::vector<bool> result;
    for (const auto& window : headless::windows()) result.push_back(window.fullscreen);
    return result;
}

}  // namespace

// Three scripted frames, then the game ends with code zero; exactly three frames are counted, and
// the first has the 640 by 480 size of the first window.
TEST(MainLoop, FirstWindowIsWindowedAndTitledThenClosingEndsWithCodeZero) {
    headless::frame(3);
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(titles(), std::vector<std::string>{"RPG v. 0.1"});
    // The style is checked through a mask, so extra style bits on the window do not fail the test.
    EXPECT_EQ(headless::windows()[0].style & windowStyle::OverlappedWindow, windowStyle::OverlappedWindow);
    EXPECT_EQ(headless::frameCount(), 3);
    EXPECT_EQ(headless::frames()[0].width, 640);
    EXPECT_EQ(headless::frames()[0].height, 480);
    expectEverythingReleased();
}

TEST(MainLoop, F1SwitchesToFullScreenAndBackEachTitledVardelStyle) {
    // With the full-screen mode available, F1 opens a full-screen window without asking, so no
    // message box may appear.
    headless::setFullscreenModeAvailable(true);
    headless::frame();
    headless::press(key::F1);
    headless::press(key::F1);
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"RPG v. 0.1", "RPG Game Vardel Style", "RPG Game Vardel Style"}));
    EXPECT_EQ(fullscreenFlags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(headless::windows()[1].style & windowStyle::Popup, windowStyle::Popup);
    EXPECT_TRUE(headless::messageBoxes().empty());
    expectEverythingReleased();
}

// The key is never released: the switch reacts to each key-down message and not to the key being
// held. So the three frames in between add no window, and the second key-down switches back.
TEST(MainLoop, HoldingF1TogglesOnceForEveryKeyDownMessage) {
    headless::setFullscreenModeAvailable(true);
    headless::keyDown(key::F1);
    headless::frame(3);          // held: no new key-down, no new switch
    headless::keyDown(key::F1);  // auto-repeat
    headless::frame();
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(fullscreenFlags(), (std::vector<bool>{false, true, false}));
}

TEST(MainLoop, F1WorksWhileMinimisedAndNothingIsDrawnThen) {
    headless::setFullscreenModeAvailable(true);
    headless::frame();
    // The two frames while minimised are not drawn, yet the loop still reads the keyboard, so the
    // F1 below is acted on.
    headless::minimise();
    headless::frame(2);
    headless::keyDown(key::F1);
    headless::frame();
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(fullscreenFlags(), (std::vector<bool>{false, true}));
    // One frame before minimising; the new window is shown active, so frames resume after F1.
    EXPECT_EQ(headless::frameCount(), 1);
}

// Only a quit made by the game can end this run. The Escape held while minimised is ignored until
// the restore, and then the loop ends before drawing any restored frame, so the frame count stays
// at one.
TEST(MainLoop, EscapeEndsOnlyWhileNotMinimised) {
    headless::endScriptWithoutClose();
    headless::frame();
    headless::minimise();
    headless::keyDown(key::Escape);
    headless::frame(5);
    headless::restore();
    headless::frame(5);
    EXPECT_EQ(gameMain(), 0);  // a player's quit is a normal end
    EXPECT_EQ(headless::frameCount(), 1);
    EXPECT_EQ(headless::windows().size(), 1u);
    expectEverythingReleased();
}

// Both keys are down in the same pass: the full-screen window is opened before the loop ends, and
// that pass draws no frame.
TEST(MainLoop, EscapeAndF1InOnePassSwitchFirstThenEnd) {
    headless::setFullscreenModeAvailable(true);
    headless::endScriptWithoutClose();
    headless::frame();
    headless::keyDown(key::Escape);
    headless::keyDown(key::F1);
    headless::frame();
    headless::frame(3);
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(fullscreenFlags(), (std::vector<bool>{false, true}));
    EXPECT_EQ(headless::frameCount(), 1);
    expectEverythingReleased();
}

TEST(MainLoop, SystemKeysAreNotRecorded) {
    // F10 and Alt combinations arrive as system keys; an Escape that arrives that way does not quit.
    headless::systemKeyDown(key::Escape);
    headless::frame(2);
    headless::systemKeyDown(key::F1);
    headless::frame(2);
    EXPECT_EQ(gameMain(), 0);
    // Four frames are drawn and no second window is opened: neither key had any effect.
    EXPECT_EQ(headless::frameCount(), 4);
    EXPECT_EQ(headless::windows().size(), 1u);
}

// The filter keeps only the teardown calls. They must run in this order: release the current
// context, delete it, release the device context, destroy the window, unregister the class.
TEST(MainLoop, ClosingTheWindowTakesEverythingDownInOrder) {
    headless::frame();
    headless::closeWindow();
    headless::frame(3);  // never reached: the quit comes first
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(headless::frameCount(), 1);
    std::vector<std::string> tail;
    for (const auto& line : headless::callLog())
        if (line.rfind("makeCurrent none", 0) == 0 || line == "deleteContext" || line == "releaseDC" ||
            line == "destroyWindow" || line.rfind("unregisterClass", 0) == 0)
            tail.push_back(line);
    EXPECT_EQ(tail, (std::vector<std::string>{"makeCurrent none", "deleteContext", "releaseDC",
                                              "destroyWindow", "unregisterClass OpenGL"}));
}
