// The world view as the player sees it, drawn for real (Mesa through the headless backend) from
// a scratch data folder: small map files made here, tiles of one flat colour each, and figure
// pictures whose halves and bands show mirroring, masking and which facing is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data_files.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "support/bmp_builder.h"
#include "support/game_driver.h"
#include "support/scratch_data.h"
#include "support/screen_reader.h"
#include "world/world_map.h"

using namespace platform;
using headless::Frame;
using Pixel = headless::Frame::Pixel;

namespace {

constexpr int Cell = 30;
constexpr Pixel Black{0, 0, 0};

// ---- Pictures -----------------------------------------------------------------------------------

// Every tile picture is one flat colour whose red channel names its code; both dungeons share
// the dungeon picture.
Pixel tileColour(int code) {
    if (code == Dungeon2) code = Dungeon1;
    if (code < 1 || code > 15) return Black;
    return {10 + 15 * code, 180, 90};
}

// The picture file of each code, in the order of TileCode.
const char* tileFile(int code) {
    namespace f = datafiles;
    static const char* const files[] = {nullptr,     f::Hill,   f::Grass,   f::Water, f::Forest, f::Town,
                                        f::Mountain, f::Desert, f::Dungeon, f::Dirt,  f::Wall,   f::Treasure,
                                        f::Stair,    f::Bridge, nullptr,    f::Castle};
    return files[code];
}

// Figures, by Facing value (Left, Right, Down, Up): the picture's left half is the facing's
// colour, its right half black. Its mask is black only on the left half's band of rows 8f..8f+7
// (counted from the top), white elsewhere, so exactly one band shows the pure figure colour; in
// the others the figure is added onto the tile.
const Pixel FigureColours[4] = {{240, 0, 0}, {0, 0, 240}, {240, 0, 240}, {120, 0, 60}};
const char* const FigureFiles[4] = {datafiles::FighterRight, datafiles::Fighter, datafiles::FighterDown,
                                    datafiles::FighterUp};
const char* const MaskFiles[4] = {datafiles::FighterMaskRight, datafiles::FighterMask,
                                  datafiles::FighterDownMask, datafiles::FighterUpMask};

// Screen rows through the middle of each band: the picture's 32 rows cover y 240..270 upright.
const int BandY[4] = {244, 251, 259, 266};
// The picture's left half is drawn mirrored, at x 345..360; its right half at 330..345.
constexpr int FigureX = 352;
constexpr int BesideFigureX = 337;

std::uint32_t rgb(const Pixel& p) {
    return std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | std::uint32_t(p.b);
}

// A 32x32 picture; colourAt takes x from the left and y from the top.
std::vector<std::uint8_t> picture(const std::function<Pixel(int, int)>& colourAt) {
    return bmp::picture(32, 32, [&](int x, int y) { return rgb(colourAt(x, y)); });
}

Pixel added(const Pixel& a, const Pixel& b) {
    return {std::min(255, a.r + b.r), std::min(255, a.g + b.g), std::min(255, a.b + b.b)};
}

// ---- Maps ---------------------------------------------------------------------------------------

std::uint16_t codeOf(char c) {
    const std::string byCode = "_howtgmd1rayub2c";
    if (c == 's') return Grass;
    const std::size_t at = byCode.find(c);
    return at == std::string::npos || at == 0 ? std::uint16_t(Empty) : std::uint16_t(at);
}

struct MapText {
    int length = 0, width = 0;
    std::vector<std::string> rows;  // may reach past length and width: stored, not drawn

    std::string file() const {
        std::ostringstream text;
        text << "LENGTH " << length << "\nWIDTH " << width << "\nLEV 1\n";
        for (const std::string& row : rows) text << row << "\n";
        text << "E\n";
        return text.str();
    }
    // What the game stores at (column, line) after reading the file into a new map.
    std::uint16_t code(int column, int line) const {
        if (line >= 0 && line < int(rows.size()) && column >= 0 &&
            column < int(rows[std::size_t(line)].size())) {
            const char c = rows[std::size_t(line)][std::size_t(column)];
            if (codeOf(c) != Empty) return codeOf(c);
        }
        return column >= 0 && column < length && line >= 0 && line < width ? std::uint16_t(Empty) : 0;
    }
    // What the screen shows for that cell.
    Pixel shown(int column, int line) const {
        if (column < 0 || column >= length || line < 0 || line >= width) return Black;
        return tileColour(code(column, line));
    }
    void set(int column, int line, char c) {
        auto& row = rows.at(std::size_t(line));
        if (int(row.size()) <= column) row.resize(std::size_t(column) + 1, '.');
        row[std::size_t(column)] = c;
    }
};

// Columns x lines of passable tiles in an irregular pattern (so a view shifted by any few cells
// differs), drawn as length x width.
MapText patterned(int length, int width, int columns, int lines, unsigned seed = 1) {
    const std::string passable = "hotgdrayub12c";
    MapText map{length, width, {}};
    for (int line = 0; line < lines; ++line) {
        std::string row;
        for (int column = 0; column < columns; ++column) {
            std::uint32_t h =
                std::uint32_t(column) * 73856093u ^ std::uint32_t(line) * 19349663u ^ seed * 83492791u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            row += passable[h % passable.size()];
        }
        map.rows.push_back(row);
    }
    return map;
}

MapText filled(int length, int width, char tile) {
    return MapText{length, width,
                   std::vector<std::string>(std::size_t(width), std::string(std::size_t(length), tile))};
}

// ---- Reading frames -----------------------------------------------------------------------------

struct Place {
    int column, line;
    bool operator==(const Place& o) const { return column == o.column && line == o.line; }
};

std::string describe(const Pixel& p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// Every screen cell against the map as seen with the player on `player`: cell centres, and the
// visible half of the player's own cell. Returns the first few differences, empty when none.
std::string viewDifferences(const Frame& frame, const MapText& map, Place player) {
    std::string differences;
    int count = 0;
    const auto compare = [&](int x, int y, int column, int line) {
        const Pixel expected = map.shown(column, line);
        const Pixel seen = frame.at(x, y);
        if (seen == expected || ++count > 4) return;
        differences += "cell (" + std::to_string(column) + "," + std::to_string(line) + ") at " +
                       std::to_string(x) + "," + std::to_string(y) + ": " + describe(seen) + " instead of " +
                       describe(expected) + "; ";
    };
    for (int screenLine = 0; screenLine < 16; ++screenLine)
        for (int screenColumn = 0; screenColumn < 21; ++screenColumn) {
            const int column = player.column - 11 + screenColumn;
            const int line = player.line - 8 + screenLine;
            if (screenColumn == 11 && screenLine == 8) {
                for (int y : BandY) compare(BesideFigureX, y, column, line);
            } else {
                compare(Cell * screenColumn + 15, Cell * screenLine + 15, column, line);
            }
        }
    if (count > 4) differences += std::to_string(count - 4) + " more";
    return differences;
}

// The facing whose figure is drawn (its band shows the pure figure colour), or -1.
int facingShown(const Frame& frame) {
    int found = -1;
    for (int facing = 0; facing < 4; ++facing) {
        if (!(frame.at(FigureX, BandY[facing]) == FigureColours[facing])) continue;
        if (found != -1) return -1;
        found = facing;
    }
    return found;
}

constexpr int FacingLeft = int(Facing::Left);
constexpr int FacingRight = int(Facing::Right);
constexpr int FacingDown = int(Facing::Down);
constexpr int FacingUp = int(Facing::Up);

// ---- Fixture ------------------------------------------------------------------------------------

class WorldView : public ::testing::Test, protected driver::ScriptedGame {
  protected:
    void SetUp() override {
        for (int code = 1; code <= 15; ++code)
            if (tileFile(code))
                data.put(tileFile(code), picture([code](int, int) { return tileColour(code); }));
        for (int facing = 0; facing < 4; ++facing) {
            data.put(FigureFiles[facing],
                     picture([facing](int x, int) { return x < 16 ? FigureColours[facing] : Black; }));
            data.put(MaskFiles[facing], picture([facing](int x, int y) {
                         return x < 16 && y / 8 == facing ? Black : Pixel{255, 255, 255};
                     }));
        }
        data.put(datafiles::Wmage, picture([](int, int) { return Pixel{90, 90, 90}; }));
    }

    void putMap(const MapText& map) {
        const std::string text = map.file();
        data.put(datafiles::Map, {text.begin(), text.end()});
    }

    ScratchData data;
};

#define EXPECT_VIEW(frame, map, player) EXPECT_EQ(viewDifferences(frame, map, player), "")

// ---- Tests --------------------------------------------------------------------------------------

// Through the real entry routine: the first world frame shows the map with the player on (11, 8)
// at screen cell (11, 8), whatever the map's start marker says, and the figure facing Left: its
// picture mirrored (left half on the right), upright (first band at the top), the mask blanking
// the tile only where it is black, the figure covering exactly 330..360 x 240..270.
TEST_F(WorldView, TheFirstFrameShowsTheMapAroundTheStartAndTheFigureFacingLeft) {
    MapText map = patterned(20, 12, 24, 14);
    map.set(3, 2, 's');
    map.set(21, 3, 'w');  // stored beyond the drawn area: black
    map.set(5, 13, 'm');
    putMap(map);
    const int first = enterWorld();
    drawFrames();
    ASSERT_EQ(run(), "");
    const Frame& frame = shot(first);

    EXPECT_VIEW(frame, map, (Place{11, 8}));
    const Pixel tile = map.shown(11, 8);
    EXPECT_EQ(facingShown(frame), FacingLeft);
    for (int band = 0; band < 4; ++band) {
        SCOPED_TRACE("band " + std::to_string(band));
        EXPECT_EQ(frame.at(FigureX, BandY[band]),
                  band == 0 ? FigureColours[0] : added(tile, FigureColours[0]));
        EXPECT_EQ(frame.at(BesideFigureX, BandY[band]), tile);
    }
    // Just outside the figure's square: the neighbouring cells' tiles.
    EXPECT_EQ(frame.at(361, 255), map.shown(12, 8));
    EXPECT_EQ(frame.at(328, 255), map.shown(10, 8));
    EXPECT_EQ(frame.at(352, 238), map.shown(11, 7));
    EXPECT_EQ(frame.at(352, 271), map.shown(11, 9));
    EXPECT_TRUE(headless::messageBoxes().empty());
}

// A held arrow walks one cell a frame; the map shows the step from the next frame, the figure
// turns in the same frame.
TEST_F(WorldView, ArrowKeysWalkOneCellAFrameAndTheFigureTurnsAtOnce) {
    const MapText map = patterned(40, 30, 40, 30);
    putMap(map);
    driver::SteppedGame game;
    ASSERT_TRUE(game.opened());
    game.enterWorld();

    struct Step {
        int down, up;  // key pressed before the frame, key released before it (0: none)
        Place view;
        int facing;
    };
    const Step steps[] = {
        {0, 0, {11, 8}, FacingLeft},
        {key::Right, 0, {11, 8}, FacingRight},
        {0, 0, {12, 8}, FacingRight},  // held: another step
        {0, key::Right, {13, 8}, FacingRight},
        {0, 0, {13, 8}, FacingRight},
        {key::Down, 0, {13, 8}, FacingDown},
        {0, key::Down, {13, 9}, FacingDown},
        {key::Left, 0, {13, 9}, FacingLeft},
        {0, key::Left, {12, 9}, FacingLeft},
        {key::Up, 0, {12, 9}, FacingUp},
        {0, key::Up, {12, 8}, FacingUp},
        {0, 0, {12, 8}, FacingUp},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("frame " + std::to_string(index++));
        if (step.down) game.keyDown(step.down);
        if (step.up) game.keyUp(step.up);
        const Frame& frame = game.frame();
        EXPECT_VIEW(frame, map, step.view);
        EXPECT_EQ(facingShown(frame), step.facing);
    }
}

// Only water and mountain block; the code alone decides, drawn or not. A refused step still
// turns the figure. The map is edited between frames to put each neighbour in place.
TEST_F(WorldView, OnlyWaterAndMountainBlockAStepAndARefusedStepStillTurns) {
    struct Case {
        const char* name;
        char neighbour;  // put on (12, 8), right of the start
        int length;      // 12 leaves the neighbour's column undrawn
        bool walks;
    };
    const Case cases[] = {
        {"water", 'w', 40, false},
        {"mountain", 'm', 40, false},
        {"wall", 'a', 40, true},
        {"empty cell in the drawn area", '.', 40, true},
        {"bridge", 'b', 40, true},
        {"castle", 'c', 40, true},
        {"water not drawn", 'w', 12, false},
        {"mountain not drawn", 'm', 12, false},
        {"grass not drawn", 'o', 12, true},
    };
    MapText map = patterned(40, 30, 40, 30);
    map.set(10, 8, 'm');  // so that Left only turns the figure
    putMap(map);
    driver::SteppedGame game;
    ASSERT_TRUE(game.opened());
    game.enterWorld();
    game.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.length = c.length;
        map.set(12, 8, c.neighbour);
        putMap(map);
        EXPECT_EQ(facingShown(game.press(key::Left)), FacingLeft);  // face away first, so each turn is seen
        const Frame& turned = game.press(key::Right);
        EXPECT_EQ(facingShown(turned), FacingRight);
        EXPECT_VIEW(turned, map, (c.walks ? Place{12, 8} : Place{11, 8}));
        if (c.walks) game.press(key::Left);  // back to the start
        EXPECT_VIEW(game.frame(), map, (Place{11, 8}));
    }

    // Blocked on all four sides: each arrow turns the figure and nothing moves.
    map = patterned(40, 30, 40, 30);
    map.set(12, 8, 'w');
    map.set(10, 8, 'm');
    map.set(11, 9, 'm');
    map.set(11, 7, 'w');
    putMap(map);
    for (int arrow : {key::Right, key::Down, key::Left, key::Up}) {
        game.keyDown(arrow);
        const Frame& held = game.frame();
        const int facing = arrow == key::Right  ? FacingRight
                           : arrow == key::Left ? FacingLeft
                           : arrow == key::Down ? FacingDown
                                                : FacingUp;
        EXPECT_EQ(facingShown(held), facing);
        game.keyUp(arrow);
        EXPECT_VIEW(game.frame(), map, (Place{11, 8}));
    }
}

// The walk limits: columns 0 to 99 and lines 0 to 79, on a map drawn 150 wide so that the cells
// past column 99 are visible and walkable by their code.
TEST_F(WorldView, TheWalkStopsAtColumnsZeroAndNinetyNineAndLinesZeroAndSeventyNine) {
    MapText map = patterned(150, 80, 150, 80);
    putMap(map);
    driver::SteppedGame game;
    ASSERT_TRUE(game.opened());
    game.enterWorld();
    game.frame();

    struct Walk {
        int arrow;
        int frames;
        Place reached;
        int facing;
    };
    const Walk walks[] = {
        {key::Left, 14, {0, 8}, FacingLeft},  // eleven steps, then refused
        {key::Up, 11, {0, 0}, FacingUp},
        {key::Right, 102, {99, 0}, FacingRight},
        {key::Down, 83, {99, 79}, FacingDown},
        {key::Left, 3, {96, 79}, FacingLeft},  // and away from the corner again
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE("walking to " + std::to_string(walk.reached.column) + ", " +
                     std::to_string(walk.reached.line));
        headless::setFrameCapture(false);
        game.keyDown(walk.arrow);
        game.frames(walk.frames);
        game.keyUp(walk.arrow);
        headless::setFrameCapture(true);
        const Frame& frame = game.frame();
        EXPECT_VIEW(frame, map, walk.reached);
        EXPECT_EQ(facingShown(frame), walk.facing);
    }
    // After eleven steps left the map's left edge stands at x 330, black to its left.
    headless::setFrameCapture(false);
    game.keyDown(key::Left);
    game.frames(100);
    game.keyUp(key::Left);
    headless::setFrameCapture(true);
    const Frame& frame = game.frame();
    EXPECT_VIEW(frame, map, (Place{0, 79}));
    EXPECT_EQ(frame.at(329, 225), Black);
    EXPECT_EQ(frame.at(330, 225), map.shown(0, 78));
    EXPECT_EQ(frame.at(352, 271), Black);  // below line 79: past the grid
}

// Arrows held together: the first in the order Right, Left, Down, Up acts and clears the others,
// which then do nothing until the window reports them pressed again.
TEST_F(WorldView, OfTwoArrowsHeldTogetherOneActsAndTheOtherWaitsForANewPress) {
    struct Case {
        int first, second;  // pressed in this order
        int winner, loser;
    };
    const Case cases[] = {
        {key::Down, key::Right, key::Right, key::Down},
        {key::Left, key::Up, key::Left, key::Up},
        {key::Up, key::Down, key::Down, key::Up},
        {key::Right, key::Left, key::Right, key::Left},
    };
    const auto stepOf = [](int arrow) {
        return arrow == key::Right  ? Place{1, 0}
               : arrow == key::Left ? Place{-1, 0}
               : arrow == key::Down ? Place{0, 1}
                                    : Place{0, -1};
    };
    const auto facingOf = [](int arrow) {
        return arrow == key::Right  ? FacingRight
               : arrow == key::Left ? FacingLeft
               : arrow == key::Down ? FacingDown
                                    : FacingUp;
    };
    const MapText map = patterned(40, 30, 40, 30);
    putMap(map);
    driver::SteppedGame game;
    ASSERT_TRUE(game.opened());
    game.enterWorld();
    Place at{11, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE("winner " + std::to_string(c.winner));
        game.keyDown(c.first);
        game.keyDown(c.second);
        EXPECT_EQ(facingShown(game.frame()), facingOf(c.winner));
        at = {at.column + stepOf(c.winner).column, at.line + stepOf(c.winner).line};
        game.keyUp(c.winner);
        const Frame& afterRelease = game.frame();  // the loser is still held, but was cleared
        EXPECT_VIEW(afterRelease, map, at);
        EXPECT_EQ(facingShown(afterRelease), facingOf(c.winner));
        EXPECT_VIEW(game.frame(), map, at);
        game.keyDown(c.loser);  // a new key-down (auto-repeat) for the key still held
        EXPECT_EQ(facingShown(game.frame()), facingOf(c.loser));
        at = {at.column + stepOf(c.loser).column, at.line + stepOf(c.loser).line};
        game.keyUp(c.loser);
        EXPECT_VIEW(game.frame(), map, at);
    }
}

// Every pixel outside the figure's square shows the cell under it, up to the view's edges: the
// part column at the right, the cells beyond the drawn area's last column and line and before its
// first (black), as the view walks to each edge of a map smaller than the view allows.
TEST_F(WorldView, EveryPixelUpToTheViewsEdgesShowsTheCellUnderIt) {
    const MapText map = patterned(24, 18, 26, 20);
    putMap(map);
    driver::SteppedGame game;
    ASSERT_TRUE(game.opened());
    game.enterWorld();
    const auto pixelDifferences = [&map](const Frame& frame, Place player) {
        int count = 0;
        std::string first;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                if (x >= 330 && x < 360 && y >= 240 && y < 270) continue;  // the figure
                const Pixel expected = map.shown(player.column - 11 + x / Cell, player.line - 8 + y / Cell);
                if (frame.at(x, y) == expected) continue;
                if (count++ == 0)
                    first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                            describe(frame.at(x, y)) + " instead of " + describe(expected);
            }
        return count == 0 ? std::string() : std::to_string(count) + " pixels differ, first " + first;
    };
    Place player{11, 8};
    EXPECT_EQ(pixelDifferences(game.frame(), player), "");
    struct Walk {
        int key, steps, columnStep, lineStep;
    };
    const Walk walks[] = {
        {key::Right, 3, 1, 0},  // the drawn area ends inside the view, right and then below
        {key::Down, 3, 0, 1},
        {key::Left, 14, -1, 0},  // and begins inside it, left and then above
        {key::Up, 11, 0, -1},
    };
    for (const Walk& walk : walks)
        for (int step = 0; step < walk.steps; ++step) {
            player.column += walk.columnStep;
            player.line += walk.lineStep;
            SCOPED_TRACE("player on " + std::to_string(player.column) + "," + std::to_string(player.line));
            EXPECT_EQ(pixelDifferences(game.press(walk.key), player), "");
        }
}

// A walking arrow released while Alt is held comes as a system key-up: the walk stops there all
// the same, and Alt's own messages move nothing.
TEST_F(WorldView, AnArrowReleasedWhileAltIsHeldStopsTheWalk) {
    const MapText map = patterned(40, 30, 40, 30);
    putMap(map);
    enterWorld();
    keysDown({key::Right});
    const int lastStep = drawFrames(3);  // three steps
    systemKeysDown({key::Alt});
    systemKeysUp({key::Right});
    const int released = drawFrames();
    const int stillAlt = drawFrames(4);
    systemKeysUp({key::Alt});
    const int altUp = drawFrames(2);
    ASSERT_EQ(run(), "");
    EXPECT_VIEW(shot(lastStep), map, (Place{13, 8}));
    for (int index = released; index <= altUp; ++index) {
        SCOPED_TRACE("frame " + std::to_string(index - released) + " after the release");
        EXPECT_VIEW(shot(index), map, (Place{14, 8}));
        EXPECT_EQ(facingShown(shot(index)), FacingRight);
    }
    EXPECT_TRUE(shot(released).rgb == shot(stillAlt).rgb);
}

// No map file: only the figure is drawn, on black, and every cell can be walked on; the file is
// tried again every frame, so the map appears once it is there.
TEST_F(WorldView, WithoutAMapFileOnlyTheFigureShowsAndEveryCellIsWalkable) {
    data.remove(datafiles::Map);
    driver::SteppedGame game;
    ASSERT_TRUE(game.opened());
    game.enterWorld();
    const Frame& frame = game.frame();
    EXPECT_VIEW(frame, MapText{}, (Place{11, 8}));
    for (int band = 0; band < 4; ++band) EXPECT_EQ(frame.at(FigureX, BandY[band]), FigureColours[FacingLeft]);

    for (int arrow : {key::Right, key::Right, key::Right, key::Up, key::Up}) game.press(arrow);
    MapText map = filled(40, 30, 'w');
    map.set(14, 6, 'o');  // the player stands on grass in a sea
    putMap(map);
    const Frame& withMap = game.frame();
    EXPECT_VIEW(withMap, map, (Place{14, 6}));
    EXPECT_EQ(facingShown(withMap), FacingUp);
}

// The file is read at the start of every world frame: an edit shows, and blocks, at once.
TEST_F(WorldView, AnEditedMapFileChangesThePictureAndTheBlockingFromTheNextFrame) {
    const MapText before = patterned(30, 20, 30, 20, 1);
    MapText after = patterned(25, 18, 30, 20, 2);
    after.set(12, 8, 'm');
    putMap(before);
    driver::SteppedGame game;
    ASSERT_TRUE(game.opened());
    game.enterWorld();
    EXPECT_VIEW(game.frame(), before, (Place{11, 8}));
    putMap(after);
    EXPECT_VIEW(game.frame(), after, (Place{11, 8}));
    game.keyDown(key::Right);
    EXPECT_VIEW(game.frame(), after, (Place{11, 8}));  // refused by the new mountain
    EXPECT_VIEW(game.frame(), after, (Place{11, 8}));
    putMap(before);
    EXPECT_VIEW(game.frame(), before, (Place{11, 8}));  // the step is taken in this frame
    game.keyUp(key::Right);
    EXPECT_VIEW(game.frame(), before, (Place{12, 8}));
}

// Insert in the world leads back to the class menu; the arrow used for walking stays latched
// there until released; confirming a class leads straight back into the world, where the place
// and the facing are as they were left.
TEST_F(WorldView, InsertLeadsToTheClassMenuAndAConfirmedClassStraightBackToTheSamePlace) {
    data.useCodedGlyphSheet();
    const MapText map = patterned(40, 30, 40, 30);
    putMap(map);
    const int first = enterWorld();
    keysDown({key::Down});
    drawFrames(2);  // two steps down
    keysDown({key::Insert});
    drawFrames();  // still the world (a third step), then back
    keysUp({key::Insert});
    drawFrames();  // the class menu; Down is held but latched
    keysUp({key::Down});
    drawFrames();
    pressKey(key::Down);  // now it moves the cursor
    pressKey(key::Enter);
    ASSERT_EQ(drawFrames(), first + 9);
    ASSERT_EQ(run(), "");

    const auto at = [&](int offset) -> const Frame& { return shot(first + offset); };
    EXPECT_VIEW(at(1), map, (Place{11, 9}));
    EXPECT_VIEW(at(2), map, (Place{11, 10}));
    EXPECT_EQ(redEntry(at(3), ClassEntries), 0);
    EXPECT_EQ(redEntry(at(4), ClassEntries), 0);
    EXPECT_EQ(redEntry(at(5), ClassEntries), 1);
    EXPECT_EQ(redEntry(at(7), ClassEntries), 1);  // the frame in which Enter confirms
    EXPECT_VIEW(at(8), map, (Place{11, 11}));
    EXPECT_EQ(facingShown(at(8)), FacingDown);
    EXPECT_VIEW(at(9), map, (Place{11, 11}));
}

// The switch to full screen and back loads everything again: the place is kept, the figure
// faces Left again.
TEST_F(WorldView, SwitchingToFullScreenKeepsThePlaceAndTurnsTheFigureLeft) {
    headless::setFullscreenModeAvailable(true);
    const MapText map = patterned(40, 30, 40, 30);
    putMap(map);
    const int first = enterWorld();
    pressKey(key::Down);
    pressKey(key::F1);
    const int last = drawFrames();
    ASSERT_EQ(last, first + 4);
    ASSERT_EQ(run(), "");
    ASSERT_EQ(headless::windows().size(), 2u);
    EXPECT_TRUE(headless::windows()[1].fullscreen);
    EXPECT_EQ(facingShown(shot(first + 1)), FacingDown);
    EXPECT_VIEW(shot(last), map, (Place{11, 9}));
    EXPECT_EQ(facingShown(shot(last)), FacingLeft);
}

}  // namespace
