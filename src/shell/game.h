// The one Game of the run: owner of every loaded resource (textures, font, music, overworld).
// Screen state lives outside it, in program-wide storage of each screen, and survives the
// switch between window and full screen.
#pragma once

#include <cstdint>

class Game {
public:
    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Loads everything that needs the rendering context; again after every switch between window
    // and full screen. Always true.
    bool init();
    // Draws one frame into the back buffer; the result is not used.
    int drawFrame();

    std::int32_t facing = 0;
};
