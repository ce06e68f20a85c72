// The console backend: just enough of the platform for command-line tools that read the game's
// data with the game's own readers. Files are mapped, bitmaps converted in memory, and message
// boxes become lines on stderr (answered Ok). There is no window.
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "platform/platform.h"

namespace platform {

WindowHandle focusWindow() { return nullptr; }

int messageBox(WindowHandle, const char* text, const char* caption, unsigned) {
    // One line each: a text that already ends its line gets no second line feed.
    std::string line = std::string(caption ? caption : "") + ": " + (text ? text : "");
    if (line.back() != '\n') line += '\n';
    std::fputs(line.c_str(), stderr);
    return box::AnswerOk;
}

}  // namespace platform
