#include "support/scratch_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/glyph_sheet.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* GlyphSheetPath = "data/Font.bmp";

// Fills folder with links to every entry of source.
void linkEntries(const fs::path& source, const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
        std::error_code linkError;
        fs::create_symlink(entry.path(), folder / entry.path().filename(), linkError);
        if (linkError) ADD_FAILURE() << "cannot link " << entry.path() << ": " << linkError.message();
    }
    if (error) ADD_FAILURE() << "cannot list " << source << ": " << error.message();
}

// Replaces a link to a folder by a real folder holding links to that folder's entries, so the
// entries can be changed without touching the linked folder.
void unlinkFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(folder, error))) return;
    const fs::path target = fs::read_symlink(folder, error);
    if (!error && fs::is_directory(target, error)) {
        fs::remove(folder, error);
        fs::create_directory(folder, error);
        linkEntries(target, folder);
    }
    if (error) ADD_FAILURE() << "cannot copy the folder " << folder << ": " << error.message();
}

}  // namespace

ScratchData::ScratchData() {
    std::error_code error;
    previousDirectory_ = fs::current_path(error).string();
    std::string pattern = (fs::temp_directory_path(error) / "rpg-scratch-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        return;
    }
    root_ = pattern;
    const fs::path data = fs::path(root_) / "data";
    fs::create_directory(data, error);
    if (error) ADD_FAILURE() << "cannot make " << data << ": " << error.message();
    linkEntries(fs::path(RPG_ROOT) / "data", data);
    fs::current_path(root_, error);
    if (error) ADD_FAILURE() << "cannot enter " << root_ << ": " << error.message();
}

ScratchData::~ScratchData() {
    std::error_code error;
    if (!previousDirectory_.empty()) fs::current_path(previousDirectory_, error);
    // remove_all deletes links, not what they point to.
    if (!root_.empty()) fs::remove_all(root_, error);
}

std::string ScratchData::prepareParent(const std::string& relPath) {
    if (root_.empty()) return {};
    const fs::path relative = fs::path(relPath).relative_path();
    fs::path folder = root_;
    std::error_code error;
    for (const fs::path& part : relative.parent_path()) {
        folder /= part;
        unlinkFolder(folder);
        if (!fs::exists(fs::symlink_status(folder, error))) fs::create_directory(folder, error);
        if (error) ADD_FAILURE() << "cannot make " << folder << ": " << error.message();
    }
    return (folder / relative.filename()).string();
}

void ScratchData::put(const std::string& relPath, const std::vector<std::uint8_t>& bytes) {
    const std::string path = prepareParent(relPath);
    if (path.empty()) return;
    std::error_code error;
    fs::remove(path, error);  // a link to the project's file must not be written through
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    if (!file) ADD_FAILURE() << "cannot write " << path;
}

void ScratchData::remove(const std::string& relPath) {
    const std::string path = prepareParent(relPath);
    if (path.empty()) return;
    std::error_code error;
    fs::remove_all(path, error);
    if (error) ADD_FAILURE() << "cannot remove " << path << ": " << error.message();
}

void ScratchData::useCodedGlyphSheet() { put(GlyphSheetPath, codedGlyphSheet()); }
