// The world view: the overworld scrolled under the player's sprite, which stays in one screen
// cell while the arrow keys walk it from cell to cell.
#include <GL/gl.h>

#include "data_files.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/key_tables.h"
#include "world/world_view.h"

namespace {

constexpr int CellSize = WorldMap::CellSize;
// The screen cell the sprite is always drawn in: pixels 330..360 across, 240..270 down. With the
// scroll at 0 at the start it is also the player's first map cell.
constexpr int PlayerScreenColumn = WorldMap::PlayerStartColumn;
constexpr int PlayerScreenLine = WorldMap::PlayerStartLine;

// The scroll position: program-wide, 0 at program start, never reset (not even by the switch
// between window and full screen). The map is drawn shifted left by scrollX and up by scrollY;
// the player stands on map cell (scrollColumn + 11, scrollLine + 8).
std::int32_t scrollX = 0;
std::int32_t scrollY = 0;
std::int32_t scrollColumn = 0;
std::int32_t scrollLine = 0;

struct ArrowKey {
    int key;
    int columnStep;
    int lineStep;
    Facing facing;
};

// Tested in this order; the first one down takes the frame.
constexpr ArrowKey ArrowKeys[] = {
    {platform::key::Right, 1, 0, Facing::Right},
    {platform::key::Left, -1, 0, Facing::Left},
    {platform::key::Down, 0, 1, Facing::Down},
    {platform::key::Up, 0, -1, Facing::Up},
};

// The 30x30 sprite quad, mirrored left to right about the player screen cell: the picture's
// left edge lands at x 360, its top at y 240.
void drawSpriteQuad() {
    glPushMatrix();
    glTranslatef(180.0f, 120.0f, 0.0f);
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(-180.0f, 120.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(30, 30);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(30, 0);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(0, 0);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(0, 30);
    glEnd();
    glPopMatrix();
}

}  // namespace

void Game::loadMap(const std::string& path) { overworld.readMapFile(path); }

int Game::worldFrame() {
    // The file is read again every frame, so an edited map shows (and blocks) at once.
    loadMap(datafiles::Map);

    glPushMatrix();
    glLoadIdentity();
    glTranslatef(static_cast<GLfloat>(-scrollX), static_cast<GLfloat>(-scrollY), 0.0f);
    overworld.draw();
    glPopMatrix();

    if (scrollX % CellSize == 0) scrollColumn = scrollX / CellSize;
    if (scrollY % CellSize == 0) scrollLine = scrollY / CellSize;

    // No latch: a held arrow walks one cell every frame. The arrow that acts clears the others'
    // flags, so one held from before does nothing until the window sees it pressed again.
    for (const ArrowKey& arrow : ArrowKeys) {
        if (!KeyTable[arrow.key]) continue;
        for (const ArrowKey& other : ArrowKeys)
            if (other.key != arrow.key) KeyTable[other.key] = false;
        KeyLatchTable[arrow.key] = true;
        const int targetColumn = scrollColumn + PlayerScreenColumn + arrow.columnStep;
        const int targetLine = scrollLine + PlayerScreenLine + arrow.lineStep;
        if (overworld.walkable(targetColumn, targetLine)) {
            scrollX += CellSize * arrow.columnStep;
            scrollY += CellSize * arrow.lineStep;
        }
        facing = static_cast<std::int32_t>(arrow.facing);  // turns even when the step is refused
    }

    const Texture* sprite = &fighterRight;
    const Texture* mask = &fighterMaskRight;
    switch (static_cast<Facing>(facing)) {
    case Facing::Right:
        sprite = &fighter;
        mask = &fighterMask;
        break;
    case Facing::Down:
        sprite = &fighterDown;
        mask = &fighterDownMask;
        break;
    case Facing::Up:
        sprite = &fighterUp;
        mask = &fighterUpMask;
        break;
    case Facing::Left: break;
    }

    // The mask multiplies the frame (black blanks it, white keeps it); the sprite is then added,
    // its black background adding nothing. The figure must cover the map, but the half turn
    // about the vertical axis leaves its depth a rounding error away from the tiles' (sinf of
    // 180 degrees is not 0), which with a 24-bit depth buffer puts it behind them: the depth
    // test is off while it is drawn.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, mask->id);
    drawSpriteQuad();
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, sprite->id);
    drawSpriteQuad();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    return 1;
}

std::int32_t playerColumn() { return scrollColumn + PlayerScreenColumn; }
std::int32_t playerLine() { return scrollLine + PlayerScreenLine; }
