// The console side of the Windows backend for command-line tools: messages go to stderr.
#include <windows.h>

#include <cstdio>

#include "platform/platform.h"

namespace platform {

WindowHandle focusWindow() { return nullptr; }

int messageBox(WindowHandle, const char* text, const char* caption, unsigned) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return box::AnswerOk;
}

}  // namespace platform
