#include "shell/game.h"

void Game::loadMap(const std::string& path) { overworld.readMapFile(path); }

int Game::worldFrame() { return 1; }
