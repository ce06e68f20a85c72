/*
 * Gives a test a scratch version of the project's data folder. The constructor fills root()/data
 * with symbolic links to each project data entry and makes root() the working directory; the
 * destructor returns to the previous directory. put and remove go through prepareParent, which
 * turns each linked folder on the path into a real folder of links, so changes land in the scratch
 * tree rather than the project's files. Errors become non-fatal test failures and the work carries
 * on.
 */
#include "support/scratch_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data_files.h"
#include "support/glyph_sheet.h"
#include "support/temp_files.h"

namespace fs = std::filesystem;

namespace {

// Fills folder with links to every entry of source.
void linkEntries(const fs::path& source, const fs::path& folder) {
    std::error_code error;
    // With the error-code form, a listing failure yields an empty loop and is reported after it.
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
    // Real folders and missing paths are left alone; only links are replaced.
    if (!fs::is_symlink(fs::symlink_status(folder, error))) return;
    const fs::path target = fs::read_symlink(folder, error);
    if (!error && fs::is_directory(target, error)) {
        // Removing a symbolic link deletes the link, not the folder it points to.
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
    // Without a root nothing is set up, and put and remove then do nothing.
    if (root().empty()) return;
    const fs::path data = fs::path(root()) / "data";
    fs::create_directory(data, error);
    if (error) ADD_FAILURE() << "cannot make " << data << ": " << error.message();
    linkEntries(fs::path(RPG_ROOT) / "data", data);
    fs::current_path(root(), error);
    if (error) ADD_FAILURE() << "cannot enter " << root() << ": " << error.message();
}

ScratchData::~ScratchData() {
    std::error_code error;
    // The previous directory is restored only when it was recorded.
    if (!previousDirectory_.empty()) fs::current_path(previousDirectory_, error);
}

std::string ScratchData::prepareParent(const std::string& relPath) {
    if (root().empty()) return {};
    // relative_path drops any root, so even an absolute path stays under root().
    const fs::path relative = fs::path(relPath).relative_path();
    fs::path folder = root();
    std::error_code error;
    for (const fs::path& part : relative.parent_path()) {
        folder /= part;
        unlinkFolder(folder);
        // symlink_status makes a dangling link count as existing, so no folder is made over it.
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
    if (!writeFile(path, bytes)) ADD_FAILURE() << "cannot write " << path;
}

void ScratchData::remove(const std::string& relPath) {
    const std::string path = prepareParent(relPath);
    if (path.empty()) return;
    std::error_code error;
    // Removes a file or a whole folder; a link is removed as a link.
    fs::remove_all(path, error);
    if (error) ADD_FAILURE() << "cannot remove " << path << ": " << error.message();
}

void ScratchData::useCodedGlyphSheet() { put(datafiles::GlyphSheet, codedGlyphSheet()); }
