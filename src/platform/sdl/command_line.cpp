/*
 * Turns the desktop game's arguments into a CommandLine: Run with its DisplayOptions, Help, or
 * Error with a one-line message. It also holds the usage text shown for --help and after an error.
 * Arguments are read left to right, and the first bad one ends parsing at once.
 */
#include "platform/sdl/command_line.h"

#include <cstring>

namespace platform::sdl {

namespace {

constexpr const char* Usage =
    "Usage: rpg [OPTION]...\n"
    "Plays RPG Game Vardel Style. The game draws a 640 x 480 picture; the window shows it scaled.\n"
    "\n"
    "  --scale N               open the window at N times 640 x 480 (N from 1 to 8) instead of\n"
    "                          the largest multiple that fits the screen; 1 gives a plain\n"
    "                          640 x 480 window that shows more of the scene when enlarged\n"
    "  --exclusive-fullscreen  F1 switches the display to 640 x 480 instead of filling the screen\n"
    "                          with the scaled picture (and asks first where the display has no\n"
    "                          such mode)\n"
    "  --help                  show this help and exit\n"
    "\n"
    "Keys: arrows, Enter, Insert (back), Backspace, A to Z and Space; F1 full screen; Escape quits.\n";

// A whole number from 1 to LargestScale, nothing else (no sign, no spaces, no trailing text).
bool readScale(const char* text, int& scale) {
    // One character only, so "10" or "+3" is refused; the next line then keeps that character to
    // '1' through the digit of LargestScale, 8.
    if (!text || !*text || std::strlen(text) > 1) return false;
    if (*text < '1' || *text > '0' + DisplayOptions::LargestScale) return false;
    scale = *text - '0';
    return true;
}

CommandLine failure(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    const std::string scaleNeeds =
        "--scale needs a whole number from 1 to " + std::to_string(DisplayOptions::LargestScale);
    // A later --scale overrides an earlier one, and --help only sets the action, so a bad argument
    // after it still makes the result Error.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::Help;
        } else if (argument == "--exclusive-fullscreen") {
            line.display.exclusiveFullscreen = true;
        } else if (argument == "--scale" || argument.rfind("--scale=", 0) == 0) {
            const bool joined = argument != "--scale";
            // A --scale with nothing after it fails without quoting a value.
            if (!joined && i + 1 >= argc) return failure(scaleNeeds);
            // The joined form skips the 8 characters of "--scale=", so "--scale=3" gives "3". The
            // split form consumes the next argument, and a null one is read as empty and refused.
            const std::string value = joined ? argument.substr(8) : (argv[++i] ? argv[i] : "");
            if (!readScale(value.c_str(), line.display.scale))
                return failure(scaleNeeds + ", not '" + value + "'");
        } else if (!argument.empty() && argument[0] == '-') {
            return failure("unknown option '" + argument + "'");
        } else {
            return failure("unexpected argument '" + argument + "'");
        }
    }
    return line;
}

const char* usageText() { return Usage; }

}  // namespace platform::sdl
