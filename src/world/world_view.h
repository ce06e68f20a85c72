// The player's place in the overworld, kept by the world view from program start on (never reset,
// not even by the switch between window and full screen).
#pragma once

#include <cstdint>

// The map cell the player stands on: column 11, line 8 at the start.
std::int32_t playerColumn();
std::int32_t playerLine();
