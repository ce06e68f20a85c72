/*
 * Draws the character summary and the name being typed, one frame per call. On Enter it writes the
 * name, gender, class and stats into playerCharacter, and from then on each call only runs the
 * world frame. Letters, Space and Backspace come from the latched keys in a fixed order.
 */
#include "screens/name_screen.h"

#include "character/character.h"
#include "platform/platform.h"
#include "screens/portrait.h"
#include "screens/screen_codes.h"
#include "shell/game.h"
#include "shell/key_tables.h"

NameScreen nameScreen;

namespace {
// Keys typed in one frame act in this order, whatever order they went down in.
void typeKeys(std::string& name) {
    using namespace platform;
    for (int letter = key::A; letter <= key::Z; ++letter) {
        // Key codes A to Z are taken as consecutive, so letter - key::A is the offset from 'A';
        // the third code, for example, adds 'C'.
        if (keyPressedOnce(letter) && name.size() < NameScreen::MaxNameLength)
            name += static_cast<char>('A' + (letter - key::A));
    }
    if (keyPressedOnce(key::Space) && name.size() < NameScreen::MaxNameLength) name += ' ';
    // Backspace is handled last, so a letter and Backspace in the same frame remove the new letter
    // when there was room for it.
    if (keyPressedOnce(key::Backspace) && !name.empty()) name.pop_back();
}
}  // namespace

std::int32_t NameScreen::runFrame(std::int32_t genderIndex, std::int32_t classIndex, std::int32_t strength,
                                  std::int32_t accuracy, std::int32_t agility, std::int32_t intelligence,
                                  std::int32_t meditation, std::int32_t creativeness, std::int32_t charisma,
                                  std::int32_t luck) {
    using namespace platform;
    Game& game = *Game::current();
    // worldEntered is never reset, so after Enter this screen never draws again.
    if (worldEntered) {
        game.worldFrame();
        return screen::Naming;
    }

    const std::int32_t stats[CharacterStatCount] = {strength,   accuracy,     agility,  intelligence,
                                                    meditation, creativeness, charisma, luck};
    Font& font = game.font;
    printSheetHeading(genderIndex, classIndex);
    for (int stat = 0; stat < CharacterStatCount; ++stat)
        font.print(40, 120 + 20 * stat, 1, "%s", statName(stat));
    for (int stat = 0; stat < CharacterStatCount; ++stat)
        font.print(260, 120 + 20 * stat, 1, "%s", Game::numberText(stats[stat]).c_str());
    font.print(20, 300, 1, "Name");

    // Typing comes after the stats are drawn but before the name is printed, so this frame already
    // shows the new text.
    typeKeys(playerName);
    font.print(40, 320, 1, "%s", playerName.c_str());

    // Going back wins over confirming.
    if (KeyTable[key::Insert]) return screen::NameHandBack;
    if (keyPressedOnce(key::Enter)) {
        // The character gets the stats as they were passed in; the local array only feeds the
        // display.
        playerCharacter.setIdentity(playerName, genderIndex, classIndex);
        playerCharacter.setStats(strength, accuracy, agility, intelligence, meditation, creativeness,
                                 charisma, luck);
        worldEntered = true;
    }
    return screen::Naming;
}
