/*
 * Runs the skill-distribution screen one frame at a time from the program-wide skillScreen. While
 * phase is Naming, each frame goes to nameScreen, and its return becomes the new phase. Otherwise
 * arrows move the cursor and trade points between the pool and the stat under it, and Enter on
 * "Next >>" switches phase to Naming.
 */
#include "screens/skill_screen.h"

#include <GL/gl.h>

#include "character/character.h"
#include "platform/platform.h"
#include "screens/menu.h"
#include "screens/name_screen.h"
#include "screens/portrait.h"
#include "shell/game.h"
#include "shell/key_tables.h"

SkillScreen skillScreen;

namespace {
constexpr std::int32_t RowCount = SkillScreen::NextRow + 1;

// Rows are 20 pixels apart from y 120: row 0 at 120, and the Next row of eight stats at 280.
int rowY(std::int32_t row) { return 120 + 20 * row; }
}  // namespace

std::int32_t SkillScreen::runFrame(std::int32_t genderIndex, std::int32_t classIndex) {
    using namespace platform;
    if (phase == screen::Naming) {
        phase = nameScreen.runFrame(genderIndex, classIndex, stats[0], stats[1], stats[2], stats[3], stats[4],
                                    stats[5], stats[6], stats[7]);
    } else {
        moveMenuCursor(cursor, RowCount);
        const bool onStat = cursor < NextRow;
        // Right moves one point into the stat only while the pool has one, and Left moves one back
        // only while the stat is above zero.
        if (keyPressedOnce(key::Right) && onStat && pointPool > 0) {
            ++stats[cursor];
            --pointPool;
        }
        if (keyPressedOnce(key::Left) && onStat && stats[cursor] > 0) {
            --stats[cursor];
            ++pointPool;
        }

        Font& font = Game::current()->font;
        printSheetHeading(genderIndex, classIndex);
        font.print(320, 100, 1, "Points Remaining");
        font.print(580, 100, 1, "%s", Game::numberText(pointPool).c_str());
        for (std::int32_t row = 0; row < CharacterStatCount; ++row)
            printMenuEntry(40, rowY(row), statName(row), row == cursor);
        printMenuEntry(40, rowY(NextRow), "Next >>", cursor == NextRow);
        glColor3f(1.0f, 1.0f, 1.0f);
        for (std::int32_t row = 0; row < CharacterStatCount; ++row)
            font.print(260, rowY(row), 1, "%s", Game::numberText(stats[row]).c_str());

        // Points left in the pool are not passed on.
        if (keyPressedOnce(key::Enter) && cursor == NextRow) phase = screen::Naming;
    }
    // Read straight from KeyTable, not through keyPressedOnce, so it acts in the naming phase as
    // well.
    if (KeyTable[key::Insert]) return screen::BackCode;
    return classIndex;
}
