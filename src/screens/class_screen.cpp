/*
 * Runs the class menu one frame per call. Once Enter picks a class, every later frame goes to the
 * skill screen instead, and whatever that screen returns becomes chosenClass.
 */
#include "screens/class_screen.h"

#include <GL/gl.h>

#include "character/character.h"
#include "platform/platform.h"
#include "screens/menu.h"
#include "screens/skill_screen.h"
#include "shell/game.h"
#include "shell/key_tables.h"

ClassScreen classScreen;

std::int32_t ClassScreen::runFrame(std::int32_t genderIndex) {
    using namespace platform;
    if (chosenClass >= 0 && chosenClass < screen::ClassCount) {
        // A return outside 0 to ClassCount - 1 shows this menu again on the next frame.
        chosenClass = skillScreen.runFrame(genderIndex, chosenClass);
        return genderIndex;
    }
    moveMenuCursor(cursor, screen::ClassCount);

    Font& font = Game::current()->font;
    glColor3f(1.0f, 1.0f, 1.0f);
    font.print(20, 20, 1, "CHARACTER SELECTION");
    font.print(40, 40, 1, "%s", genderName(genderIndex));
    font.print(20, 60, 1, "Character Class");
    for (std::int32_t classIndex = 0; classIndex < screen::ClassCount; ++classIndex)
        printMenuEntry(40, 80 + 20 * classIndex, className(classIndex), classIndex == cursor, true);

    if (keyPressedOnce(key::Enter)) chosenClass = cursor;
    // This is read after Enter, so in a frame with both keys down the caller still gets BackCode.
    if (KeyTable[key::Insert]) return screen::BackCode;
    return genderIndex;
}
