// The values that pass between the screens. Each screen returns the value its caller keeps as its
// own state: the value that selected the screen keeps it running next frame, any other value gives
// the frame back to the caller's own menu from the next frame on.
#pragma once

#include <cstdint>

namespace screen {

// The dispatcher's screenState: which screen the frame runs. Any value but the first two shows
// the title menu.
constexpr std::int32_t CharacterCreation = 0;
constexpr std::int32_t HowToPlayPage = 1;
constexpr std::int32_t TitleMenuShown = 3;

// Gender and class indexes as the selection screens deliver them.
constexpr std::int32_t Male = 0;
constexpr std::int32_t Female = 1;
constexpr std::int32_t GenderCount = 2;
constexpr std::int32_t Fighter = 0;
constexpr std::int32_t Alchemist = 2;
constexpr std::int32_t ClassCount = 8;

// Held by GenderScreen::chosenGender and ClassScreen::chosenClass before anything is confirmed.
constexpr std::int32_t NoGenderChosen = 2;
constexpr std::int32_t NoClassChosen = 8;
// Returned by the class and skill screens to give the frame back to the menu before them.
constexpr std::int32_t BackCode = 9;

// SkillScreen::phase: Naming while the name screen runs; it starts at DistributingAtStart, and
// the name screen's NameHandBack (also a distributing value) brings the distribution back.
constexpr std::int32_t Naming = 8;
constexpr std::int32_t DistributingAtStart = 9;
constexpr std::int32_t NameHandBack = 0;

}  // namespace screen

// The dispatcher's choice of screen, one of the screenState values above; starts on the title.
extern std::int32_t screenState;
