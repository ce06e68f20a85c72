// The third screen of character creation: 25 skill points spread over the eight stats, then
// "Next >>". Once the distribution has ended it draws nothing itself and hands every frame on to
// the name screen with the stats, until that one hands it back.
#pragma once

#include <cstdint>

#include "character/character.h"
#include "screens/screen_codes.h"

class SkillScreen {
  public:
    // One frame for the confirmed gender and class. Returns classIndex to keep running, or
    // BackCode in any frame in which Insert is down, whichever screen shows behind it (Insert has
    // no latch). Needs Game::current().
    std::int32_t runFrame(std::int32_t genderIndex, std::int32_t classIndex);

    static constexpr std::int32_t PointsToGive = 25;
    static constexpr std::int32_t NextRow = CharacterStatCount;  // the row below the last stat

    std::int32_t cursor = 0;  // a stat row, or NextRow
    // Each stat and the pool stay within 0 to 25, and together always make 25. The distribution
    // is kept whatever class or gender is chosen next.
    std::int32_t stats[CharacterStatCount] = {};
    std::int32_t pointPool = PointsToGive;
    std::int32_t phase = screen::DistributingAtStart;  // Naming once "Next >>" has been confirmed
};

extern SkillScreen skillScreen;
