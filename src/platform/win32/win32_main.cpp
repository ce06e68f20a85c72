// The program entry on Windows: the game reads its data\ from the folder chosen here, then its own
// entry routine does everything. Paths are wide, so a folder of any name works.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/common/data_folder.h"
#include "platform/platform.h"

namespace {

std::wstring workingFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return L".";
    std::vector<wchar_t> buffer(size);
    const DWORD length = GetCurrentDirectoryW(size, buffer.data());
    if (length == 0 || length >= size) return L".";
    return std::wstring(buffer.data(), length);
}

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

bool hasData(const std::wstring& folder) {
    std::wstring data = folder;
    if (!data.empty() && data.back() != L'\\' && data.back() != L'/') data += L'\\';
    data += L"data";
    const DWORD attributes = GetFileAttributesW(data.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes the chosen folder the working folder; when none holds data\ or a call fails, the game stays
// where it was started and names each file it cannot read.
void enterDataFolder() {
    const std::wstring working = workingFolder();
    const std::wstring chosen = platform::common::chooseDataFolder(working, executablePath(), hasData);
    if (chosen != working) SetCurrentDirectoryW(chosen.c_str());
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    enterDataFolder();
    return gameMain();
}
