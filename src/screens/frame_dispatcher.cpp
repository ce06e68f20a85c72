#include <GL/gl.h>

#include "shell/game.h"

int Game::drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    return 1;
}
