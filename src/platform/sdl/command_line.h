// The desktop game's command line: how the window is scaled and what F1 does. Pure: no SDL.
#pragma once

#include <string>

namespace platform::sdl {

struct DisplayOptions {
    static constexpr int LargestScale = 8;
    int scale = 0;  // the window's multiple of the game's picture; 0: the largest that fits the display
    bool exclusiveFullscreen = false;  // F1 switches the display's mode instead of filling it
};

struct CommandLine {
    enum class Action { Run, Help, Error };
    Action action = Action::Run;
    DisplayOptions display;
    std::string error;  // for Error: what was wrong, in one line
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The options and what they do, for --help and after an error.
const char* usageText();

}  // namespace platform::sdl
