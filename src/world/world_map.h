// The overworld: a grid of tile codes read from a plain-text map file, and the tile images the
// codes are drawn with (the tile set, world/tile_set.h, says which draws which).
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/texture.h"
#include "world/tile_set.h"

// The way the player last turned in the world; picks the sprite and its mask. Stored in
// Game::facing as its integer value.
enum class Facing : std::int32_t {
    Left = 0,  // the value after every initialisation
    Right = 1,
    Down = 2,
    Up = 3,
};

// The code a map file character stores, or 0 for a character that is no tile ("s" is grass).
std::uint16_t tileCodeOf(int byte);

class WorldMap {
  public:
    static constexpr int Columns = 150;  // capacity, fixed
    static constexpr int Lines = 80;
    static constexpr int CellSize = 30;  // pixels on screen
    // A step may lead only to columns 0..99 and lines 0..79, whatever the grid holds beyond.
    static constexpr int WalkColumns = 100;
    static constexpr int WalkLines = 80;
    // The cell the player starts on, whatever the map's start marker says.
    static constexpr int PlayerStartColumn = 11;
    static constexpr int PlayerStartLine = 8;
    // readMapFile reads the file this many bytes at a time.
    static constexpr std::size_t ReadBufferSize = 16384;

    WorldMap();
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;

    // Loads the tile images, in the order of TileImages; a failed load does not stop the others.
    void loadTileSet();
    // Reads the map file into the map. True when the file could be opened, whatever it holds.
    // A header MapHeaderReader cannot take (a keyword or a number missing) leaves the map exactly
    // as it was, as an unreadable file does; LENGTH and WIDTH above 150 and 80 shrink to them,
    // negative ones are kept (and reset and draw nothing); grid characters beyond column 149 or
    // line 79 are ignored; a grid without "E" ends at the end of the file and counts as read.
    bool readMapFile(const std::string& path);
    // The code at (column, line); 0 (never a tile, drawn black, passable) for a place outside
    // the grid.
    TileCode cell(int column, int line) const;
    // Whether a step may lead to (column, line): within the walk limits, and not a tile that
    // blocks (Water, Mountain). Only the code decides: cells outside the drawn area are tested like
    // any other.
    bool walkable(int column, int line) const;
    // Draws columns 0..length-1 and lines 0..width-1 in map coordinates (30 pixels a cell): of
    // them, those the current projection and modelview show, without the depth test or depth
    // writes (the map is the first thing a frame draws). Leaves texturing off, the depth test as
    // it was, the texture of the last textured cell (column by column) bound and the last cell's
    // colour current.
    void draw() const;

    std::uint16_t cells[Columns][Lines];  // by column, then line
    std::int16_t startLine = 0;
    std::int16_t startColumn = 0;
    std::int32_t length = 0;  // columns reset and drawn
    std::int32_t width = 0;   // lines reset and drawn
    Texture tileTextures[TileImageCount];

    // The columns and lines whose cells can show on screen: each range runs from first to one
    // before last.
    struct CellRange {
        int firstColumn, lastColumn, firstLine, lastLine;
    };

  private:
    // The cells in range drawn with tile image image (-1: the black ones) as quads, in one
    // glBegin/glEnd; the texture and colour are the caller's.
    void drawCells(const CellRange& range, int image) const;
};
