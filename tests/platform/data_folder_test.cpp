// The folder the game is moved to before it runs: the working folder, the executable's folder, or
// the installed data found from the executable's path, with POSIX and Windows paths; and the same
// choice made on real folders, where a data/ folder that is not the game's is passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data_files.h"
#include "platform/common/data_folder.h"
#include "platform/common/data_folder_entry.h"
#include "support/temp_files.h"

namespace {

using platform::common::chooseDataFolder;
using platform::common::DataContent;

template <typename String>
struct FolderCase {
    const char* what;
    String working;
    String executable;
    // The folders whose data/ holds every file; check answers Every for these before looking at
    // withSome, so a folder in both sets counts as complete.
    std::set<String> withData;  // the folders whose data/ holds every file of the game
    String expected;
    std::vector<String> asked;       // the folders asked about, in order
    std::set<String> withSome = {};  // the folders whose data/ holds some of them
};

// Runs chooseDataFolder with a callback that records each folder it is asked about and answers
// from the case's sets. Both the chosen folder and the whole order of questions are compared, so
// asking about another folder after a complete one fails the case: in the modder case only
// "/home/ann/mod" may be asked.
template <typename String>
void check(const FolderCase<String>& c) {
    std::vector<String> asked;
    const String chosen = chooseDataFolder(c.working, c.executable, [&](const String& folder) {
        asked.push_back(folder);
        if (c.withData.count(folder)) return DataContent::Every;
        return c.withSome.count(folder) ? DataContent::Some : DataContent::None;
    });
    EXPECT_EQ(chosen, c.expected) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
}

// The order the cases fix: the working folder, the executable's folder, then the folder two levels
// above the executable joined with share/games/rpg. For "/opt/rpg/bin/rpg" that is "/opt/rpg/bin",
// then "/opt/rpg/share/games/rpg". The first complete folder ends the search. With none complete,
// the first with some files is chosen. With neither, the working folder stays. An empty executable
// path asks only the working folder.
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
        {"a home folder's data/ of other things is passed over",
         "/home/ann",
         "/usr/games/rpg",
         {"/usr/share/games/rpg"},
         "/usr/share/games/rpg",
         {"/home/ann", "/usr/games", "/usr/share/games/rpg"}},
        {"a folder with some of the files gives way to a complete one",
         "/home/ann/mod",
         "/usr/games/rpg",
         {"/usr/share/games/rpg"},
         "/usr/share/games/rpg",
         {"/home/ann/mod", "/usr/games", "/usr/share/games/rpg"},
         {"/home/ann/mod"}},
        {"none complete: the first with some of the files",
         "/tmp",
         "/opt/rpg/bin/rpg",
         {},
         "/opt/rpg/bin",
         {"/tmp", "/opt/rpg/bin", "/opt/rpg/share/games/rpg"},
         {"/opt/rpg/bin", "/opt/rpg/share/games/rpg"}},
    };
    // Each failure carries the case's what text, so a broken case is named rather than numbered.
    for (const auto& c : cases) check(c);
}

// Both separators split the executable's path, but the installed suffix is always joined with
// backslashes: "C:/Games/rpg/bin/rpg.exe" yields "C:/Games/rpg\\share\\games\\rpg". A "\\\\?\\"
// prefix is kept in front of both derived folders, since the folder above is taken from the text
// rather than reached through "..".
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
        {"none complete: the first with some of the files",
         L"C:\\Users\\Ann",
         L"C:\\Games\\rpg\\rpg.exe",
         {},
         L"C:\\Users\\Ann",
         {L"C:\\Users\\Ann", L"C:\\Games\\rpg", L"C:\\Games\\share\\games\\rpg"},
         {L"C:\\Users\\Ann", L"C:\\Games\\rpg"}},
    };
    for (const auto& c : cases) check(c);
}

// ---- On real folders ----------------------------------------------------------------------------

namespace fs = std::filesystem;

// What a folder's data/ holds in a case below.
enum class Holds { Nothing, OtherThings, OneOfTheFiles, TheGamesFiles, ALinkToTheGamesFiles };

// Builds one folder of a real-folder case. Nothing makes the folder without a data/. OtherThings
// makes a data/ with a subfolder and a text file but no game file. OneOfTheFiles copies a single
// game file. TheGamesFiles copies the project's data/ recursively. ALinkToTheGamesFiles points a
// directory symlink at it. A failed write ends fill early but still fails the test.
void fill(const fs::path& folder, Holds holds) {
    const fs::path projectData = fs::path(RPG_ROOT) / "data";
    switch (holds) {
    case Holds::Nothing: fs::create_directories(folder); break;
    case Holds::OtherThings:
        fs::create_directories(folder / "data" / "midi");
        ASSERT_TRUE(writeFile((folder / "data" / "notes.txt").string(), {'h', 'i', '\n'}));
        break;
    case Holds::OneOfTheFiles:
        fs::create_directories(folder / "data");
        fs::copy_file(projectData / "fighter.bmp", folder / "data" / "fighter.bmp");
        break;
    case Holds::TheGamesFiles:
        fs::create_directories(folder);
        fs::copy(projectData, folder / "data", fs::copy_options::recursive);
        break;
    case Holds::ALinkToTheGamesFiles:  // as in a build folder
        fs::create_directories(folder);
        fs::create_directory_symlink(projectData, folder / "data");
        break;
    }
}

// Each case lays out home, opt/bin and opt/share/games/rpg in a fresh temporary folder, so the
// installed folder sits two levels above the executable's folder plus share/games/rpg, the same
// rule the path cases check. The executable "rpg" itself is never created; only its path is used.
TEST(DataFolderEntry, TheFirstFolderHoldingTheGamesFilesWins) {
    const struct {
        const char* what;
        Holds working, executable, installed;
        const char* expected;  // "working", "executable" or "installed"
    } cases[] = {
        {"a home folder with a data/ of its own, the game beside its executable", Holds::OtherThings,
         Holds::ALinkToTheGamesFiles, Holds::Nothing, "executable"},
        {"a home folder with a data/ of its own, the game installed", Holds::OtherThings, Holds::Nothing,
         Holds::TheGamesFiles, "installed"},
        {"a modder's complete folder comes first", Holds::TheGamesFiles, Holds::ALinkToTheGamesFiles,
         Holds::TheGamesFiles, "working"},
        {"none complete: a folder with some of the files", Holds::OtherThings, Holds::OneOfTheFiles,
         Holds::Nothing, "executable"},
        {"none holds any: the game stays where it was started", Holds::OtherThings, Holds::Nothing,
         Holds::Nothing, "working"},
    };
    // enterDataFolder changes the process's working folder. The starting folder is restored after
    // every case, or the next case and later tests would begin inside this case's folder.
    const fs::path started = fs::current_path();
    for (const auto& c : cases) {
        TempFolder temp;
        const fs::path root = temp.path();
        const fs::path working = root / "home", executable = root / "opt" / "bin",
                       installed = root / "opt" / "share" / "games" / "rpg";
        fill(working, c.working);
        fill(executable, c.executable);
        fill(installed, c.installed);
        // Any expected name other than "working" or "executable" means the installed folder.
        const fs::path expected = std::string(c.expected) == "working"      ? working
                                  : std::string(c.expected) == "executable" ? executable
                                                                            : installed;
        // The working folder is set on the process rather than passed in, so it must be entered
        // before the call.
        fs::current_path(working);
        platform::common::enterDataFolder(executable / "rpg");
        // The result is seen only as the new current folder, compared as a path.
        EXPECT_EQ(fs::current_path(), expected) << c.what;
        fs::current_path(started);
    }
}

// dataContentOf is given the folder that holds data/. A full copy is Every. Each of the three
// named files in turn is moved aside, then replaced by an empty folder of its name. Both leave the
// rest in place, so the result is Some, not None. The file is put back before the next one, so
// each check starts from a complete folder.
TEST(DataFolderEntry, AFolderIsCompleteOnlyWithEveryFileTheGameReads) {
    TempFolder temp;
    const fs::path folder = temp.path();
    fill(folder, Holds::TheGamesFiles);
    EXPECT_EQ(platform::common::dataContentOf(folder), DataContent::Every);
    for (const char* file : {datafiles::Tune, datafiles::Map, datafiles::GlyphSheet}) {
        // The datafiles names already include data/, so they are joined to the folder itself.
        const fs::path path = folder / file;
        const fs::path aside = path.string() + ".aside";
        fs::rename(path, aside);
        EXPECT_EQ(platform::common::dataContentOf(folder), DataContent::Some) << file << " missing";
        fs::create_directory(path);  // a folder in the file's place is no file
        EXPECT_EQ(platform::common::dataContentOf(folder), DataContent::Some) << file << " a folder";
        fs::remove(path);
        fs::rename(aside, path);
    }
    // data/ has no data/ of its own inside it, so asking one level too deep finds None.
    EXPECT_EQ(platform::common::dataContentOf(folder / "data"), DataContent::None);
}

}  // namespace
