// The desktop game's command line: every option, and a clear refusal of anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/command_line.h"

using platform::sdl::CommandLine;
using platform::sdl::parseCommandLine;
using Action = CommandLine::Action;

namespace {

// Puts "rpg" in front of the arguments so that each case lists only what follows the program name,
// then passes the count and array to the parser the way main receives them.
CommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "rpg");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// One row of the table: the arguments given, and the action the parser must return. Scale and
// exclusive are checked only when the action is not Error; the error text is checked only when it
// is.
struct LineCase {
    const char* what;
    std::vector<const char*> arguments;
    Action action;
    // A scale of 0 means no --scale was given. Per the first row, the game then picks the largest
    // multiple itself.
    int scale;
    bool exclusive;
    const char* error;  // a part of the message, for errors
};

// The rows pin the rules down. Scales 1 and 8 are accepted, but 0, 9, a sign, trailing text or an
// empty value are refused. The last --scale given wins. An error anywhere, even after --help,
// turns the whole line into Error.
const LineCase lineCases[] = {
    {"nothing: the largest multiple, full screen at the desktop's resolution", {}, Action::Run, 0, false, ""},
    {"help", {"--help"}, Action::Help, 0, false, ""},
    {"help, short", {"-h"}, Action::Help, 0, false, ""},
    {"a scale", {"--scale", "3"}, Action::Run, 3, false, ""},
    {"a scale joined by =", {"--scale=2"}, Action::Run, 2, false, ""},
    {"the plain window", {"--scale", "1"}, Action::Run, 1, false, ""},
    {"the largest scale", {"--scale", "8"}, Action::Run, 8, false, ""},
    {"exclusive full screen", {"--exclusive-fullscreen"}, Action::Run, 0, true, ""},
    {"both, in any order", {"--exclusive-fullscreen", "--scale", "1"}, Action::Run, 1, true, ""},
    {"the last scale counts", {"--scale", "2", "--scale", "4"}, Action::Run, 4, false, ""},
    {"scale 0",
     {"--scale", "0"},
     Action::Error,
     0,
     false,
     "--scale needs a whole number from 1 to 8, not '0'"},
    {"scale 9", {"--scale", "9"}, Action::Error, 0, false, "not '9'"},
    {"scale 10", {"--scale", "10"}, Action::Error, 0, false, "not '10'"},
    {"a negative scale", {"--scale", "-2"}, Action::Error, 0, false, "not '-2'"},
    {"a scale with a sign", {"--scale", "+2"}, Action::Error, 0, false, "not '+2'"},
    {"a scale with text after it", {"--scale", "2x"}, Action::Error, 0, false, "not '2x'"},
    {"a scale that is no number", {"--scale", "big"}, Action::Error, 0, false, "not 'big'"},
    {"an empty scale", {"--scale="}, Action::Error, 0, false, "not ''"},
    {"a scale without its number", {"--scale"}, Action::Error, 0, false, "--scale needs a whole number"},
    {"an unknown option", {"--fullscreen"}, Action::Error, 0, false, "unknown option '--fullscreen'"},
    {"an option with a typo", {"--scales", "2"}, Action::Error, 0, false, "unknown option '--scales'"},
    {"a bare argument", {"save.dat"}, Action::Error, 0, false, "unexpected argument 'save.dat'"},
    {"an error after help still counts", {"--help", "--bogus"}, Action::Error, 0, false, "'--bogus'"},
};

TEST(CommandLine, EachOptionIsReadAndAnythingElseIsRefusedWithItsReason) {
    for (const LineCase& c : lineCases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.what;
        if (c.action == Action::Error) {
            // The message is searched for the row's text rather than compared whole, so a row
            // names only the part that matters, such as the offending value in quotes.
            EXPECT_NE(line.error.find(c.error), std::string::npos) << c.what << ": " << line.error;
            // A refused line's display fields are not checked.
            continue;
        }
        EXPECT_EQ(line.display.scale, c.scale) << c.what;
        EXPECT_EQ(line.display.exclusiveFullscreen, c.exclusive) << c.what;
    }
}

TEST(CommandLine, TheUsageNamesEveryOption) {
    // The usage must spell each option as a user types it; --scale carries its argument
    // placeholder N.
    const std::string usage = platform::sdl::usageText();
    for (const char* option : {"--scale N", "--exclusive-fullscreen", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
