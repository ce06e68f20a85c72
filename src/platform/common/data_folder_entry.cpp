/*
 * Connects the path rule to the real file system. dataContentOf counts how many of the game's
 * listed files exist as regular files under a folder. enterDataFolder passes that count as the
 * probe to chooseDataFolder with native path strings, and changes directory only when the answer
 * differs from where the game already is.
 */
#include "platform/common/data_folder_entry.h"

#include <string_view>
#include <system_error>

#include "data_files.h"

namespace platform::common {

namespace {

bool isFile(const std::filesystem::path& folder, std::string_view name) {
    // The error_code overload does not throw; a name that cannot be checked counts as missing.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / std::filesystem::path(name), error);
}

}  // namespace

DataContent dataContentOf(const std::filesystem::path& folder) {
    std::size_t present = 0, total = 0;
    const auto count = [&](const char* name) {
        ++total;
        if (isFile(folder, name)) ++present;
    };
    for (const char* image : datafiles::Images) count(image);
    count(datafiles::Map);
    count(datafiles::Tune);
    // All listed files present gives Every, none gives None, anything between gives Some; all
    // images but no tune gives Some.
    if (present == 0) return DataContent::None;
    return present == total ? DataContent::Every : DataContent::Some;
}

void enterDataFolder(const std::filesystem::path& executablePath) {
    using Native = std::filesystem::path::string_type;
    std::error_code error;
    std::filesystem::path working = std::filesystem::current_path(error);
    if (error) working = ".";  // gone or unreadable: the folder stays "here"
    // Native is std::string on POSIX and std::wstring on Windows, which picks the matching
    // overload and path style.
    const Native chosen = chooseDataFolder(working.native(), executablePath.native(),
                                           [](const Native& folder) { return dataContentOf(folder); });
    // A failed change is only recorded in error, so the working folder stays as it was.
    if (chosen != working.native()) std::filesystem::current_path(chosen, error);
}

}  // namespace platform::common
