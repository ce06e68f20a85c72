// Character creation as the player meets it: the gender, class, skill and name screens, driven
// through the real entry routine with scripted keys and read back from the drawn frames (coded
// glyph sheet, small coded portraits).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "character/character.h"
#include "data_files.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "screens/name_screen.h"
#include "screens/skill_screen.h"
#include "shell/game.h"
#include "shell/window.h"
#include "support/bmp_builder.h"
#include "support/screen_test.h"

using namespace platform;
using headless::Frame;
using Colour = GlyphColour;

namespace {

constexpr int Monk = 1;
constexpr int Bard = 3;
constexpr int Thief = 6;

constexpr int letter(char capital) { return key::A + (capital - 'A'); }

int numberAt(const Frame& frame, int x, int y) {
    const std::string text = readPrinted(frame, x, y).text;
    int value = INT_MIN;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<int> statsShown(const Frame& frame) {
    std::vector<int> stats;
    for (int row = 0; row < CharacterStatCount; ++row) stats.push_back(numberAt(frame, 260, 120 + 20 * row));
    return stats;
}

int poolShown(const Frame& frame) { return numberAt(frame, 580, 100); }

std::string nameShown(const Frame& frame) { return readPrinted(frame, 40, 320).text; }

// The eight stat rows of the skill and name screens, the first in its own colour.
std::vector<ExpectedText> statRows(Colour first) {
    const char* const names[] = {"Strength",   "Accuracy",     "Agility",  "Intelligence",
                                 "Meditation", "Creativeness", "Charisma", "Luck"};
    std::vector<ExpectedText> rows;
    for (int row = 0; row < 8; ++row)
        rows.push_back({40, 120 + 20 * row, names[row], row ? Colour::White : first});
    return rows;
}

// ---- Portraits ------------------------------------------------------------------------------------

// A 32x32 picture: left half, right half, and the top quarter in colours of their own, so a frame
// shows which way round the picture was drawn.
struct PortraitColours {
    std::uint32_t left, right, top;  // 0xRRGGBB
};
constexpr PortraitColours FighterPicture{0xC83C00, 0x00C83C, 0x3C00C8};
constexpr PortraitColours MagePicture{0xB4B400, 0x00B4B4, 0xB400B4};

std::vector<std::uint8_t> portraitFile(const PortraitColours& colours) {
    return bmp::picture(32, 32, [&](int x, int y) {
        return y < 8 ? colours.top : x < 16 ? colours.left : colours.right;
    });
}

Frame::Pixel pixelOf(std::uint32_t rgb) { return {int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)}; }

bool black(const Frame& frame, int x, int y) { return frame.at(x, y) == Frame::Pixel{0, 0, 0}; }

// The portrait fills x left..left+124, y 0..99: the picture's right half on the left of the
// screen, its top at the top.
void expectPortrait(const Frame& frame, int left, const PortraitColours& colours) {
    SCOPED_TRACE("portrait from x " + std::to_string(left));
    EXPECT_EQ(frame.at(left + 20, 60), pixelOf(colours.right));
    EXPECT_EQ(frame.at(left + 104, 60), pixelOf(colours.left));
    EXPECT_EQ(frame.at(left + 62, 8), pixelOf(colours.top));
    for (int y : {0, 50, 99}) {
        EXPECT_FALSE(black(frame, left, y));
        EXPECT_FALSE(black(frame, left + 124, y));
        EXPECT_TRUE(black(frame, left - 1, y));
        EXPECT_TRUE(black(frame, left + 125, y));
    }
}

// Nothing right of the headings, where a portrait would be ("CHARACTER SELECTION" reaches x 306
// at y 20 to 35).
void expectNoPortrait(const Frame& frame) {
    int drawn = 0;
    for (int y = 0; y < 100; y += 3)
        for (int x = 250; x < 480; x += 3)
            drawn += (y >= 20 && y < 36 && x < 307) || black(frame, x, y) ? 0 : 1;
    EXPECT_EQ(drawn, 0) << "pixels drawn where no portrait belongs";
}

// ---- The fixture: the game on the coded glyph sheet and coded portraits ----------------------------

class CreationTest : public ScreenTest {
  protected:
    CreationTest() {
        data.put(datafiles::Fighter, portraitFile(FighterPicture));
        data.put(datafiles::Wmage, portraitFile(MagePicture));
    }

    // From a fresh start (every cursor at its first entry) to the screen named.
    void toGenderMenu() { pressKey(key::Enter); }
    void toClassMenu(int gender) {
        toGenderMenu();
        pressTimes(key::Down, gender);
        pressKey(key::Enter);
    }
    void toSkillScreen(int gender, int classIndex) {
        toClassMenu(gender);
        pressTimes(key::Down, classIndex);
        pressKey(key::Enter);
    }
    // Leaves the skill cursor on "Next >>".
    void toNameScreen(int gender, int classIndex) {
        toSkillScreen(gender, classIndex);
        pressKey(key::Up);
        pressKey(key::Enter);
    }
};

}  // namespace

// ---- Layouts ----------------------------------------------------------------------------------------

TEST_F(CreationTest, GenderMenuShowsTheEntryUnderTheCursorRedInBrackets) {
    toGenderMenu();
    const int male = lastFrame();
    const int female = pressKeys({key::Down});
    run();
    expectTexts(shot(male), {{20, 20, "CHARACTER SELECTION", Colour::White},
                             {40, 40, "<Male>", Colour::Red},
                             {40, 60, "Female", Colour::White}});
    expectTexts(shot(female), {{40, 40, "Male", Colour::White}, {40, 60, "<Female>", Colour::Red}});
}

TEST_F(CreationTest, ClassMenuShowsTheGenderAndTheEightClassesInIndexOrder) {
    toClassMenu(screen::Female);
    const int fighter = lastFrame();
    const int inventor = pressKeys({key::Up});
    run();
    expectTexts(shot(fighter), {{20, 20, "CHARACTER SELECTION", Colour::White},
                                {40, 40, "Female", Colour::White},
                                {20, 60, "Character Class", Colour::White},
                                {40, 80, "<Fighter>", Colour::Red},
                                {40, 100, "Monk", Colour::White},
                                {40, 120, "Alchemist", Colour::White},
                                {40, 140, "Bard", Colour::White},
                                {40, 160, "Mage", Colour::White},
                                {40, 180, "Summoner", Colour::White},
                                {40, 200, "Thief", Colour::White},
                                {40, 220, "Inventor", Colour::White}});
    expectTexts(shot(inventor), {{40, 80, "Fighter", Colour::White}, {40, 220, "<Inventor>", Colour::Red}});
}

TEST_F(CreationTest, SkillScreenShowsHeadingPoolRowsValuesAndPortrait) {
    toSkillScreen(screen::Male, screen::Fighter);
    const int arrived = lastFrame();
    pressKeys({key::Down});
    pressTimes(key::Right, 3);
    const int moved = pressKeys({key::Up});
    run();
    expectTexts(shot(arrived), statRows(Colour::Red));
    expectTexts(shot(arrived), {{20, 20, "CHARACTER SELECTION", Colour::White},
                                {40, 40, "Male", Colour::White},
                                {20, 60, "Character Class", Colour::White},
                                {40, 80, "Fighter", Colour::White},
                                {20, 100, "Skill Distribution", Colour::White},
                                {320, 100, "Points Remaining", Colour::White},
                                {580, 100, "25", Colour::White},
                                {40, 280, "Next >>", Colour::White}});
    for (int row = 0; row < CharacterStatCount; ++row)
        expectTexts(shot(arrived), {{260, 120 + 20 * row, "0", Colour::White}});
    expectPortrait(shot(arrived), 300, FighterPicture);

    // The value of the row under the cursor stays white.
    expectTexts(shot(moved), {{580, 100, "22", Colour::White},
                              {40, 120, "Strength", Colour::Red},
                              {260, 120, "0", Colour::White},
                              {40, 140, "Accuracy", Colour::White},
                              {260, 140, "3", Colour::White}});
}

TEST_F(CreationTest, NameScreenSummarisesTheCharacterWithoutCursorOrPool) {
    toSkillScreen(screen::Female, screen::Alchemist);
    pressTimes(key::Right, 3);
    pressTimes(key::Up, 2);  // over "Next >>" to Luck
    pressTimes(key::Right, 2);
    pressKeys({key::Down});  // "Next >>"
    pressKeys({key::Enter});
    pressKeys({key::A, letter('B')});
    pressKeys({key::Space});
    const int summary = pressKeys({letter('C')});
    run();
    const Frame& frame = shot(summary);
    expectTexts(frame, statRows(Colour::White));
    expectTexts(frame, {{20, 20, "CHARACTER SELECTION", Colour::White},
                        {40, 40, "Female", Colour::White},
                        {20, 60, "Character Class", Colour::White},
                        {40, 80, "Alchemist", Colour::White},
                        {20, 100, "Skill Distribution", Colour::White},
                        {260, 120, "3", Colour::White},
                        {260, 260, "2", Colour::White},
                        {20, 300, "Name", Colour::White},
                        {40, 320, "AB C", Colour::White},
                        {320, 100, "", Colour::None},
                        {580, 100, "", Colour::None},
                        {40, 280, "", Colour::None}});
    EXPECT_EQ(statsShown(frame), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 2}));
    expectPortrait(frame, 330, MagePicture);
}

// Every class on both summary screens: only Fighter and Alchemist have a portrait, each its own,
// at a place that follows the length of the class name.
TEST_F(CreationTest, OnlyFighterAndAlchemistShowAPortraitOnTheSkillAndNameScreens) {
    toClassMenu(screen::Male);
    std::vector<int> skillFrames, nameFrames;
    for (int classIndex = 0; classIndex < screen::ClassCount; ++classIndex) {
        if (classIndex > 0) pressKeys({key::Down});
        skillFrames.push_back(pressKeys({key::Enter}));
        if (classIndex == 0) pressKeys({key::Up});  // the skill cursor stays on "Next >>" from now on
        nameFrames.push_back(pressKeys({key::Enter}));
        pressKeys({key::Insert});
    }
    run();
    for (int classIndex = 0; classIndex < screen::ClassCount; ++classIndex) {
        SCOPED_TRACE(className(classIndex));
        for (const int index : {skillFrames[classIndex], nameFrames[classIndex]}) {
            const Frame& frame = shot(index);
            EXPECT_EQ(readPrinted(frame, 40, 80).text, className(classIndex));
            if (classIndex == screen::Fighter)
                expectPortrait(frame, 300, FighterPicture);
            else if (classIndex == screen::Alchemist)
                expectPortrait(frame, 330, MagePicture);
            else
                expectNoPortrait(frame);
        }
        EXPECT_EQ(screenShown(shot(skillFrames[classIndex])), "skill");
        EXPECT_EQ(screenShown(shot(nameFrames[classIndex])), "name");
    }
}

// Indexes that no menu delivers: any gender but 0 reads "Female", any class outside 0..6
// "Inventor" without a portrait, and stats are shown as passed.
TEST(NameScreenAlone, ShowsUnknownIndexesAsFemaleAndInventorAndStatsUnchanged) {
    ScratchData data;
    data.useCodedGlyphSheet();
    {
        driver::SteppedGame game;
        ASSERT_TRUE(game.opened());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        EXPECT_EQ(nameScreen.runFrame(5, 12, 0, -3, 7, 0, 0, 0, 0, 100), screen::Naming);
        swapBuffers(deviceContext);
    }
    const Frame& frame = headless::frames().back();
    expectTexts(frame, {{40, 40, "Female", Colour::White}, {40, 80, "Inventor", Colour::White}});
    EXPECT_EQ(statsShown(frame), (std::vector<int>{0, -3, 7, 0, 0, 0, 0, 100}));
    expectNoPortrait(frame);
}

// ---- Menus --------------------------------------------------------------------------------------------

// On every menu: Up from the first entry wraps to the last, Down from the last to the first, a
// held key moves once, and Down and Up in one frame leave the cursor where it was.
TEST_F(CreationTest, EveryMenuWrapsMovesOncePerPressAndUndoesDownWithUp) {
    struct Check {
        int frame;
        MenuEntries menu;
        int entry;
    };
    std::vector<Check> checks;
    const MenuEntries menus[] = {TitleEntries, GenderEntries, ClassEntries, SkillRows};
    drawFrames();
    for (const MenuEntries& menu : menus) {
        const int last = menu.entries - 1;
        checks.push_back({lastFrame(), menu, 0});
        checks.push_back({pressKeys({key::Up}, 2), menu, last});  // held over two frames
        checks.push_back({pressKeys({key::Down}, 2), menu, 0});
        checks.push_back({pressKeys({key::Down}), menu, 1});
        checks.push_back({pressKeys({key::Down, key::Up}), menu, 1});
        checks.push_back({pressKeys({key::Up, key::Down}), menu, 1});
        checks.push_back({pressKeys({key::Up}), menu, 0});
        pressKeys({key::Enter});  // on to the next menu with its first entry
    }
    run();
    for (const Check& check : checks)
        EXPECT_EQ(redEntry(shot(check.frame), check.menu), check.entry) << "frame " << check.frame;
}

// The Enter that leaves a screen is still latched on the next one and does nothing there until it
// is released; and each confirmation shows only in the frame after the one that saw it.
TEST_F(CreationTest, TheEnterThatLeavesAScreenDoesNotActOnTheNextOne) {
    const int title = pressKeys({key::Enter}, 3) - 3;
    const int gender = pressKeys({key::Enter}, 3) - 3;
    const int classMenu = pressKeys({key::Enter}, 3) - 3;
    pressKeys({key::Up});      // "Next >>"
    pressKeys({key::Insert});  // back to the class menu, to come again with Enter held
    const int classAgain = pressKeys({key::Enter}, 3) - 3;
    const int skill = pressKeys({key::Enter}, 3) - 3;
    const int name = pressKeys({key::Enter}, 3) - 3;
    run();
    expectScreens({{title, "title"},
                   {title + 1, "gender"},
                   {title + 3, "gender"},
                   {gender, "gender"},
                   {gender + 1, "class"},
                   {gender + 3, "class"},
                   {classMenu, "class"},
                   {classMenu + 1, "skill"},
                   {classMenu + 3, "skill"},
                   {classAgain, "class"},
                   {classAgain + 1, "skill"},
                   {classAgain + 3, "skill"},
                   {skill, "skill"},
                   {skill + 1, "name"},
                   {skill + 3, "name"},
                   {name, "name"},
                   {name + 1, "world"},
                   {name + 3, "world"}});
    EXPECT_EQ(redEntry(shot(title + 3), GenderEntries), 0);
    EXPECT_EQ(redEntry(shot(gender + 3), ClassEntries), 0);
    EXPECT_EQ(redEntry(shot(classAgain + 3), SkillRows), SkillScreen::NextRow);
}

// Insert, read with no latch: one frame of it goes back one screen, and a longer press goes on
// back through the menu it reached, as often as that menu comes up. The menus come back with
// the last choice highlighted.
TEST_F(CreationTest, InsertGoesBackOneScreenAndHeldLongerTwo) {
    toNameScreen(screen::Female, 1);
    const int fromName = pressKeys({key::Insert});
    pressKeys({key::Enter});
    pressKeys({key::Enter});
    const int fromNameHeld = pressKeys({key::Insert}, 2);
    pressKeys({key::Enter});
    pressKeys({key::Enter});
    const int fromSkill = pressKeys({key::Insert});
    pressKeys({key::Enter});
    const int fromSkillHeld = pressKeys({key::Insert}, 2);
    pressKeys({key::Enter});
    const int fromClass = pressKeys({key::Insert});
    const int onGender = pressKeys({key::Insert}, 3);
    keysDown({key::Insert});  // held while a gender is confirmed: the class menu shows for one frame
    drawFrames();
    const int classOnce = pressKeys({key::Enter});
    const int genderAgain = drawFrames();
    keysUp({key::Insert});
    drawFrames();
    run();
    expectScreens({{fromName - 1, "name"},
                   {fromName, "class"},
                   {fromNameHeld - 2, "name"},
                   {fromNameHeld - 1, "class"},
                   {fromNameHeld, "gender"},
                   {fromSkill - 1, "skill"},
                   {fromSkill, "class"},
                   {fromSkillHeld - 2, "skill"},
                   {fromSkillHeld - 1, "class"},
                   {fromSkillHeld, "gender"},
                   {fromClass - 1, "class"},
                   {fromClass, "gender"},
                   {onGender, "gender"},
                   {classOnce, "class"},
                   {genderAgain, "gender"}});
    EXPECT_EQ(redEntry(shot(fromName), ClassEntries), 1);
    EXPECT_EQ(redEntry(shot(fromNameHeld), GenderEntries), screen::Female);
    EXPECT_EQ(redEntry(shot(fromSkill), ClassEntries), 1);
    EXPECT_EQ(redEntry(shot(onGender), GenderEntries), screen::Female);
}

// Keys a screen does not read leave its frame exactly as it was.
TEST_F(CreationTest, KeysAScreenDoesNotReadChangeNothing) {
    struct Pair {
        int before, after;
        std::string screen;
    };
    struct Step {
        std::vector<int> keys;
        std::vector<int> unread;
        const char* screen;
    };
    const Step steps[] = {
        {{}, {key::Insert, key::Backspace, key::Left, key::Right, key::A, key::Space}, "title"},
        {{key::Down, key::Enter},
         {key::Insert, key::Enter, key::Up, key::Down, key::Left, key::Right},
         "how to play"},
        {{key::Backspace, key::Up, key::Enter},
         {key::Insert, key::Left, key::Right, key::Backspace, key::A},
         "gender"},
        {{key::Enter}, {key::Left, key::Right, key::Backspace, key::Space}, "class"},
        {{key::Enter}, {key::Backspace, key::A, key::Space}, "skill"},
    };
    std::vector<Pair> checks;
    drawFrames();
    for (const Step& step : steps) {
        for (int key : step.keys) pressKeys({key});
        for (int key : step.unread) {
            const int before = lastFrame();
            checks.push_back({before, pressKeys({key}), step.screen});
        }
    }
    run();
    for (const Pair& check : checks) {
        SCOPED_TRACE("frame " + std::to_string(check.after));
        EXPECT_EQ(screenShown(shot(check.after)), check.screen);
        EXPECT_TRUE(shot(check.before).rgb == shot(check.after).rgb);
    }
}

// F1 rebuilds the window and reloads every picture; each screen comes back exactly as it was.
TEST_F(CreationTest, SwitchingToFullScreenAndBackKeepsEveryScreenAsItWas) {
    headless::setFullscreenModeAvailable(true);
    struct Pair {
        int before, after;
        const char* screen;
    };
    std::vector<Pair> checks;
    auto switchOn = [&](const char* screen) {
        const int before = lastFrame();
        checks.push_back({before, pressKeys({key::F1}), screen});
    };
    drawFrames();
    pressKeys({key::Down});
    switchOn("title");
    pressKeys({key::Enter});
    switchOn("how to play");
    pressKeys({key::Backspace});
    pressKeys({key::Up});
    pressKeys({key::Enter});
    pressKeys({key::Down});
    switchOn("gender");
    pressKeys({key::Enter});
    pressTimes(key::Down, 4);
    switchOn("class");
    pressTimes(key::Up, 2);
    pressKeys({key::Enter});
    pressKeys({key::Right});
    pressKeys({key::Down});
    switchOn("skill");
    pressTimes(key::Right, 2);
    pressTimes(key::Up, 2);  // over Strength to "Next >>"
    switchOn("skill");
    pressKeys({key::Enter});
    pressKeys({letter('V')});
    switchOn("name");
    const int typedOn = pressKeys({letter('D')});
    run();
    for (const Pair& check : checks) {
        SCOPED_TRACE(check.screen);
        EXPECT_EQ(screenShown(shot(check.after)), check.screen);
        EXPECT_TRUE(shot(check.before).rgb == shot(check.after).rgb);
    }
    EXPECT_EQ(nameShown(shot(typedOn)), "VD");
    EXPECT_EQ(statsShown(shot(typedOn)), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0}));
    expectPortrait(shot(typedOn), 330, MagePicture);
}

// ---- Skill distribution ---------------------------------------------------------------------------

// Whatever keys the player presses, the pool and the stats together hold 25 points, none below 0.
TEST_F(CreationTest, PoolAndStatsAlwaysMakeTwentyFiveUnderRandomKeys) {
    toSkillScreen(screen::Male, Monk);
    const int first = scriptedFrames();
    struct Arrow {
        int key;
        double downChance;  // per frame; a press starts when an up key goes down
    };
    const Arrow arrows[] = {{key::Up, 0.2}, {key::Down, 0.2}, {key::Right, 0.5}, {key::Left, 0.15}};
    bool down[4] = {};
    std::mt19937 random(2917);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int frame = 0; frame < 300; ++frame) {
        for (int i = 0; i < 4; ++i) {
            const bool wanted = chance(random) < arrows[i].downChance;
            if (wanted && !down[i]) keysDown({arrows[i].key});
            if (!wanted && down[i]) keysUp({arrows[i].key});
            down[i] = wanted;
        }
        drawFrames();
    }
    run();
    int lowestPool = SkillScreen::PointsToGive, highestStat = 0;
    for (int index = first; index < scriptedFrames(); ++index) {
        const Frame& frame = shot(index);
        ASSERT_EQ(screenShown(frame), "skill") << "frame " << index;
        const int pool = poolShown(frame);
        const std::vector<int> stats = statsShown(frame);
        int total = pool;
        for (int stat : stats) {
            ASSERT_GE(stat, 0) << "frame " << index;
            total += stat;
        }
        ASSERT_GE(pool, 0) << "frame " << index;
        ASSERT_EQ(total, 25) << "frame " << index;
        lowestPool = std::min(lowestPool, pool);
        highestStat = std::max(highestStat, *std::max_element(stats.begin(), stats.end()));
    }
    // The keys drove the pool to its end and stats well up, so the limits were put to the test.
    EXPECT_EQ(lowestPool, 0);
    EXPECT_GE(highestStat, 6);
}

TEST_F(CreationTest, PointsMoveOneAPressWithinTheirLimitsAndNotOnNext) {
    toSkillScreen(screen::Male, Thief);
    keysDown({key::Right});
    const int heldFirst = drawFrames();
    const int heldLast = drawFrames(3);
    keysUp({key::Right});
    drawFrames();
    const int allGiven = pressTimes(key::Right, 24);
    const int beyond = pressKeys({key::Right});
    pressKeys({key::Down});
    const int leftAtZero = pressKeys({key::Left});
    const int onNext = pressTimes(key::Down, 7);
    const int rightNext = pressKeys({key::Right});
    const int leftNext = pressKeys({key::Left});
    pressKeys({key::Down});  // wraps to Strength
    const int takenBack = pressKeys({key::Left});
    run();
    const std::vector<int> none(8, 0);
    std::vector<int> one = none;
    one[0] = 1;
    std::vector<int> all = none;
    all[0] = 25;
    std::vector<int> allButOne = none;
    allButOne[0] = 24;
    struct Check {
        int frame;
        std::vector<int> stats;
        int pool;
    };
    const Check checks[] = {{heldFirst, one, 24},  // shown in the frame the key went down
                            {heldLast, one, 24},  {allGiven, all, 0},       {beyond, all, 0},
                            {leftAtZero, all, 0}, {onNext, all, 0},         {rightNext, all, 0},
                            {leftNext, all, 0},   {takenBack, allButOne, 1}};
    for (const Check& check : checks) {
        SCOPED_TRACE("frame " + std::to_string(check.frame));
        EXPECT_EQ(statsShown(shot(check.frame)), check.stats);
        EXPECT_EQ(poolShown(shot(check.frame)), check.pool);
    }
    EXPECT_EQ(redEntry(shot(onNext), SkillRows), SkillScreen::NextRow);
    EXPECT_EQ(redEntry(shot(takenBack), SkillRows), 0);
}

// ---- Name entry ------------------------------------------------------------------------------------

TEST_F(CreationTest, LettersTypeInAFixedOrderOnePerPressAlwaysInCapitals) {
    toNameScreen(screen::Male, screen::Fighter);
    keysDown({letter('B'), key::A});  // B went down first
    const int together = drawFrames();
    keysUp({letter('B'), key::A});
    drawFrames();
    const int held = pressKeys({key::A}, 3);
    keysDown({key::Shift});
    const int shifted = pressKeys({letter('C')});
    keysUp({key::Shift});
    pressKeys({key::CapsLock});
    const int capsLock = pressKeys({letter('D')});
    const int spaceAndLetter = pressKeys({key::Space, letter('E')});
    const int letterAndBackspace = pressKeys({key::Backspace, letter('F')});
    const int deleted = pressKeys({key::Backspace});
    const int emptied = pressTimes(key::Backspace, 8);
    run();
    struct Check {
        int frame;
        std::string name;
    };
    const Check checks[] = {{together, "AB"},
                            {held, "ABA"},
                            {shifted, "ABAC"},
                            {capsLock, "ABACD"},
                            {spaceAndLetter, "ABACDE "},
                            {letterAndBackspace, "ABACDE "},
                            {deleted, "ABACDE"},
                            {emptied, ""}};
    for (const Check& check : checks)
        EXPECT_EQ(nameShown(shot(check.frame)), check.name) << "frame " << check.frame;
}

// The name grows as long as the text printer can show it, 255 characters, whatever runs off the
// screen on the right; the character gets all of it.
TEST_F(CreationTest, NameTakesLettersAndSpacesUpToTheTwoHundredAndFiftyFiveThePrinterHolds) {
    toNameScreen(screen::Male, screen::Fighter);
    std::vector<int> alphabet;
    for (int code = key::A; code <= key::Z; ++code) alphabet.push_back(code);
    const int once = pressKeys(alphabet);
    const int twice = pressKeys(alphabet);
    for (int i = 0; i < 8; ++i) pressKeys(alphabet);  // 260 letters pressed in all
    pressKeys({key::Space});
    pressKeys({key::Backspace});
    pressKeys({key::Space});
    pressKeys({letter('Q')});
    pressKeys({key::Enter});
    run();
    std::string alphabets;
    for (int i = 0; i < 10; ++i) alphabets += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    EXPECT_EQ(nameShown(shot(once)), alphabets.substr(0, 26));
    EXPECT_EQ(nameShown(shot(twice)), alphabets.substr(0, 40)) << "the screen shows the first 40";
    EXPECT_EQ(playerCharacter.getName(), alphabets.substr(0, 254) + " ");
}

// Going back from the name to the class menu and the gender menu and on again: the name and the
// distribution are as they were, the summary follows the new gender and class.
TEST_F(CreationTest, GoingBackKeepsTheNameAndTheDistribution) {
    toSkillScreen(screen::Male, screen::Fighter);
    pressTimes(key::Right, 2);
    pressKeys({key::Down});
    pressKeys({key::Right});
    pressTimes(key::Up, 2);
    pressKeys({key::Enter});
    pressKeys({key::A});
    pressKeys({letter('B')});
    pressKeys({key::Insert});
    pressKeys({key::Down});
    const int skillAgain = pressKeys({key::Enter});
    const int nameAgain = pressKeys({key::Enter});
    pressKeys({key::Insert}, 2);
    pressKeys({key::Down});
    pressKeys({key::Enter});
    pressKeys({key::Enter});
    const int nameThird = pressKeys({key::Enter});
    run();
    const std::vector<int> given{2, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(statsShown(shot(skillAgain)), given);
    EXPECT_EQ(poolShown(shot(skillAgain)), 22);
    EXPECT_EQ(redEntry(shot(skillAgain), SkillRows), SkillScreen::NextRow);
    expectTexts(shot(skillAgain), {{40, 80, "Monk", Colour::White}});
    expectNoPortrait(shot(skillAgain));
    for (const int index : {nameAgain, nameThird}) {
        EXPECT_EQ(screenShown(shot(index)), "name");
        EXPECT_EQ(nameShown(shot(index)), "AB");
        EXPECT_EQ(statsShown(shot(index)), given);
    }
    expectTexts(shot(nameAgain), {{40, 40, "Male", Colour::White}, {40, 80, "Monk", Colour::White}});
    expectTexts(shot(nameThird), {{40, 40, "Female", Colour::White}, {40, 80, "Monk", Colour::White}});
}

TEST_F(CreationTest, TheCharacterHoldsWhatTheConfirmationFrameShowed) {
    toSkillScreen(screen::Female, screen::Alchemist);
    pressTimes(key::Right, 4);
    pressTimes(key::Down, 3);
    pressTimes(key::Right, 6);
    pressTimes(key::Down, 2);  // Creativeness
    pressTimes(key::Right, 9);
    pressTimes(key::Down, 3);  // "Next >>"
    pressKeys({key::Enter});
    for (int letter : {letter('V'), key::A, letter('R'), letter('D'), letter('E'), letter('L')})
        pressKeys({letter});
    pressKeys({key::Space});
    pressKeys({letter('Q')});
    const int confirmed = pressKeys({key::Enter}) - 1;
    pressKeys({key::Enter});
    run();
    const Frame& frame = shot(confirmed);
    EXPECT_EQ(screenShown(frame), "name");
    EXPECT_EQ(screenShown(shot(confirmed + 1)), "world");
    EXPECT_EQ(playerCharacter.getName(), nameShown(frame));
    EXPECT_EQ(playerCharacter.getName(), "VARDEL Q");
    EXPECT_EQ(playerCharacter.getGender(), readPrinted(frame, 40, 40).text);
    EXPECT_EQ(playerCharacter.getCharacterClass(), readPrinted(frame, 40, 80).text);
    const std::vector<int> stored{playerCharacter.getStrength(),   playerCharacter.getAccuracy(),
                                  playerCharacter.getAgility(),    playerCharacter.getIntelligence(),
                                  playerCharacter.getMeditation(), playerCharacter.getCreativeness(),
                                  playerCharacter.getCharisma(),   playerCharacter.getLuck()};
    EXPECT_EQ(stored, statsShown(frame));
    EXPECT_EQ(stored, (std::vector<int>{4, 0, 0, 6, 0, 9, 0, 0}));
}

// Enter together with Insert does not confirm. An empty name can be confirmed. In the world,
// Insert still leads back to the class menu, and a class confirmed there goes straight back into
// the world; the character is made only once.
TEST_F(CreationTest, AnEmptyNameEntersTheWorldAndTheCharacterIsMadeOnce) {
    toNameScreen(screen::Male, Bard);
    const int notConfirmed = pressKeys({key::Insert, key::Enter});  // going back wins
    pressKeys({key::Enter});
    const int summary = pressKeys({key::Enter});
    const int entered = pressKeys({key::Enter});
    const int backFromWorld = pressKeys({key::Insert});
    pressKeys({key::Down});
    const int worldAgain = pressKeys({key::Enter});
    run();
    expectScreens({{notConfirmed, "class"},
                   {summary, "name"},
                   {entered - 1, "name"},
                   {entered, "world"},
                   {backFromWorld, "class"},
                   {worldAgain, "world"}});
    EXPECT_EQ(redEntry(shot(backFromWorld), ClassEntries), 3);
    EXPECT_EQ(playerCharacter.getName(), "");
    EXPECT_EQ(playerCharacter.getGender(), "Male");
    EXPECT_EQ(playerCharacter.getCharacterClass(), "Bard");
    EXPECT_EQ(playerCharacter.getStrength(), 0);
}
