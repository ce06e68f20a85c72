#include "shell/game.h"

std::int32_t Game::drawHowToPlay() { return 1; }
