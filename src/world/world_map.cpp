#include "world/world_map.h"

#include <iterator>

#include "data_files.h"

namespace {

static_assert(std::size(datafiles::TileImages) == WorldMap::TileImageCount,
              "one image for each tile texture");

// For codes 1 to 15, the index of the code's image in datafiles::TileImages, the order they are
// loaded in. Both dungeons share the one dungeon image.
constexpr int ImageOfCode[16] = {
    -1,  // 0: no tile
    1,   // Hill
    0,   // Grass
    3,   // Water
    2,   // Forest
    4,   // Town
    5,   // Mountain
    6,   // Desert
    7,   // Dungeon1
    8,   // Dirt
    9,   // Wall
    10,  // Treasure
    11,  // Stair
    12,  // Bridge
    7,   // Dungeon2
    13,  // Castle
};

}  // namespace

WorldMap::WorldMap() : cells{} {}

void WorldMap::loadTileSet() {
    for (int i = 0; i < TileImageCount; ++i) tileTextures[i].load(datafiles::TileImages[i]);
}

const Texture* WorldMap::textureOf(std::uint16_t code) const {
    if (code < 1 || code > 15) return nullptr;
    return &tileTextures[ImageOfCode[code]];
}

void WorldMap::draw() const {
    // Black cells are drawn untextured, whatever the drawing before left switched on.
    glDisable(GL_TEXTURE_2D);
    for (int column = 0; column < length; ++column) {
        for (int line = 0; line < width; ++line) {
            // cell() answers 0 outside the grid, so even a length or width set past the
            // capacity by hand draws black there instead of reading beyond the cells.
            const Texture* texture = textureOf(cell(column, line));
            if (texture != nullptr) {
                drawTile(texture->id, column, line);
            } else {
                const int x0 = CellSize * column;
                const int y0 = CellSize * line;
                glColor3f(0.0f, 0.0f, 0.0f);
                glRecti(x0, y0, x0 + CellSize, y0 + CellSize);
            }
        }
    }
}

void WorldMap::drawTile(GLuint texture, int column, int line) const {
    const int x0 = CellSize * column;
    const int x1 = x0 + CellSize;
    const int y0 = CellSize * line;
    const int y1 = y0 + CellSize;
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    // t = 1, the picture's top row, at the top of the cell on screen.
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(x1, y1);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(x1, y0);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(x0, y0);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x0, y1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}
