// rpg-data check: the game's pictures.
#pragma once

#include <ostream>
#include <string>

// Checks every bitmap the game loads from DIR with the game's own decoder: it decodes; both
// sides are powers of two of at least 4 and the width a multiple of 4 (the upload uses GL's
// default 4-byte row alignment and rows of width * 3 bytes); the glyph sheet is square.
// Writes one line per problem to out ("DIR/name.bmp: what is wrong") and returns how many
// there were; the decoder's own messages go wherever the platform's message boxes go.
int checkImages(const std::string& dir, std::ostream& out);
