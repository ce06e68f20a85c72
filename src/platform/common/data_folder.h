// Where the game reads its files from. The game names them "data/..." from the working folder, and a
// player starts it from anywhere: a menu, a shortcut, another folder, their home folder (which may
// hold a data/ folder of their own that has nothing to do with the game). So before the game runs,
// the entry point makes the working folder the first of these whose data/ holds every file the
// game reads:
//  1. the working folder itself (a modder runs the game on a complete data folder of their own);
//  2. the executable's folder (a build folder, the unpacked Windows zip);
//  3. <the executable's folder>/../share/games/rpg (an installed tree, or one unpacked anywhere).
// When none is complete, the first that holds some of the game's files wins (a modder's folder that
// lacks a file: the game then names what it misses); when none holds any, the game stays where it
// was started. The third is found from the executable's own path, never from a path built into the
// program.
#pragma once

#include <functional>
#include <string>

namespace platform::common {

// What a folder's data/ holds of the game's files.
enum class DataContent { None, Some, Every };

using DataProbe = std::function<DataContent(const std::string& folder)>;
using DataProbeW = std::function<DataContent(const std::wstring& folder)>;

// For POSIX paths ('/' separates): the folder chosen by the rule above, asking probe about each
// candidate in order and stopping at the first that holds every file. The executable's path is
// absolute; when it is empty (unknown) only the working folder is asked about. The parent of the
// executable's folder is taken from the path itself ("/opt/rpg/bin/rpg" gives
// "/opt/rpg/share/games/rpg"), so no ".." remains in the result.
std::string chooseDataFolder(const std::string& workingFolder, const std::string& executablePath,
                             const DataProbe& probe);

// The same for Windows paths: '\' or '/' separates, "C:\" is a root, "\" joins.
std::wstring chooseDataFolder(const std::wstring& workingFolder, const std::wstring& executablePath,
                              const DataProbeW& probe);

}  // namespace platform::common
