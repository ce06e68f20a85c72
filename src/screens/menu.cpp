/*
 * Both helpers act on shared game state: the cursor step uses the key latches, and the printer
 * leaves its colour current for whatever is drawn next.
 */
#include "screens/menu.h"

#include <GL/gl.h>

#include "platform/platform.h"
#include "shell/game.h"
#include "shell/key_tables.h"

void moveMenuCursor(std::int32_t& cursor, std::int32_t entryCount) {
    if (keyPressedOnce(platform::key::Down)) {
        ++cursor;
        if (cursor >= entryCount) cursor = 0;
    }
    if (keyPressedOnce(platform::key::Up)) {
        // Down then Up in the same frame leaves an in-range cursor where it was.
        --cursor;
        if (cursor < 0) cursor = entryCount - 1;
    }
}

void printMenuEntry(int x, int y, const char* text, bool highlighted, bool bracketed) {
    Font& font = Game::current()->font;
    if (highlighted) {
        glColor3f(1.0f, 0.0f, 0.0f);
        font.print(x, y, 1, bracketed ? "<%s>" : "%s", text);
    } else {
        glColor3f(1.0f, 1.0f, 1.0f);
        font.print(x, y, 1, "%s", text);
    }
}
