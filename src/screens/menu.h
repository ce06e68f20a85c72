// What every menu of the game does alike: the cursor that Down and Up move, and its entries drawn
// red under the cursor and white elsewhere.
#pragma once

#include <cstdint>

// Down, then Up, each acting once per press (the shared key latches): Down adds 1 and wraps from
// the last entry to the first, Up subtracts 1 and wraps from the first to the last.
void moveMenuCursor(std::int32_t& cursor, std::int32_t entryCount);

// Sets the entry's colour, red (1, 0, 0) when highlighted, else white, and prints it in style 1;
// bracketed menus show the highlighted entry as "<text>".
void printMenuEntry(int x, int y, const char* text, bool highlighted, bool bracketed = false);
