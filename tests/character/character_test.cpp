// The player character record and the number text the screens print.
#include "character/character.h"

#include <gtest/gtest.h>

#include <climits>

#include "shell/game.h"

// Gender 0 reads Male and the other values tried (1, 5 and -1) read Female; classes 0 to 7 map in
// order, and 12, -1 and INT_MIN, outside that run, read Inventor as well.
TEST(Character, IdentityTurnsIndexesIntoTheirTextsAndAnyUnknownIndexIntoFemaleOrInventor) {
    struct Case {
        const char* name;
        std::int32_t gender, classIndex;
        const char* genderText;
        const char* classText;
    };
    // The blank name in the Bard case checks that a name is kept exactly as given, even when
    // empty.
    const Case cases[] = {
        {"ARWEN", 0, 0, "Male", "Fighter"},    {"B", 1, 1, "Female", "Monk"},
        {"C D", 0, 2, "Male", "Alchemist"},    {"", 1, 3, "Female", "Bard"},
        {"E", 5, 4, "Female", "Mage"},         {"F", -1, 5, "Female", "Summoner"},
        {"G", 0, 6, "Male", "Thief"},          {"H", 0, 7, "Male", "Inventor"},
        {"I", 0, 12, "Male", "Inventor"},      {"J", 0, -1, "Male", "Inventor"},
        {"K", 0, INT_MIN, "Male", "Inventor"},
    };
    for (const Case& c : cases) {
        // The trace names each case's inputs, since a failed check inside the loop would not
        // otherwise say which case broke.
        SCOPED_TRACE(std::string("gender ") + std::to_string(c.gender) + ", class " +
                     std::to_string(c.classIndex));
        Character character;
        character.setIdentity(c.name, c.gender, c.classIndex);
        EXPECT_EQ(character.getName(), c.name);
        EXPECT_EQ(character.getGender(), c.genderText);
        EXPECT_EQ(character.getCharacterClass(), c.classText);
    }
}

TEST(Character, StartsEmptyAndKeepsTheStatsInTheirOrderUnchecked) {
    Character character;
    EXPECT_EQ(character.getName(), "");
    EXPECT_EQ(character.getGender(), "");
    EXPECT_EQ(character.getCharacterClass(), "");
    EXPECT_EQ(character.getLuck(), 0);

    // The values -7 and 80 would fail any range check, so they show that setStats stores what it
    // is passed.
    character.setStats(1, 2, 3, 4, 5, 6, -7, 80);
    const std::int32_t stored[] = {character.getStrength(),   character.getAccuracy(),
                                   character.getAgility(),    character.getIntelligence(),
                                   character.getMeditation(), character.getCreativeness(),
                                   character.getCharisma(),   character.getLuck()};
    const std::int32_t expected[] = {1, 2, 3, 4, 5, 6, -7, 80};
    // The getters are read in setStats' argument order, so one loop checks every stat and names a
    // failing one through statName.
    for (int stat = 0; stat < CharacterStatCount; ++stat)
        EXPECT_EQ(stored[stat], expected[stat]) << statName(stat);
}

TEST(Character, NumberTextIsPlainDecimal) {
    EXPECT_EQ(Game::numberText(0), "0");
    EXPECT_EQ(Game::numberText(-12), "-12");
    EXPECT_EQ(Game::numberText(25), "25");
    // INT_MIN has no positive counterpart in 32 bits, so this checks that the one value whose
    // negation would overflow still prints whole.
    EXPECT_EQ(Game::numberText(INT_MIN), "-2147483648");
}
