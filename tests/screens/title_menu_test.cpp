// The title menu and the how-to-play page, driven through the real entry routine and read back
// from the drawn frames (coded glyph sheet).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "support/scratch_data.h"
#include "support/screen_reader.h"

using namespace platform;
using headless::Frame;
using Colour = GlyphColour;

namespace {

int scriptedFrames = 0;

// Draws count frames with the keys as they are; returns the index of the last one.
int drawFrames(int count = 1) {
    headless::frame(count);
    scriptedFrames += count;
    return scriptedFrames - 1;
}

// The key stays down for heldFrames frames, then goes up and one more frame is drawn; returns the
// index of that last frame.
int pressKey(int key, int heldFrames = 1) {
    headless::keyDown(key);
    drawFrames(heldFrames);
    headless::keyUp(key);
    return drawFrames();
}

const Frame& shot(int index) { return headless::frames().at(std::size_t(index)); }

struct Text {
    int x, y, style;
    std::string text;
    Colour colour;
};

void expectTexts(const Frame& frame, const std::vector<Text>& texts) {
    for (const Text& expected : texts) {
        SCOPED_TRACE("\"" + expected.text + "\" at " + std::to_string(expected.x) + "," +
                     std::to_string(expected.y));
        const std::string line = readLine(frame, expected.x, expected.y, expected.style);
        EXPECT_EQ(line, expected.text);
        EXPECT_EQ(readText(frame, expected.x, expected.y, expected.style, line.size()).colour,
                  expected.colour);
    }
}

bool showsTitle(const Frame& frame) { return readLine(frame, 120, 180, 0) == "RPG GAME VARDEL STYLE."; }
bool showsHowToPlay(const Frame& frame) { return readLine(frame, 20, 20, 1) == "HOW TO PLAY"; }

class TitleTest : public ::testing::Test {
  protected:
    TitleTest() { data.useCodedGlyphSheet(); }

    void run() {
        ASSERT_EQ(gameMain(), 0);
        ASSERT_EQ(headless::frameCount(), scriptedFrames);
    }

    ScratchData data;
};

}  // namespace

TEST_F(TitleTest, ShowsTheNameTheCreditAndTheEntryUnderTheCursorInRed) {
    const int start = drawFrames();
    const int howToPlay = pressKey(key::Down);
    run();
    expectTexts(shot(start), {{120, 180, 0, "RPG GAME VARDEL STYLE.", Colour::White},
                              {180, 220, 1, "A tale of the land of Vardel", Colour::White},
                              {240, 260, 1, "Start", Colour::Red},
                              {240, 300, 1, "How to Play", Colour::White}});
    expectTexts(shot(howToPlay),
                {{240, 260, 1, "Start", Colour::White}, {240, 300, 1, "How to Play", Colour::Red}});
}

// The page's three key lines are small print; the tabs of the last one are drawn as glyphs too.
TEST_F(TitleTest, HowToPlayPageShowsTheKeys) {
    pressKey(key::Down);
    const int page = pressKey(key::Enter);
    run();
    expectTexts(shot(page), {{20, 20, 1, "HOW TO PLAY", Colour::White},
                             {40, 40, 2, "Directional arrows    - Movement", Colour::White},
                             {40, 50, 2, "Escape key            - Quit Program", Colour::White},
                             {40, 60, 2, "Insert key\t\t\t- Go to previous menu", Colour::White}});
    EXPECT_EQ(readGlyphAt(shot(page), 40 + 10 * 9, 60, 2).glyph, 105);  // the first tab
}

// Enter on "How to Play" opens the page in the next frame. Backspace, read without a latch,
// leaves it in the frame after it is first seen, whenever the page comes up while it is held;
// the title does not read Backspace. The title comes back with "How to Play" under the cursor.
TEST_F(TitleTest, EnterOpensThePageAndBackspaceLeavesIt) {
    pressKey(key::Down);
    const int opened = pressKey(key::Enter);
    headless::keyDown(key::Backspace);
    const int backspaceSeen = drawFrames();
    const int stillHeld = drawFrames(3);
    const int pageOnce = pressKey(key::Enter);  // the page comes up, sees Backspace and leaves again
    const int titleAgain = drawFrames();
    headless::keyUp(key::Backspace);
    const int released = drawFrames();
    const int reopened = pressKey(key::Enter);
    run();
    EXPECT_TRUE(showsTitle(shot(opened - 1)));  // the frame that saw Enter
    EXPECT_TRUE(showsHowToPlay(shot(opened)));
    EXPECT_TRUE(showsHowToPlay(shot(backspaceSeen)));
    EXPECT_TRUE(showsTitle(shot(backspaceSeen + 1)));
    EXPECT_TRUE(showsTitle(shot(stillHeld)));
    EXPECT_TRUE(showsHowToPlay(shot(pageOnce)));
    EXPECT_TRUE(showsTitle(shot(titleAgain)));
    EXPECT_TRUE(showsTitle(shot(released)));
    expectTexts(shot(released), {{240, 300, 1, "How to Play", Colour::Red}});
    EXPECT_TRUE(showsHowToPlay(shot(reopened)));
}
