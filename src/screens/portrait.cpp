#include "screens/portrait.h"

#include <GL/gl.h>

#include "character/character.h"
#include "screens/screen_codes.h"
#include "shell/game.h"

void printClassWithPortrait(std::int32_t classIndex) {
    Game& game = *Game::current();
    game.font.print(40, 80, 1, "%s", className(classIndex));

    const Texture* portrait = nullptr;
    if (classIndex == screen::Fighter) portrait = &game.fighter;
    if (classIndex == screen::Alchemist) portrait = &game.wmage;
    if (!portrait) return;

    // Drawn in the frame the print leaves current, just after the name's last glyph, so the
    // portrait's place follows the length of the name. The half turn about the vertical axis
    // mirrors the picture and brings the quad's negative x back to the right of the name.
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, portrait->id);
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2d(-155.0, 20.0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2d(-155.0, -80.0);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2d(-280.0, -80.0);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2d(-280.0, 20.0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void printSheetHeading(std::int32_t genderIndex, std::int32_t classIndex) {
    Font& font = Game::current()->font;
    glColor3f(1.0f, 1.0f, 1.0f);
    font.print(20, 20, 1, "CHARACTER SELECTION");
    font.print(40, 40, 1, "%s", genderName(genderIndex));
    font.print(20, 60, 1, "Character Class");
    printClassWithPortrait(classIndex);
    font.print(20, 100, 1, "Skill Distribution");
}
