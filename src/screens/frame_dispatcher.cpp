/*
 * Clears the frame, then lets the screen named by screenState draw it and pick the next state.
 */
#include <GL/gl.h>

#include "screens/gender_screen.h"
#include "screens/screen_codes.h"
#include "screens/title_menu.h"
#include "shell/game.h"

std::int32_t screenState = screen::TitleMenuShown;

int Game::drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (screenState == screen::CharacterCreation) {
        screenState = genderScreen.runFrame();
    } else if (screenState == screen::HowToPlayPage) {
        screenState = drawHowToPlay();
    } else {
        // Any state not matched above shows the title menu.
        screenState = titleMenu.runFrame();
    }
    return 1;
}
