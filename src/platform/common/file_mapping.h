// Read-only file mapping for the POSIX backends.
#pragma once

#include "platform/platform.h"

namespace platform::common {
// Maps a whole existing, non-empty regular file read-only; false (nothing held) otherwise.
bool mapFilePosix(const char* path, platform::MappedFile& file);
void unmapFilePosix(platform::MappedFile& file);
}  // namespace platform::common
