// The title menu and the how-to-play page, driven through the real entry routine and read back
// from the drawn frames (coded glyph sheet).
#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "support/screen_test.h"

using namespace platform;
using Colour = GlyphColour;

using TitleTest = ScreenTest;

TEST_F(TitleTest, ShowsTheNameTheCreditAndTheEntryUnderTheCursorInRed) {
    const int start = drawFrames();
    const int howToPlay = pressKey(key::Down);
    run();
    expectTexts(shot(start), {{120, 180, "RPG GAME VARDEL STYLE.", Colour::White, 0},
                              {180, 220, "A tale of the land of Vardel", Colour::White},
                              {240, 260, "Start", Colour::Red},
                              {240, 300, "How to Play", Colour::White}});
    expectTexts(shot(howToPlay),
                {{240, 260, "Start", Colour::White}, {240, 300, "How to Play", Colour::Red}});
}

// The page's three key lines are small print; the tabs of the last one are drawn as glyphs too.
TEST_F(TitleTest, HowToPlayPageShowsTheKeys) {
    pressKey(key::Down);
    const int page = pressKey(key::Enter);
    run();
    expectTexts(shot(page), {{20, 20, "HOW TO PLAY", Colour::White},
                             {40, 40, "Directional arrows    - Movement", Colour::White, 2},
                             {40, 50, "Escape key            - Quit Program", Colour::White, 2},
                             {40, 60, "Insert key\t\t\t- Go to previous menu", Colour::White, 2}});
    EXPECT_EQ(readGlyphAt(shot(page), 40 + 10 * 9, 60, 2).glyph, 105);  // the first tab
}

// Enter on "How to Play" opens the page in the next frame. Backspace, read without a latch,
// leaves it in the frame after it is first seen, whenever the page comes up while it is held;
// the title does not read Backspace. The title comes back with "How to Play" under the cursor.
TEST_F(TitleTest, EnterOpensThePageAndBackspaceLeavesIt) {
    pressKey(key::Down);
    const int opened = pressKey(key::Enter);
    keysDown({key::Backspace});
    const int backspaceSeen = drawFrames();
    const int stillHeld = drawFrames(3);
    const int pageOnce = pressKey(key::Enter);  // the page comes up, sees Backspace and leaves again
    const int titleAgain = drawFrames();
    keysUp({key::Backspace});
    const int released = drawFrames();
    const int reopened = pressKey(key::Enter);
    run();
    expectScreens({{opened - 1, "title"},  // the frame that saw Enter
                   {opened, "how to play"},
                   {backspaceSeen, "how to play"},
                   {backspaceSeen + 1, "title"},
                   {stillHeld, "title"},
                   {pageOnce, "how to play"},
                   {titleAgain, "title"},
                   {released, "title"},
                   {reopened, "how to play"}});
    expectTexts(shot(released), {{240, 300, "How to Play", Colour::Red}});
}
