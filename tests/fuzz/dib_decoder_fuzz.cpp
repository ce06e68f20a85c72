// Feeds arbitrary bytes to the bitmap decoder as a file: it must never read outside them, never
// crash, and either refuse with a message or return a picture of the size its header gives.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "not_fuzzed.h"
#include "render/dib_decoder.h"

namespace {

// One file in memory-backed /dev/shm (or the temporary folder) for the whole run.
const std::string& inputPath() {
    static const std::string path = [] {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
            "/rpg-dib-fuzz-XXXXXX";
        const int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) std::abort();
        close(descriptor);
        std::atexit([] { unlink(inputPath().c_str()); });
        return pattern;
    }();
    return path;
}

bool writeInput(const std::uint8_t* data, std::size_t size) {
    const int descriptor = open(inputPath().c_str(), O_WRONLY | O_TRUNC);
    if (descriptor < 0) return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = write(descriptor, data + done, size - done);
        if (wrote <= 0) break;
        done += std::size_t(wrote);
    }
    close(descriptor);
    return done == size;
}

// Reads every byte of a decoded picture: the record must own all of width * height * 3 (the
// sanitizer checks each read). Pictures run to megabytes, so this loop is not traced.
RPG_NOT_FUZZED bool ownsItsPixels(const ImageData& image) {
    if (image.width <= 0 || image.height <= 0 || !image.pixels) return false;
    unsigned sum = 0;
    const std::size_t bytes = std::size_t(image.width) * std::size_t(image.height) * 3;
    for (std::size_t i = 0; i < bytes; ++i) sum += image.pixels[i];
    volatile unsigned sink = sum;
    (void)sink;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!writeInput(data, size)) std::abort();
    const std::unique_ptr<ImageData> image(loadDibImage(inputPath().c_str()));
    if (image && !ownsItsPixels(*image)) std::abort();
    return 0;
}
