// The program entry on Linux: the command line sets how the window is shown, the game reads its
// data/ from the folder chosen here, then its own entry routine does everything.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/common/data_folder_entry.h"
#include "platform/platform.h"
#include "platform/posix/heap_tuning.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
    using platform::sdl::CommandLine;
    const CommandLine line = platform::sdl::parseCommandLine(argc, argv);
    if (line.action == CommandLine::Action::Help) {
        std::fputs(platform::sdl::usageText(), stdout);
        return 0;
    }
    if (line.action == CommandLine::Action::Error) {
        std::fprintf(stderr, "rpg: %s\n\n%s", line.error.c_str(), platform::sdl::usageText());
        return 2;
    }
    platform::sdl::setDisplayOptions(line.display);
    platform::posix::keepFreedHeapMemory();
    std::error_code error;  // unreadable: an empty path, and only the working folder is asked
    platform::common::enterDataFolder(std::filesystem::read_symlink("/proc/self/exe", error));
    int exitCode = gameMain();
    SDL_Quit();
    return exitCode;
}
