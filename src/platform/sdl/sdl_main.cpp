// The program entry on Linux: the game reads its data/ from the folder chosen here, then its own
// entry routine does everything.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/platform.h"
#include "platform/posix/data_folder_entry.h"
#include "platform/posix/heap_tuning.h"

int main(int, char**) {
    platform::posix::keepFreedHeapMemory();
    platform::posix::enterDataFolder();
    int exitCode = gameMain();
    SDL_Quit();
    return exitCode;
}
