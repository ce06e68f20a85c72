// The program entry on Windows: the game reads its data\ from the folder chosen here, then its own
// entry routine does everything. Paths are wide, so a folder of any name works.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/common/data_folder_entry.h"
#include "platform/platform.h"

namespace {

// The executable's full path; empty when it cannot be read.
std::wstring executablePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);  // cut short: try a larger buffer
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    platform::common::enterDataFolder(executablePath());
    return gameMain();
}
