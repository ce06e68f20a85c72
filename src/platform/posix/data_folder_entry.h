// The entry point's move to the folder the game reads data/ from (see common/data_folder.h), on
// POSIX: the executable's path from /proc/self/exe.
#pragma once

namespace platform::posix {

// Makes the chosen folder the working folder. Leaves the working folder as it is when it holds
// data/ itself, when no folder does, or when a call fails: the game then says which files it misses.
void enterDataFolder();

}  // namespace platform::posix
