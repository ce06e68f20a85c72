/*
 * Picks the data folder for both path styles with one template. choose builds up to three
 * candidates from the working folder and the executable's path, asks the probe about each in
 * order, and returns the first complete one, else the first partial one, else the working folder.
 * folderOf and joined work on the text of the paths only, with a PathStyle giving the separators,
 * the joining character and whether a drive letter makes a root. The file system is reached only
 * through the probe.
 */
#include "platform/common/data_folder.h"

namespace platform::common {

namespace {

template <typename Char>
struct PathStyle {
    const Char* separators;
    Char joiner;
    bool driveLetters;  // "C:\" is a root
};

// POSIX has one separator and no drive roots; Windows accepts both slashes, joins with a backslash
// and treats "X:\" as a root.
constexpr PathStyle<char> PosixPaths{"/", '/', false};
constexpr PathStyle<wchar_t> WindowsPaths{L"\\/", L'\\', true};

// The folder holding path's last part. A root keeps its separator ("/rpg" gives "/", "C:\rpg.exe"
// gives "C:\"), and a root is its own folder. Empty when path has no separator.
template <typename Char>
std::basic_string<Char> folderOf(const std::basic_string<Char>& path, const PathStyle<Char>& style) {
    const auto cut = path.find_last_of(style.separators);
    if (cut == std::basic_string<Char>::npos) return {};
    // A separator at 0 is a leading root, and one at 2 after "X:" is a drive root;
    // "/opt/rpg/bin/rpg" cuts at 12 and gives "/opt/rpg/bin", and folderOf of that gives
    // "/opt/rpg".
    const bool root = cut == 0 || (style.driveLetters && cut == 2 && path[1] == Char(':'));
    return path.substr(0, root ? cut + 1 : cut);
}

template <typename Char>
std::basic_string<Char> joined(std::basic_string<Char> folder, const Char* const* parts,
                               const PathStyle<Char>& style) {
    for (; *parts; ++parts) {
        // Adds the joiner only when folder does not already end in a separator, so "/" gives
        // "/share" rather than "//share"; an empty folder gets one too, so "bin/rpg" as executable
        // path yields "/share/games/rpg".
        if (folder.empty() || folder.find_last_of(style.separators) != folder.size() - 1) {
            folder += style.joiner;
        }
        folder += *parts;
    }
    return folder;
}

template <typename Char, typename Probe>
std::basic_string<Char> choose(const std::basic_string<Char>& workingFolder,
                               const std::basic_string<Char>& executablePath, const Probe& probe,
                               const PathStyle<Char>& style, const Char* const* installedParts) {
    // The working folder comes first; the executable's folder and its parent's share/games/rpg
    // follow only when the executable's path has a folder part, otherwise count stays 1.
    std::basic_string<Char> candidates[3] = {workingFolder};
    int count = 1;
    const std::basic_string<Char> executableFolder = folderOf(executablePath, style);
    if (!executableFolder.empty()) {
        candidates[count++] = executableFolder;
        candidates[count++] = joined(folderOf(executableFolder, style), installedParts, style);
    }
    // Keeps only the first partial candidate, so candidate order settles a choice between several
    // partial folders.
    const std::basic_string<Char>* firstWithSome = nullptr;
    for (int i = 0; i < count; ++i) {
        const DataContent content = probe(candidates[i]);
        // A complete folder ends the search at once, so later candidates are never probed.
        if (content == DataContent::Every) return candidates[i];
        if (content == DataContent::Some && !firstWithSome) firstWithSome = &candidates[i];
    }
    return firstWithSome ? *firstWithSome : workingFolder;
}

// Null-terminated so that joined walks them without a count.
const char* const InstalledParts[] = {"share", "games", "rpg", nullptr};
const wchar_t* const InstalledPartsW[] = {L"share", L"games", L"rpg", nullptr};

}  // namespace

std::string chooseDataFolder(const std::string& workingFolder, const std::string& executablePath,
                             const DataProbe& probe) {
    return choose(workingFolder, executablePath, probe, PosixPaths, InstalledParts);
}

std::wstring chooseDataFolder(const std::wstring& workingFolder, const std::wstring& executablePath,
                              const DataProbeW& probe) {
    return choose(workingFolder, executablePath, probe, WindowsPaths, InstalledPartsW);
}

}  // namespace platform::common
