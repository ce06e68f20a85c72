// Game::numberText: the decimal text of the numbers the screens print.
#include <sstream>

#include "shell/game.h"

std::string Game::numberText(int value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
