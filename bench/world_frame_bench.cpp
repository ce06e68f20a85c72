// The cost of one world frame on the shipped map, in a headless GL context (Mesa), beside its
// peers in the same run:
//   WorldFrame          the whole world frame: read data/overworld.txt, draw the cells on
//                       screen in immediate mode, the figure with its mask
//   ClearOnly           a frame that only clears: the floor any frame pays
//   MapImmediate        the map drawn as the game draws it, without reading the file
//   MapVertexArray      the same cells drawn from one vertex array, one draw call per tile image
//   VisibleVertexArray  only the cells on screen, drawn so: the floor of a world frame
//   ReadMapFile         the map reader on the shipped file
//   ReadFileToString    a plain read of the same file into a string
//   FreadWholeFile      one fread of the whole file: the floor of ReadMapFile
// Every drawing benchmark ends with glFinish, so the time includes the rendering itself.
//
// Run from the project root (where data/ is), in a Release build without sanitizers:
//   ./build-release/world_frame_bench
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data_files.h"
#include "shell/game.h"
#include "support/game_driver.h"
#include "world/tile_set.h"

namespace {

constexpr const char* MapPath = datafiles::Map;

// The game with its window and everything init loads, made once for all benchmarks.
Game& game() {
    static driver::SteppedGame session;
    static const bool mapLoaded = (session.game().loadMap(MapPath), true);
    (void)mapLoaded;
    return session.game();
}

void startFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

void BM_WorldFrame(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        startFrame();
        g.worldFrame();
        glFinish();
    }
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

void BM_ClearOnly(benchmark::State& state) {
    game();
    for (auto _ : state) {
        startFrame();
        glFinish();
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMicrosecond);

void BM_MapImmediate(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        startFrame();
        g.overworld.draw();
        glFinish();
    }
}
BENCHMARK(BM_MapImmediate)->Unit(benchmark::kMicrosecond);

// The drawn area as quads grouped by texture (0: the black cells), in the game's corner order.
struct TileBatches {
    std::vector<GLuint> textures;
    std::vector<std::vector<GLfloat>> vertices;   // x, y per corner
    std::vector<std::vector<GLfloat>> texCoords;  // s, t per corner
};

TileBatches batchesOf(const WorldMap& map, int columns, int lines) {
    TileBatches batches;
    const auto batchFor = [&](GLuint texture) -> std::size_t {
        for (std::size_t i = 0; i < batches.textures.size(); ++i)
            if (batches.textures[i] == texture) return i;
        batches.textures.push_back(texture);
        batches.vertices.emplace_back();
        batches.texCoords.emplace_back();
        return batches.textures.size() - 1;
    };
    for (int column = 0; column < columns; ++column)
        for (int line = 0; line < lines; ++line) {
            const int image = tileImageOf(map.cell(column, line));
            const GLuint texture = image >= 0 ? map.tileTextures[image].id : 0;
            const std::size_t b = batchFor(texture);
            const GLfloat x0 = GLfloat(30 * column), x1 = x0 + 30, y0 = GLfloat(30 * line), y1 = y0 + 30;
            batches.vertices[b].insert(batches.vertices[b].end(), {x1, y1, x1, y0, x0, y0, x0, y1});
            batches.texCoords[b].insert(batches.texCoords[b].end(), {1, 0, 1, 1, 0, 1, 0, 0});
        }
    return batches;
}

TileBatches batchesOf(const WorldMap& map) { return batchesOf(map, map.length, map.width); }

// Draws the batches as vertex arrays, one draw call per tile image, each frame cleared first.
void drawBatches(benchmark::State& state, const TileBatches& batches) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    for (auto _ : state) {
        startFrame();
        for (std::size_t b = 0; b < batches.textures.size(); ++b) {
            if (batches.textures[b] == 0) {
                glDisable(GL_TEXTURE_2D);
                glColor3f(0, 0, 0);
            } else {
                glEnable(GL_TEXTURE_2D);
                glColor3f(1, 1, 1);
                glBindTexture(GL_TEXTURE_2D, batches.textures[b]);
            }
            glVertexPointer(2, GL_FLOAT, 0, batches.vertices[b].data());
            glTexCoordPointer(2, GL_FLOAT, 0, batches.texCoords[b].data());
            glDrawArrays(GL_QUADS, 0, GLsizei(batches.vertices[b].size() / 2));
        }
        glDisable(GL_TEXTURE_2D);
        glFinish();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void BM_MapVertexArray(benchmark::State& state) { drawBatches(state, batchesOf(game().overworld)); }
BENCHMARK(BM_MapVertexArray)->Unit(benchmark::kMicrosecond);

// The floor of a world frame: only the cells a 640x480 view shows at the start (scroll 0, as
// WorldFrame draws them), as vertex arrays.
void BM_VisibleVertexArray(benchmark::State& state) {
    constexpr int Columns = (640 + WorldMap::CellSize - 1) / WorldMap::CellSize;
    constexpr int Lines = (480 + WorldMap::CellSize - 1) / WorldMap::CellSize;
    // Without the depth test, as the game draws its map: every cell lies at the same depth.
    glDisable(GL_DEPTH_TEST);
    drawBatches(state, batchesOf(game().overworld, Columns, Lines));
    glEnable(GL_DEPTH_TEST);
}
BENCHMARK(BM_VisibleVertexArray)->Unit(benchmark::kMicrosecond);

void BM_ReadMapFile(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) benchmark::DoNotOptimize(g.overworld.readMapFile(MapPath));
}
BENCHMARK(BM_ReadMapFile)->Unit(benchmark::kMicrosecond);

void BM_ReadFileToString(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream file(MapPath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::string bytes = text.str();
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadFileToString)->Unit(benchmark::kMicrosecond);

// The plainest read of the same file: one fread of the whole file into a buffer, the peer
// ReadMapFile is held against.
void BM_FreadWholeFile(benchmark::State& state) {
    std::vector<unsigned char> bytes(1 << 16);
    for (auto _ : state) {
        std::FILE* file = std::fopen(MapPath, "rb");
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_FreadWholeFile)->Unit(benchmark::kMicrosecond);

}  // namespace
