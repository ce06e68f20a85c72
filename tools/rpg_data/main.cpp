// rpg-data: checks and decodes the game's data files with the game's own readers.
//
//   rpg-data check [DIR]             every file the game reads from DIR (default "data"):
//                                    one line per problem, exit status 1 when there was any
//   rpg-data decode FILE.bmp OUT.ppm the decoder's pixels as a binary PPM, top row first;
//                                    the decoder's messages and exit status 1 when it refuses
//   rpg-data --help, -h              the commands and what check checks, exit status 0
// No arguments: the same help on stderr. Bad arguments: what is wrong and a pointer to --help on
// stderr. Both exit with status 2.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "check_images.h"
#include "check_map.h"
#include "check_tune.h"
#include "data_files.h"
#include "render/dib_decoder.h"

namespace {

constexpr int Usage = 2;

void help(std::ostream& out) {
    using namespace datafiles;
    out << "rpg-data: checks the game's data files with the game's own readers.\n"
           "\n"
           "  rpg-data check [DIR]              check every file the game reads from DIR\n"
           "                                    (default: data, as the game finds it)\n"
           "  rpg-data decode FILE.bmp OUT.ppm  write the pixels the game makes of a bitmap\n"
           "                                    as a PPM picture\n"
           "  rpg-data --help                   this text\n"
           "\n"
           "check reads each file as the game does:\n"
           "  pictures  the "
        << std::size(Images)
        << " .bmp files: each decodes (a 12- or 40-byte header; 1, 4, 8,\n"
           "            16, 24 or 32 bits a pixel; uncompressed, RLE8, RLE4 or bit fields),\n"
           "            both sides are powers of two, "
        << inFolder(GlyphSheet)
        << " is square\n"
           "  tune      "
        << inFolder(Tune)
        << ": a whole Standard MIDI File\n"
           "  map       "
        << inFolder(Map)
        << ": the LENGTH, WIDTH and LEV header, every character a\n"
           "            tile, full lines, the closing E, the start marker, and every\n"
           "            walkable cell reachable on foot from the start\n"
           "It prints one line per problem: the file, what it found and what the game\n"
           "needs; \"DIR: ok\" when there is none.\n"
           "Exit status: 0 no problem, 1 a problem found or a bitmap refused,\n"
           "2 bad arguments.\n";
}

int badArguments(const std::string& what) {
    std::cerr << "rpg-data: " << what << "; rpg-data --help lists the commands\n";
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
    if (argc < 2) {
        help(std::cerr);
        return Usage;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        if (argc > 2) return badArguments(command + " takes no arguments");
        help(std::cout);
        return 0;
    }
    if (command == "check") {
        if (argc > 3) return badArguments("check takes at most one folder");
        return check(argc == 3 ? argv[2] : "data");
    }
    if (command == "decode") {
        if (argc != 4) return badArguments("decode takes a bitmap and the PPM file to write");
        return decode(argv[2], argv[3]);
    }
    return badArguments("unknown command '" + command + "'");
}
