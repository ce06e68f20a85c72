// The character sheet's heading shared by the skill and name screens: the gender, the class name
// and, for the two classes that have one, the class portrait beside it.
#pragma once

#include <cstdint>

// Prints the class name at (40, 80) in the current colour, then the portrait of a Fighter or an
// Alchemist: 125 by 100 pixels from y 0 to 100, starting 155 pixels right of the name's end
// (x 300 for "Fighter", 330 for "Alchemist"), mirrored left to right and upright, covering what
// lies beneath. Leaves 2D texturing off and the model-view matrix changed. Needs Game::current().
void printClassWithPortrait(std::int32_t classIndex);

// Prints, in white, "CHARACTER SELECTION", the gender, "Character Class", the class name with its
// portrait and "Skill Distribution", at the places both screens show them.
void printSheetHeading(std::int32_t genderIndex, std::int32_t classIndex);
