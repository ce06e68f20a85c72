// The program entry on Windows: the game's own entry routine does everything.
#include <windows.h>

#include "platform/platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return gameMain(); }
