// Temporary files and folders for tests, each removed (with everything in it) by its destructor.
// Problems are reported as test failures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to path (replacing any file there); false when it cannot.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The whole file at path; empty when it cannot be read.
std::vector<std::uint8_t> readFile(const std::string& path);
// The same as text.
std::string readText(const std::string& path);

// A file in the temporary folder holding the given bytes.
class TempFile {
  public:
    explicit TempFile(const std::vector<std::uint8_t>& bytes, const std::string& suffix = ".bmp");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }
    // Replaces the contents (the path stays the same).
    void rewrite(const std::vector<std::uint8_t>& bytes);

  private:
    std::string path_;
};

// A fresh folder in the temporary folder.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path; empty when it could not be made.
    const std::string& path() const { return path_; }
    // Writes a file of the folder (name relative to it); returns its path.
    std::string put(const std::string& name, const std::vector<std::uint8_t>& bytes);

  private:
    std::string path_;
};
