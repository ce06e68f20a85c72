#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/common/file_mapping.h"

namespace platform::common {

bool mapFilePosix(const char* path, platform::MappedFile& file) {
    file = platform::MappedFile{};
    if (!path) return false;
    int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        ::close(descriptor);
        return false;
    }
    std::size_t size = static_cast<std::size_t>(status.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    ::close(descriptor);  // the mapping keeps the file's pages
    if (view == MAP_FAILED) return false;
    file.data = static_cast<const std::uint8_t*>(view);
    file.size = size;
    return true;
}

void unmapFilePosix(platform::MappedFile& file) {
    if (file.data) ::munmap(const_cast<std::uint8_t*>(file.data), file.size);
    file = platform::MappedFile{};
}

}  // namespace platform::common
