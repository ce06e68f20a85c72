/*
 * Maps a game path to its place under the folder being checked and reads that file as raw bytes,
 * writing one problem line when it cannot.
 */
#include "data_file.h"

#include <fstream>
#include <iterator>

#include "data_files.h"

std::string dataPath(const std::string& dir, const char* gamePath) {
    return dir + "/" + datafiles::inFolder(gamePath);
}

bool readDataFile(const std::string& path, std::vector<unsigned char>& bytes, std::ostream& out,
                  const char* gamePath) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        out << path << ": missing or unreadable: the game opens it as " << gamePath << "\n";
        return false;
    }
    // Binary mode copies bytes untranslated; an empty file gives an empty vector and still
    // succeeds.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Only badbit means failure, since reaching end of file is expected here.
    if (file.bad()) {
        out << path << ": read error\n";
        return false;
    }
    return true;
}
