/*
 * Reads and writes whole files, and makes temporary files and folders that delete themselves.
 * Names come from pattern, whose XXXXXX mkstemps or mkdtemp replace with unique characters. A
 * failure adds a non-fatal gtest failure and leaves the path empty, and the destructors check for
 * that before deleting anything.
 */
#include "support/temp_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
std::string pattern(const std::string& suffix) {
    std::error_code error;
    // The error_code overload never throws: if no temporary directory is found, the name ends up
    // relative to the working directory. The suffix comes after XXXXXX because mkstemps is told
    // how many trailing characters to keep.
    return (fs::temp_directory_path(error) / "rpg-test-XXXXXX").string() + suffix;
}
}  // namespace

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    // Checked after close, the stream's state covers failures in opening, writing and flushing.
    return bool(file);
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string readText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

TempFile::TempFile(const std::vector<std::uint8_t>& bytes, const std::string& suffix) {
    std::string name = pattern(suffix);
    const int descriptor = ::mkstemps(name.data(), int(suffix.size()));
    if (descriptor < 0) {
        ADD_FAILURE() << "cannot make a temporary file from " << name;
        return;
    }
    ::close(descriptor);
    path_ = name;
    rewrite(bytes);
}

TempFile::~TempFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

void TempFile::rewrite(const std::vector<std::uint8_t>& bytes) {
    if (!writeFile(path_, bytes)) ADD_FAILURE() << "cannot write " << path_;
}

TempFolder::TempFolder() {
    std::string name = pattern("");
    if (::mkdtemp(name.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder from " << name;
        return;
    }
    path_ = name;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // remove_all deletes links, not what they point to.
    if (!path_.empty()) fs::remove_all(path_, error);
}

std::string TempFolder::put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // ofstream makes no folders, so any folder inside name must already exist or the write fails.
    const std::string file = path_ + "/" + name;
    if (!writeFile(file, bytes)) ADD_FAILURE() << "cannot write " << file;
    return file;
}
