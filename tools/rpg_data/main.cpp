// rpg-data: checks and decodes the game's data files with the game's own readers.
//
//   rpg-data check [DIR]             every file the game reads from DIR (default "data"):
//                                    one line per problem, exit status 1 when there was any
//   rpg-data decode FILE.bmp OUT.ppm the decoder's pixels as a binary PPM, top row first;
//                                    the decoder's messages and exit status 1 when it refuses
// Bad arguments: the usage on stderr, exit status 2.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "check_images.h"
#include "check_map.h"
#include "check_tune.h"
#include "render/dib_decoder.h"

namespace {

constexpr int Usage = 2;

int usage() {
    std::cerr << "usage: rpg-data check [DIR]\n"
                 "       rpg-data decode FILE.bmp OUT.ppm\n";
    return Usage;
}

int check(const std::string& dir) {
    int problems = 0;
    problems += checkImages(dir, std::cout);
    problems += checkTune(dir, std::cout);
    problems += checkMap(dir, std::cout);
    if (problems > 0) {
        std::cout << dir << ": " << problems << (problems == 1 ? " problem\n" : " problems\n");
        return 1;
    }
    std::cout << dir << ": ok\n";
    return 0;
}

int decode(const char* bmpPath, const char* ppmPath) {
    // The decoder's messages go to stderr through the console backend.
    const std::unique_ptr<ImageData> image(loadDibImage(bmpPath));
    if (!image) return 1;
    std::FILE* out = std::fopen(ppmPath, "wb");
    if (!out) {
        std::cerr << ppmPath << ": cannot write\n";
        return 1;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image->width) * 3;
    bool ok = std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height) > 0;
    for (std::int32_t row = image->height - 1; ok && row >= 0; --row)  // the picture's top row first
        ok = std::fwrite(image->pixels + static_cast<std::size_t>(row) * rowBytes, 1, rowBytes, out) ==
             rowBytes;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::cerr << ppmPath << ": cannot write\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "check") == 0 && argc <= 3)
        return check(argc == 3 ? argv[2] : "data");
    if (argc == 4 && std::strcmp(argv[1], "decode") == 0) return decode(argv[2], argv[3]);
    return usage();
}
