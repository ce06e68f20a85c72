// The program entry on Linux: the game reads its data/ from the folder chosen here, then its own
// entry routine does everything.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/common/data_folder_entry.h"
#include "platform/platform.h"
#include "platform/posix/heap_tuning.h"

int main(int, char**) {
    platform::posix::keepFreedHeapMemory();
    std::error_code error;  // unreadable: an empty path, and only the working folder is asked
    platform::common::enterDataFolder(std::filesystem::read_symlink("/proc/self/exe", error));
    int exitCode = gameMain();
    SDL_Quit();
    return exitCode;
}
