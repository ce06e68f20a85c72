// The game's bitmap decoder against two peers on the same files, side by side:
//   ours  loadDibImage (RGB rows, bottom row first)
//   stb   stbi_load with 3 components
//   sdl   SDL_LoadBMP, then SDL_ConvertSurfaceFormat to RGB24
// on the game's own pictures (a 32x32 tile, a 128x128 portrait, the 256x256 glyph sheet) and on
// 1024x1024 pictures made at start in the temporary folder: 8 bits with a palette, 24 bits, and
// RLE8. Run from the project root:  ./build-release/dib_decoder_bench
//
// Needs only what every bench links: stb_image is header-only, and SDL2 is opened at run time
// (its cases are skipped when the library is not there).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data_files.h"
#include "render/dib_decoder.h"

namespace {

constexpr int LargeSide = 1024;

// ---- SDL2, opened at run time --------------------------------------------------------------------
struct Sdl {
    decltype(&SDL_RWFromFile) rwFromFile = nullptr;
    decltype(&SDL_LoadBMP_RW) loadBmp = nullptr;
    decltype(&SDL_ConvertSurfaceFormat) convertSurfaceFormat = nullptr;
    decltype(&SDL_FreeSurface) freeSurface = nullptr;

    Sdl() {
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW);
        if (!library) return;
        rwFromFile = reinterpret_cast<decltype(rwFromFile)>(dlsym(library, "SDL_RWFromFile"));
        loadBmp = reinterpret_cast<decltype(loadBmp)>(dlsym(library, "SDL_LoadBMP_RW"));
        convertSurfaceFormat =
            reinterpret_cast<decltype(convertSurfaceFormat)>(dlsym(library, "SDL_ConvertSurfaceFormat"));
        freeSurface = reinterpret_cast<decltype(freeSurface)>(dlsym(library, "SDL_FreeSurface"));
    }
    bool usable() const { return rwFromFile && loadBmp && convertSurfaceFormat && freeSurface; }
};

const Sdl& sdlLibrary() {
    static const Sdl library;
    return library;
}

// ---- The large inputs ----------------------------------------------------------------------------
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// A BMP file with a 40-byte header, a 256-colour table for 8 bits, and the given pixel array.
std::vector<std::uint8_t> bmpFile(int bits, std::uint32_t compression,
                                  const std::vector<std::uint8_t>& pixels) {
    const std::uint32_t table = bits == 8 ? 256 * 4 : 0;
    const std::uint32_t offset = 14 + 40 + table;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put(out, offset + std::uint32_t(pixels.size()), 4);
    put(out, 0, 4);
    put(out, offset, 4);
    for (std::uint32_t field : {40u, std::uint32_t(LargeSide), std::uint32_t(LargeSide)}) put(out, field, 4);
    put(out, 1, 2);
    put(out, std::uint32_t(bits), 2);
    for (std::uint32_t field :
         {compression, std::uint32_t(pixels.size()), 2835u, 2835u, bits == 8 ? 256u : 0u, 0u})
        put(out, field, 4);
    for (std::uint32_t k = 0; k < table / 4; ++k) put(out, k | (255 - k) << 8 | ((k * 7) & 0xFF) << 16, 4);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// A smooth picture with some detail, so that RLE8 runs are short but not single pixels.
std::uint32_t sample(int x, int y) {
    return std::uint32_t(((x / 3) ^ (y / 5)) & 0xFF) << 16 | std::uint32_t((x + 2 * y) & 0xFF) << 8 |
           std::uint32_t((x * y / 64) & 0xFF);
}
std::uint8_t sampleIndex(int x, int y) { return std::uint8_t(((x / 6) + (y / 4) * 3) & 0xFF); }

// kind 8: 8 bits a pixel; 24: 24 bits; 1: RLE8 (runs of equal indices, end of line, end of bitmap).
std::vector<std::uint8_t> largeFile(int kind) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < LargeSide; ++y) {
        if (kind == 1) {
            for (int x = 0; x < LargeSide;) {
                int run = 1;
                while (x + run < LargeSide && run < 255 && sampleIndex(x + run, y) == sampleIndex(x, y))
                    ++run;
                pixels.push_back(std::uint8_t(run));
                pixels.push_back(sampleIndex(x, y));
                x += run;
            }
            pixels.push_back(0);
            pixels.push_back(y + 1 < LargeSide ? 0 : 1);
            continue;
        }
        for (int x = 0; x < LargeSide; ++x) {
            if (kind == 8) {
                pixels.push_back(sampleIndex(x, y));
            } else {
                const std::uint32_t v = sample(x, y);
                pixels.push_back(std::uint8_t(v));
                pixels.push_back(std::uint8_t(v >> 8));
                pixels.push_back(std::uint8_t(v >> 16));
            }
        }
    }
    return bmpFile(kind == 24 ? 24 : 8, kind == 1 ? 1 : 0, pixels);
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    return bool(file);
}

// ---- The three decoders ----------------------------------------------------------------------------
void ours(benchmark::State& state, std::string path) {
    for (auto _ : state) {
        std::unique_ptr<ImageData> image(loadDibImage(path.c_str()));
        if (!image) {
            state.SkipWithError("our decoder refused the file");
            break;
        }
        benchmark::DoNotOptimize(image->pixels);
    }
}

void stb(benchmark::State& state, std::string path) {
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!pixels) {
            state.SkipWithError("stb_image refused the file");
            break;
        }
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}

void sdl(benchmark::State& state, std::string path) {
    const Sdl& s = sdlLibrary();
    if (!s.usable()) {
        state.SkipWithError("no SDL2 library");
        return;
    }
    for (auto _ : state) {
        SDL_Surface* loaded = s.loadBmp(s.rwFromFile(path.c_str(), "rb"), 1);  // SDL_LoadBMP
        SDL_Surface* rgb = loaded ? s.convertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
        if (!rgb) {
            if (loaded) s.freeSurface(loaded);
            state.SkipWithError("SDL refused the file");
            break;
        }
        benchmark::DoNotOptimize(rgb->pixels);
        s.freeSurface(rgb);
        s.freeSurface(loaded);
    }
}

struct Input {
    std::string name, path;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string root = std::string(RPG_ROOT) + "/";
    std::vector<Input> inputs = {{"tile32", root + datafiles::Grass},
                                 {"portrait128", root + datafiles::Wmage},
                                 {"glyphs256", root + datafiles::GlyphSheet}};
    std::vector<std::string> made;
    for (auto [name, kind] :
         std::vector<std::pair<const char*, int>>{{"large8", 8}, {"large24", 24}, {"largeRle8", 1}}) {
        const std::string path = "/tmp/rpg-bench-" + std::to_string(::getpid()) + "-" + name + ".bmp";
        if (!writeFile(path, largeFile(kind))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        made.push_back(path);
        inputs.push_back({name, path});
    }
    for (const Input& input : inputs) {
        benchmark::RegisterBenchmark((input.name + "/ours").c_str(), ours, input.path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((input.name + "/stb").c_str(), stb, input.path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((input.name + "/sdl").c_str(), sdl, input.path)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& path : made) ::unlink(path.c_str());
    return 0;
}
