// The second screen of character creation: one of the eight classes, listed in class-index
// order. Once a class is confirmed it draws nothing itself and hands every frame on to the skill
// screen, until that one hands it back.
#pragma once

#include <cstdint>

#include "screens/screen_codes.h"

class ClassScreen {
  public:
    // One frame for the confirmed gender. Returns genderIndex to keep running, or BackCode in any
    // frame in which Insert is down, while this menu shows or any screen behind it (Insert has
    // no latch). Needs Game::current().
    std::int32_t runFrame(std::int32_t genderIndex);

    std::int32_t cursor = screen::Fighter;
    // 0 to 7 while the skill screen runs; anything else shows this menu.
    std::int32_t chosenClass = screen::NoClassChosen;
};

extern ClassScreen classScreen;
