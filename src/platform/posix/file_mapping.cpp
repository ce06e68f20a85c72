#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "platform/posix/file_mapping.h"

// Files are mapped with their pages filled at once (one call instead of a fault per few pages),
// except:
//  - small files (the game's tiles and portraits), which are read into a heap block: for a file of
//    a few pages, setting up and tearing down a mapping costs several times more than copying it;
//  - every file under AddressSanitizer, read into a heap block of exactly its size: a mapping is
//    rounded up to whole pages, so a read past a file's end would go unnoticed, while the
//    sanitizer reports any read past a heap block. Readers of hostile files (the bitmap decoder
//    above all) are tested this way.
#if defined(__SANITIZE_ADDRESS__)
#define RPG_READ_ALL_FILES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RPG_READ_ALL_FILES 1
#endif
#endif
#ifdef RPG_READ_ALL_FILES
constexpr bool ReadAllFiles = true;
#else
constexpr bool ReadAllFiles = false;
#endif

namespace platform::posix {

namespace {

constexpr std::size_t ReadBelow = 64 * 1024;

// Marks a MappedFile whose data is a mapping (rather than a heap block) in its detail field.
char mappedMark;

const std::uint8_t* readWhole(int descriptor, std::size_t size) {
    auto* copy = new (std::nothrow) std::uint8_t[size];
    if (!copy) return nullptr;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(descriptor, copy + done, size - done, static_cast<off_t>(done));
        if (got <= 0) {
            delete[] copy;
            return nullptr;
        }
        done += static_cast<std::size_t>(got);
    }
    return copy;
}

const std::uint8_t* mapWhole(int descriptor, std::size_t size) {
    int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
    flags |= MAP_POPULATE;
#endif
    void* mapped = ::mmap(nullptr, size, PROT_READ, flags, descriptor, 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<const std::uint8_t*>(mapped);
}

}  // namespace

bool mapFile(const char* path, platform::MappedFile& file) {
    file = platform::MappedFile{};
    if (!path) return false;
    int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        ::close(descriptor);
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    const bool map = !ReadAllFiles && size >= ReadBelow;
    const std::uint8_t* data = map ? mapWhole(descriptor, size) : readWhole(descriptor, size);
    ::close(descriptor);  // a mapping keeps the file's pages
    if (!data) return false;
    file.data = data;
    file.size = size;
    file.detail = map ? &mappedMark : nullptr;
    return true;
}

void unmapFile(platform::MappedFile& file) {
    if (file.data) {
        if (file.detail == &mappedMark)
            ::munmap(const_cast<std::uint8_t*>(file.data), file.size);
        else
            delete[] file.data;
    }
    file = platform::MappedFile{};
}

}  // namespace platform::posix
