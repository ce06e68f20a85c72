// A throw-away copy of the project's data/ folder to run the game on modified data.
//
// The constructor makes a fresh temporary folder, fills its data/ with symbolic links to every
// file and folder of the project's data/ (as it is at that moment), and makes the temporary folder
// the working directory, where the game looks for "data/...". put() and remove() change single
// entries of the copy, never the project's own files: a linked folder on the way is first turned
// into a real folder of links. The destructor restores the previous working directory and deletes
// the temporary folder. Problems are reported as test failures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_files.h"

class ScratchData {
  public:
    ScratchData();
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    // relPath is relative to the temporary folder, as the game names it, e.g. "data/Font.bmp".
    // Missing parent folders are created.
    void put(const std::string& relPath, const std::vector<std::uint8_t>& bytes);
    // Deletes the file or folder at relPath (nothing happens when there is none).
    void remove(const std::string& relPath);
    // Puts the coded glyph sheet (support/glyph_sheet.h) in place of the game's data/Font.bmp.
    void useCodedGlyphSheet();

    // The temporary folder's absolute path.
    const std::string& root() const { return folder_.path(); }

  private:
    std::string prepareParent(const std::string& relPath);

    TempFolder folder_;
    std::string previousDirectory_;
};
