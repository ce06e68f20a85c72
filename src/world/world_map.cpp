#include "world/world_map.h"

WorldMap::WorldMap() : cells{} {}

void WorldMap::loadTileSet() {}

bool WorldMap::readMapFile(const std::string&) { return false; }

TileCode WorldMap::cell(int, int) const { return static_cast<TileCode>(0); }

void WorldMap::draw() const {}

void WorldMap::drawTile(GLuint, int, int) const {}
