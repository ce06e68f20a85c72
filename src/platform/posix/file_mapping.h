// Read-only file mapping for the Linux backends (the desktop, the tests and the command-line tools).
#pragma once

#include "platform/platform.h"

namespace platform::posix {
// Maps a whole existing, non-empty regular file read-only; false (nothing held) otherwise.
bool mapFile(const char* path, platform::MappedFile& file);
void unmapFile(platform::MappedFile& file);
}  // namespace platform::posix
