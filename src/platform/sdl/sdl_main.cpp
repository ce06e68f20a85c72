// The program entry on Linux: the game's own entry routine does everything.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/platform.h"

int main(int, char**) {
    int exitCode = gameMain();
    SDL_Quit();
    return exitCode;
}
