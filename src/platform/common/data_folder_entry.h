// The entry point's move to the folder the game reads data/ from (the rule is in data_folder.h), on
// every system: each entry point only says where its executable lies.
#pragma once

#include <filesystem>

#include "platform/common/data_folder.h"

namespace platform::common {

// How much of the game's file list (data_files.h) lies in folder/data/, as regular files.
DataContent dataContentOf(const std::filesystem::path& folder);

// Makes the chosen folder the working folder. An empty executable path (unknown) leaves only the
// working folder to choose. When no folder holds any of the game's files, or a call fails, the
// working folder stays as it is: the game then names each file it cannot read.
void enterDataFolder(const std::filesystem::path& executablePath);

}  // namespace platform::common
