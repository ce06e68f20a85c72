// Control of the console backend, for command-line tools: where message boxes go.
#pragma once

#include <string>
#include <vector>

namespace console {

// While set, every message box's text is appended to *into instead of being printed to stderr;
// null (the default) prints "caption: text" lines to stderr again.
void captureMessages(std::vector<std::string>* into);

}  // namespace console
