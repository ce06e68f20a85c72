/*
 * Runs the gender menu one frame per call. After Enter it forwards every frame to the class
 * screen, and that screen's return becomes chosenGender, so any return other than Male or Female
 * shows this menu again.
 */
#include "screens/gender_screen.h"

#include <GL/gl.h>

#include "character/character.h"
#include "platform/platform.h"
#include "screens/class_screen.h"
#include "screens/menu.h"
#include "shell/game.h"
#include "shell/key_tables.h"

GenderScreen genderScreen;

std::int32_t GenderScreen::runFrame() {
    using namespace platform;
    if (chosenGender == screen::Male || chosenGender == screen::Female) {
        chosenGender = classScreen.runFrame(chosenGender);
        return screen::CharacterCreation;
    }
    // This runs before drawing, so the frame already shows the moved cursor.
    moveMenuCursor(cursor, screen::GenderCount);

    Font& font = Game::current()->font;
    glColor3f(1.0f, 1.0f, 1.0f);
    font.print(20, 20, 1, "CHARACTER SELECTION");
    for (std::int32_t gender = 0; gender < screen::GenderCount; ++gender)
        printMenuEntry(40, 40 + 20 * gender, genderName(gender), gender == cursor, true);

    if (keyPressedOnce(key::Enter)) chosenGender = cursor;
    return screen::CharacterCreation;
}
