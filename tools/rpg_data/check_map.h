// rpg-data check: the overworld map file.
#pragma once

#include <ostream>
#include <string>

// Checks DIR/overworld.txt as the game reads it: the header and the sizes it gives, every grid
// character (a tile, with its file line and column when not), lines and columns past the grid or
// past the walk limits (100 x 80), lines that leave drawn cells black, the closing "E", the start
// marker, the start cell (11, 8) not blocked, and every walkable cell within the walk limits
// reachable on foot from it. Writes one line per problem to out and returns how many there were.
int checkMap(const std::string& dir, std::ostream& out);
