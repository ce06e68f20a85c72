#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "platform/common/file_mapping.h"

// Under AddressSanitizer a file is read into a heap block of exactly its size instead of being
// mapped: a mapping is rounded up to whole pages, so a read past a file's end would go unnoticed,
// while the sanitizer reports any read past a heap block. Readers of hostile files (the bitmap
// decoder above all) are tested this way.
#if defined(__SANITIZE_ADDRESS__)
#define RPG_COPY_MAPPED_FILES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RPG_COPY_MAPPED_FILES 1
#endif
#endif

namespace platform::common {

namespace {
#ifdef RPG_COPY_MAPPED_FILES
const std::uint8_t* view(int descriptor, std::size_t size) {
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
void release(const std::uint8_t* data, std::size_t) { delete[] data; }
#else
const std::uint8_t* view(int descriptor, std::size_t size) {
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<const std::uint8_t*>(mapped);
}
void release(const std::uint8_t* data, std::size_t size) { ::munmap(const_cast<std::uint8_t*>(data), size); }
#endif
}  // namespace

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
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    const std::uint8_t* data = view(descriptor, size);
    ::close(descriptor);  // a mapping keeps the file's pages
    if (!data) return false;
    file.data = data;
    file.size = size;
    return true;
}

void unmapFilePosix(platform::MappedFile& file) {
    if (file.data) release(file.data, file.size);
    file = platform::MappedFile{};
}

}  // namespace platform::common
