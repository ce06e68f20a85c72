// The game's bitmap decoder against two peers on the same files, side by side:
//   ours  loadDibImage (RGB rows, bottom row first)
//   stb   stbi_load with 3 components
//   sdl   SDL_LoadBMP, then SDL_ConvertSurfaceFormat to RGB24
// on the game's own pictures (a 32x32 tile, a 128x128 portrait, the 256x256 glyph sheet) and on
// 1024x1024 pictures made at start in the temporary folder: 8 bits with a palette, 24 bits, and
// RLE8. Run from the project root:  ./build-release/dib_decoder_bench
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/dib_decoder.h"
#include "support/bmp_builder.h"

namespace {

constexpr int LargeSide = 1024;

// A smooth picture with some detail, so that RLE8 runs are short but not single pixels.
std::uint32_t sample(int x, int y) {
    return std::uint32_t(((x / 3) ^ (y / 5)) & 0xFF) << 16 | std::uint32_t((x + 2 * y) & 0xFF) << 8 |
           std::uint32_t((x * y / 64) & 0xFF);
}
std::uint8_t sampleIndex(int x, int y) { return std::uint8_t(((x / 6) + (y / 4) * 3) & 0xFF); }

std::vector<bmp::Colour> fullPalette() {
    std::vector<bmp::Colour> colours;
    for (int k = 0; k < 256; ++k) colours.push_back({std::uint8_t(k), std::uint8_t(255 - k), std::uint8_t(k * 7)});
    return colours;
}

std::vector<std::uint8_t> largeFile(int kind) {
    bmp::Bitmap b;
    b.width = b.height = LargeSide;
    std::vector<std::uint32_t> values;
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < LargeSide; ++y)
        for (int x = 0; x < LargeSide; ++x) {
            values.push_back(kind == 24 ? sample(x, y) : sampleIndex(x, y));
            indices.push_back(sampleIndex(x, y));
        }
    if (kind == 24) {
        b.bitCount = 24;
        b.pixels = bmp::packRows(LargeSide, 24, values);
    } else {
        b.bitCount = 8;
        b.colours = fullPalette();
        if (kind == 8) {
            b.pixels = bmp::packRows(LargeSide, 8, values);
        } else {
            b.compression = bmp::Rle8;
            b.pixels = bmp::encodeRle8(LargeSide, indices);
        }
    }
    return bmp::build(b);
}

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
    for (auto _ : state) {
        SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
        SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
        if (!rgb) {
            SDL_FreeSurface(loaded);
            state.SkipWithError("SDL refused the file");
            break;
        }
        benchmark::DoNotOptimize(rgb->pixels);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(loaded);
    }
}

struct Input {
    std::string name, path;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<Input> inputs = {{"tile32", std::string(RPG_ROOT) + "/data/grass.bmp"},
                                 {"portrait128", std::string(RPG_ROOT) + "/data/wmage.bmp"},
                                 {"glyphs256", std::string(RPG_ROOT) + "/data/Font.bmp"}};
    std::vector<std::string> made;
    for (auto [name, kind] : std::vector<std::pair<const char*, int>>{{"large8", 8}, {"large24", 24}, {"largeRle8", 1}}) {
        const std::string path = "/tmp/rpg-bench-" + std::to_string(::getpid()) + "-" + name + ".bmp";
        if (!bmp::writeFile(path, largeFile(kind))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        made.push_back(path);
        inputs.push_back({name, path});
    }
    for (const Input& input : inputs) {
        benchmark::RegisterBenchmark((input.name + "/ours").c_str(), ours, input.path)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((input.name + "/stb").c_str(), stb, input.path)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((input.name + "/sdl").c_str(), sdl, input.path)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& path : made) ::unlink(path.c_str());
    return 0;
}
