// The folder the game is moved to before it runs: the working folder, the executable's folder, or
// the installed data found from the executable's path, with POSIX and Windows paths.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/common/data_folder.h"

namespace {

using platform::common::chooseDataFolder;

template <typename String>
struct FolderCase {
    const char* what;
    String working;
    String executable;
    std::set<String> withData;  // the folders that hold data/
    String expected;
    std::vector<String> asked;  // the folders asked about, in order
};

template <typename String>
void check(const FolderCase<String>& c) {
    std::vector<String> asked;
    const String chosen = chooseDataFolder(c.working, c.executable, [&](const String& folder) {
        asked.push_back(folder);
        return c.withData.count(folder) > 0;
    });
    EXPECT_EQ(chosen, c.expected) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
}

TEST(DataFolder, PosixPaths) {
    const FolderCase<std::string> cases[] = {
        {"a modder's own data in the working folder comes first",
         "/home/ann/mod",
         "/usr/bin/rpg",
         {"/home/ann/mod", "/usr/bin", "/usr/share/games/rpg"},
         "/home/ann/mod",
         {"/home/ann/mod"}},
        {"a build folder: data/ beside the executable",
         "/tmp",
         "/home/ann/rpg/build/rpg",
         {"/home/ann/rpg/build"},
         "/home/ann/rpg/build",
         {"/tmp", "/home/ann/rpg/build"}},
        {"the executable's folder before the installed data",
         "/tmp",
         "/opt/rpg/bin/rpg",
         {"/opt/rpg/bin", "/opt/rpg/share/games/rpg"},
         "/opt/rpg/bin",
         {"/tmp", "/opt/rpg/bin"}},
        {"installed under /usr",
         "/home/ann",
         "/usr/bin/rpg",
         {"/usr/share/games/rpg"},
         "/usr/share/games/rpg",
         {"/home/ann", "/usr/bin", "/usr/share/games/rpg"}},
        {"an unpacked package, wherever it lies",
         "/",
         "/home/ann/Downloads/rpg deb/usr/bin/rpg",
         {"/home/ann/Downloads/rpg deb/usr/share/games/rpg"},
         "/home/ann/Downloads/rpg deb/usr/share/games/rpg",
         {"/", "/home/ann/Downloads/rpg deb/usr/bin", "/home/ann/Downloads/rpg deb/usr/share/games/rpg"}},
        {"an executable in the root folder",
         "/tmp",
         "/rpg",
         {"/share/games/rpg"},
         "/share/games/rpg",
         {"/tmp", "/", "/share/games/rpg"}},
        {"nowhere: the game stays where it was started",
         "/tmp",
         "/usr/bin/rpg",
         {"/usr/share/rpg", "/usr/share/games/rpg/data"},
         "/tmp",
         {"/tmp", "/usr/bin", "/usr/share/games/rpg"}},
        {"the executable's path unknown", "/tmp", "", {"/usr/share/games/rpg"}, "/tmp", {"/tmp"}},
    };
    for (const auto& c : cases) check(c);
}

TEST(DataFolder, WindowsPaths) {
    const FolderCase<std::wstring> cases[] = {
        {"the zip unpacked, rpg\\rpg.exe started from the folder above",
         L"C:\\Users\\Ann\\Downloads",
         L"C:\\Users\\Ann\\Downloads\\rpg\\rpg.exe",
         {L"C:\\Users\\Ann\\Downloads\\rpg"},
         L"C:\\Users\\Ann\\Downloads\\rpg",
         {L"C:\\Users\\Ann\\Downloads", L"C:\\Users\\Ann\\Downloads\\rpg"}},
        {"a modder's own data in the working folder comes first",
         L"D:\\mod",
         L"C:\\Games\\rpg\\rpg.exe",
         {L"D:\\mod", L"C:\\Games\\rpg"},
         L"D:\\mod",
         {L"D:\\mod"}},
        {"names beyond ASCII are kept whole",
         L"C:\\",
         L"C:\\Users\\J\u00f6rg\\\u30b2\u30fc\u30e0\\bin\\rpg.exe",
         {L"C:\\Users\\J\u00f6rg\\\u30b2\u30fc\u30e0\\share\\games\\rpg"},
         L"C:\\Users\\J\u00f6rg\\\u30b2\u30fc\u30e0\\share\\games\\rpg",
         {L"C:\\", L"C:\\Users\\J\u00f6rg\\\u30b2\u30fc\u30e0\\bin",
          L"C:\\Users\\J\u00f6rg\\\u30b2\u30fc\u30e0\\share\\games\\rpg"}},
        {"forward slashes separate too",
         L"C:\\",
         L"C:/Games/rpg/bin/rpg.exe",
         {L"C:/Games/rpg\\share\\games\\rpg"},
         L"C:/Games/rpg\\share\\games\\rpg",
         {L"C:\\", L"C:/Games/rpg/bin", L"C:/Games/rpg\\share\\games\\rpg"}},
        {"an executable in a drive's root folder",
         L"D:\\",
         L"C:\\rpg.exe",
         {L"C:\\share\\games\\rpg"},
         L"C:\\share\\games\\rpg",
         {L"D:\\", L"C:\\", L"C:\\share\\games\\rpg"}},
        {"a long-path name, where Windows resolves no ..",
         L"C:\\",
         L"\\\\?\\C:\\Program Files\\rpg\\bin\\rpg.exe",
         {L"\\\\?\\C:\\Program Files\\rpg\\share\\games\\rpg"},
         L"\\\\?\\C:\\Program Files\\rpg\\share\\games\\rpg",
         {L"C:\\", L"\\\\?\\C:\\Program Files\\rpg\\bin",
          L"\\\\?\\C:\\Program Files\\rpg\\share\\games\\rpg"}},
        {"nowhere: the game stays where it was started",
         L"C:\\Users\\Ann",
         L"C:\\Games\\rpg\\rpg.exe",
         {},
         L"C:\\Users\\Ann",
         {L"C:\\Users\\Ann", L"C:\\Games\\rpg", L"C:\\Games\\share\\games\\rpg"}},
    };
    for (const auto& c : cases) check(c);
}

}  // namespace
