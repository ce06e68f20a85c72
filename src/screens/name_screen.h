// The last screen of character creation: a summary of the character and the name typed with the
// letter keys. Enter fills the player character; from then on every frame is the world's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class NameScreen {
  public:
    // One frame for the chosen gender, class and the eight stats in the stat order. Returns
    // Naming to be called again, or NameHandBack in any frame in which Insert is down (Insert
    // has no latch) while the summary shows. Once the name is confirmed it only runs the world
    // view and returns Naming. Needs Game::current().
    std::int32_t runFrame(std::int32_t genderIndex, std::int32_t classIndex, std::int32_t strength,
                          std::int32_t accuracy, std::int32_t agility, std::int32_t intelligence,
                          std::int32_t meditation, std::int32_t creativeness, std::int32_t charisma,
                          std::int32_t luck);

    // Letters and Space are no longer taken beyond this: the text printer holds 255 characters,
    // so a longer name could never be shown. (From x 40, the screen shows the first 40.)
    static constexpr std::size_t MaxNameLength = 255;

    std::string playerName;     // capital letters and spaces; kept when the player goes back
    bool worldEntered = false;  // never cleared: the character is made once
};

extern NameScreen nameScreen;
