// The tile set: every tile a map cell can hold, one row of Tiles each. What the rest of the game
// knows of tiles follows from these rows: the characters the map reader takes, the tile images and
// the order they are loaded in, the image each code is drawn with, and which codes bar the way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data_files.h"

// What a map cell holds: a tile's code, Empty, or 0 in a cell no read has reached.
enum TileCode : std::uint16_t {
    Hill = 1,
    Grass = 2,
    Water = 3,
    Forest = 4,
    Town = 5,
    Mountain = 6,
    Desert = 7,
    Dungeon1 = 8,
    Dirt = 9,
    Wall = 10,
    Treasure = 11,
    Stair = 12,
    Bridge = 13,
    Dungeon2 = 14,
    Castle = 15,
    Empty = 38,  // what the reader resets the drawn area to; drawn black
};

enum class Passage : bool { Walks, Blocks };

struct Tile {
    char character;       // the map file character that stores it: a lower-case letter or a digit
    TileCode code;        // what the cell holds
    const char* picture;  // the image it is drawn with, one of datafiles::Images
    Passage passage;      // whether a step may lead onto it
};

// The tile images are loaded in the order their pictures first appear here (tileTextures holds
// them so), after the figure and portrait and before the glyph sheet, as datafiles::Images lists
// them. A new tile goes at the end. Codes without a row (and Empty) are drawn black and walked on.
inline constexpr Tile Tiles[] = {
    {'o', Grass, datafiles::Grass, Passage::Walks},
    {'h', Hill, datafiles::Hill, Passage::Walks},
    {'t', Forest, datafiles::Forest, Passage::Walks},
    {'w', Water, datafiles::Water, Passage::Blocks},
    {'g', Town, datafiles::Town, Passage::Walks},
    {'m', Mountain, datafiles::Mountain, Passage::Blocks},
    {'d', Desert, datafiles::Desert, Passage::Walks},
    {'1', Dungeon1, datafiles::Dungeon, Passage::Walks},
    {'r', Dirt, datafiles::Dirt, Passage::Walks},
    {'a', Wall, datafiles::Wall, Passage::Walks},
    {'y', Treasure, datafiles::Treasure, Passage::Walks},
    {'u', Stair, datafiles::Stair, Passage::Walks},
    {'b', Bridge, datafiles::Bridge, Passage::Walks},
    {'2', Dungeon2, datafiles::Dungeon, Passage::Walks},  // the same image as Dungeon1
    {'c', Castle, datafiles::Castle, Passage::Walks},
};

// ---- Worked out from Tiles ----------------------------------------------------------------------

namespace tileset {

constexpr std::size_t RowCount = std::size(Tiles);

constexpr bool samePicture(const char* a, const char* b) {
    return std::string_view(a) == std::string_view(b);
}

// The first row with the same picture as row.
constexpr std::size_t firstRowOfPicture(std::size_t row) {
    std::size_t first = 0;
    while (!samePicture(Tiles[first].picture, Tiles[row].picture)) ++first;
    return first;
}

// The place of row's picture among the tile images.
constexpr int imageOfRow(std::size_t row) {
    const std::size_t first = firstRowOfPicture(row);
    int image = 0;
    for (std::size_t i = 0; i < first; ++i) image += firstRowOfPicture(i) == i ? 1 : 0;
    return image;
}

constexpr std::size_t imageCount() {
    std::size_t count = 0;
    for (std::size_t row = 0; row < RowCount; ++row) count += firstRowOfPicture(row) == row ? 1 : 0;
    return count;
}

constexpr std::size_t codeLimit() {
    std::size_t limit = 0;
    for (const Tile& tile : Tiles) limit = tile.code + 1u > limit ? tile.code + 1u : limit;
    return limit;
}

constexpr bool isTileCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Every row a character and a code of its own; the code neither 0 (a cell never read) nor Empty.
constexpr bool rowsDistinct() {
    for (std::size_t row = 0; row < RowCount; ++row) {
        const Tile& tile = Tiles[row];
        if (!isTileCharacter(tile.character) || tile.code == 0 || tile.code == Empty) return false;
        for (std::size_t other = 0; other < row; ++other)
            if (Tiles[other].character == tile.character || Tiles[other].code == tile.code) return false;
    }
    return true;
}

}  // namespace tileset

// The tile images, in the order they are loaded.
inline constexpr std::size_t TileImageCount = tileset::imageCount();
inline constexpr std::array<const char*, TileImageCount> TileImages = [] {
    std::array<const char*, TileImageCount> images{};
    for (std::size_t row = 0; row < tileset::RowCount; ++row)
        images[static_cast<std::size_t>(tileset::imageOfRow(row))] = Tiles[row].picture;
    return images;
}();

// One past the highest tile code.
inline constexpr std::size_t TileCodeLimit = tileset::codeLimit();

// By code: the index in TileImages of the image that draws it, or -1 (a black cell).
inline constexpr std::array<int, TileCodeLimit> ImageOfTileCode = [] {
    std::array<int, TileCodeLimit> images{};
    for (int& image : images) image = -1;
    for (std::size_t row = 0; row < tileset::RowCount; ++row)
        images[Tiles[row].code] = tileset::imageOfRow(row);
    return images;
}();

// By code: whether it bars the way.
inline constexpr std::array<bool, TileCodeLimit> TileCodeBlocks = [] {
    std::array<bool, TileCodeLimit> blocks{};
    for (const Tile& tile : Tiles) blocks[tile.code] = tile.passage == Passage::Blocks;
    return blocks;
}();

// The index in TileImages of the image that draws code; -1 (a black cell) for a code no tile has.
constexpr int tileImageOf(unsigned code) { return code < TileCodeLimit ? ImageOfTileCode[code] : -1; }

// Whether code bars the way; a code no tile has never does.
constexpr bool tileBlocks(unsigned code) { return code < TileCodeLimit && TileCodeBlocks[code]; }

namespace tileset {
// The tile images stand in datafiles::Images (the pictures the data checker checks) as they are
// loaded: one after another, right before the glyph sheet, the last picture loaded.
constexpr bool imagesListed() {
    constexpr std::size_t count = std::size(datafiles::Images);
    if (count < TileImageCount + 1 || !samePicture(datafiles::Images[count - 1], datafiles::GlyphSheet))
        return false;
    for (std::size_t i = 0; i < TileImageCount; ++i)
        if (!samePicture(datafiles::Images[count - 1 - TileImageCount + i], TileImages[i])) return false;
    return true;
}
}  // namespace tileset

static_assert(tileset::rowsDistinct(),
              "each tile has a character (a lower-case letter or a digit) and a code (not 0, not Empty) of "
              "its own");
static_assert(tileset::imagesListed(),
              "datafiles::Images lists the tile images in the order Tiles first names them, right before the "
              "glyph sheet");
