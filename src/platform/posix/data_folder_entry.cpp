#include "platform/posix/data_folder_entry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/data_folder.h"

namespace platform::posix {

namespace {

std::string workingFolder() {
    char* path = getcwd(nullptr, 0);
    if (!path) return ".";  // gone or unreadable: the folder stays "here"
    std::string folder(path);
    std::free(path);
    return folder;
}

// The executable's absolute path, symbolic links resolved; empty when it cannot be read.
std::string executablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

bool hasData(const std::string& folder) {
    struct stat info {};
    const std::string data = folder.empty() || folder.back() != '/' ? folder + "/data" : folder + "data";
    return stat(data.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void enterDataFolder() {
    const std::string working = workingFolder();
    const std::string chosen = common::chooseDataFolder(working, executablePath(), hasData);
    if (chosen == working) return;
    // When the move fails the game stays where it was started and names each file it cannot read.
    if (chdir(chosen.c_str()) != 0) return;
}

}  // namespace platform::posix
