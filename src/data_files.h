// The files the game reads, named as it opens them: relative to the folder it runs in, where it
// finds data/. The game, the data checker and the tests all take the names from here.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace datafiles {

// The folder every file below lies in, with its separator.
inline constexpr std::string_view Folder = "data/";

// The figure facing each way with its mask, and the portrait, in the order Game::init loads them.
inline constexpr const char* Fighter = "data/fighter.bmp";
inline constexpr const char* FighterMask = "data/fightermask.bmp";
inline constexpr const char* FighterRight = "data/fighter_right.bmp";
inline constexpr const char* FighterMaskRight = "data/fightermask_right.bmp";
inline constexpr const char* FighterDown = "data/fighter_down.bmp";
inline constexpr const char* FighterDownMask = "data/fighter_down_mask.bmp";
inline constexpr const char* FighterUp = "data/fighter_up.bmp";
inline constexpr const char* FighterUpMask = "data/fighter_up_mask.bmp";
inline constexpr const char* Wmage = "data/wmage.bmp";

// The tile images. The tile set (world/tile_set.h) says which tile each draws and the order
// WorldMap loads them in, which Images below keeps.
inline constexpr const char* Grass = "data/grass.bmp";
inline constexpr const char* Hill = "data/hill.bmp";
inline constexpr const char* Forest = "data/forest.bmp";
inline constexpr const char* Water = "data/water.bmp";
inline constexpr const char* Town = "data/town.bmp";
inline constexpr const char* Mountain = "data/mountain.bmp";
inline constexpr const char* Desert = "data/desert.bmp";
inline constexpr const char* Dungeon = "data/dungeon.bmp";
inline constexpr const char* Dirt = "data/dirt.bmp";
inline constexpr const char* Wall = "data/wall.bmp";
inline constexpr const char* Treasure = "data/treasure.bmp";
inline constexpr const char* Stair = "data/stair.bmp";
inline constexpr const char* Bridge = "data/bridge.bmp";
inline constexpr const char* Castle = "data/castle.bmp";

// The glyph sheet, loaded last of the pictures.
inline constexpr const char* GlyphSheet = "data/Font.bmp";

// Every picture, in the order the game loads them: the figure and portrait, the tiles, the glyph sheet.
inline constexpr const char* Images[] = {
    Fighter,      FighterMask,
    FighterRight, FighterMaskRight,
    FighterDown,  FighterDownMask,
    FighterUp,    FighterUpMask,
    Wmage,        Grass,
    Hill,         Forest,
    Water,        Town,
    Mountain,     Desert,
    Dungeon,      Dirt,
    Wall,         Treasure,
    Stair,        Bridge,
    Castle,       GlyphSheet,
};

// The overworld map, read again every frame of the world view.
inline constexpr const char* Map = "data/overworld.txt";
// The one tune, opened once the pictures are loaded.
inline constexpr const char* Tune = "data/midi/Vardel1Prelude.mid";

// A path above without Folder: where a tool finds the file in a data folder of its own.
constexpr const char* inFolder(const char* path) { return path + Folder.size(); }

namespace detail {
constexpr bool inDataFolder(const char* path) {
    return std::string_view(path).substr(0, Folder.size()) == Folder;
}
constexpr bool wellFormed() {
    for (const char* path : Images)
        if (!inDataFolder(path)) return false;
    return inDataFolder(Map) && inDataFolder(Tune);
}
}  // namespace detail
static_assert(std::size(Images) == 24, "24 pictures");
static_assert(detail::wellFormed(), "every file lies in data/");

}  // namespace datafiles
