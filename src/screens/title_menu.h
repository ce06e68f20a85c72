// The title menu: the game's name, the credit line, and the entries "Start" and "How to Play".
#pragma once

#include <cstdint>

class TitleMenu {
  public:
    // One frame: Down and Up move the cursor (wrapping), the menu is drawn, then Enter chooses.
    // Returns the dispatcher's next screenState: TitleMenuShown to stay, or the chosen screen,
    // which first shows in the next frame. Needs Game::current().
    std::int32_t runFrame();

    std::int32_t cursor = 0;  // 0 "Start", 1 "How to Play"; kept across visits to the other page
    std::int32_t highlighted[2] = {1, 0};
};

extern TitleMenu titleMenu;
