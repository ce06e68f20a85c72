// The console backend: just enough of the platform for command-line tools that read the game's
// data with the game's own readers, on Linux and on Windows alike (it uses only the standard
// library). Files and bitmaps come from the system's files library (posix/posix_files.cpp or
// win32/win32_files.cpp).
//
// What it cannot do, and where it departs from platform.h:
//  - Only focusWindow (always null) and messageBox are here: a program that calls for a window, a
//    rendering context, the message queue or the sequencer does not link.
//  - messageBox shows nothing: it writes "caption: text" on stderr as one line (a text that
//    already ends its line gets no second line feed) and answers Ok to every box, a Yes/No
//    question too.
#include <cstdio>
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
