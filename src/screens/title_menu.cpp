/*
 * Drives the title menu from the program-wide titleMenu. Each frame moves the cursor, mirrors it
 * into highlighted, draws the heading and both entries, and turns a latched Enter into the next
 * screen state.
 */
#include "screens/title_menu.h"

#include <GL/gl.h>

#include "platform/platform.h"
#include "screens/menu.h"
#include "screens/screen_codes.h"
#include "shell/game.h"
#include "shell/key_tables.h"

TitleMenu titleMenu;

namespace {
constexpr std::int32_t EntryCount = 2;
constexpr std::int32_t StartEntry = 0;
constexpr const char* EntryTexts[EntryCount] = {"Start", "How to Play"};
constexpr int EntryYs[EntryCount] = {260, 300};
}  // namespace

std::int32_t TitleMenu::runFrame() {
    using namespace platform;
    moveMenuCursor(cursor, EntryCount);
    // Rebuilt from cursor every frame, so the initial {1, 0} only matters before the first frame.
    for (std::int32_t entry = 0; entry < EntryCount; ++entry) highlighted[entry] = entry == cursor ? 1 : 0;

    Font& font = Game::current()->font;
    glColor3f(1.0f, 1.0f, 1.0f);
    font.print(120, 180, 0, "RPG GAME VARDEL STYLE.");
    font.print(180, 220, 1, "A tale of the land of Vardel");
    for (std::int32_t entry = 0; entry < EntryCount; ++entry)
        printMenuEntry(240, EntryYs[entry], EntryTexts[entry], highlighted[entry] != 0);

    // Enter's latch is shared, so the press that chooses here does not also act in the chosen
    // screen.
    if (keyPressedOnce(key::Enter))
        return cursor == StartEntry ? screen::CharacterCreation : screen::HowToPlayPage;
    return screen::TitleMenuShown;
}
