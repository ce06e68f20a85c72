#include <GL/gl.h>

#include "platform/platform.h"
#include "screens/screen_codes.h"
#include "shell/game.h"
#include "shell/key_tables.h"

std::int32_t Game::drawHowToPlay() {
    glColor3f(1.0f, 1.0f, 1.0f);
    font.print(20, 20, 1, "HOW TO PLAY");
    font.print(40, 40, 2, "Directional arrows    - Movement");
    font.print(40, 50, 2, "Escape key            - Quit Program");
    // The tabs are printed as glyphs like any other character: the page has always looked so.
    font.print(40, 60, 2, "Insert key\t\t\t- Go to previous menu");
    // Held down, Backspace leaves at once: no latch.
    if (KeyTable[platform::key::Backspace]) return screen::TitleMenuShown;
    return screen::HowToPlayPage;
}
