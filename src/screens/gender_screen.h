// The first screen of character creation: Male or Female. Once a gender is confirmed it draws
// nothing itself and hands every frame on to the class screen, until that one hands it back.
#pragma once

#include <cstdint>

#include "screens/screen_codes.h"

class GenderScreen {
  public:
    // One frame; returns the dispatcher's next screenState, always CharacterCreation: there is
    // no way back to the title from here. Insert, Left and Right are not read. Needs
    // Game::current().
    std::int32_t runFrame();

    std::int32_t cursor = screen::Male;
    // Male or Female while the class screen runs; anything else shows this menu.
    std::int32_t chosenGender = screen::NoGenderChosen;
};

extern GenderScreen genderScreen;
