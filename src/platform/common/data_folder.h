// Where the game reads its files from. The game names them "data/..." from the working folder, and a
// player starts it from anywhere: a menu, a shortcut, another folder. So before the game runs, the
// entry point makes the working folder the first of these that holds a data/ folder:
//  1. the working folder itself (a modder runs the game on a data folder of their own);
//  2. the executable's folder (a build folder, the unpacked Windows zip);
//  3. <the executable's folder>/../share/games/rpg (an installed tree, or one unpacked anywhere).
// The third is found from the executable's own path, never from a path built into the program.
#pragma once

#include <functional>
#include <string>

namespace platform::common {

// Answers whether the folder holds a data/ folder.
using HasData = std::function<bool(const std::string& folder)>;
using HasDataW = std::function<bool(const std::wstring& folder)>;

// For POSIX paths ('/' separates): returns the first of the three folders above for which hasData
// answers true, or workingFolder when none does (the game then goes on where it was started, and
// says which files it misses). The executable's path is absolute; when it is empty (unknown) only
// the working folder is asked about. The parent of the executable's folder is taken from the path
// itself ("/opt/rpg/bin/rpg" gives "/opt/rpg/share/games/rpg"), so no ".." remains in the result.
std::string chooseDataFolder(const std::string& workingFolder, const std::string& executablePath,
                             const HasData& hasData);

// The same for Windows paths: '\' or '/' separates, "C:\" is a root, "\" joins.
std::wstring chooseDataFolder(const std::wstring& workingFolder, const std::wstring& executablePath,
                              const HasDataW& hasData);

}  // namespace platform::common
