// rpg-data check: finding and reading the game's files in the folder being checked.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Where the file the game opens as gamePath (one of data_files.h) lies in the data folder dir.
std::string dataPath(const std::string& dir, const char* gamePath);

// Reads the whole file at path, which the game opens as gamePath, into bytes. When it cannot,
// writes the one problem line to out ("PATH: missing or unreadable: the game opens it as
// GAMEPATH", or "PATH: read error") and returns false.
bool readDataFile(const std::string& path, std::vector<unsigned char>& bytes, std::ostream& out,
                  const char* gamePath);
