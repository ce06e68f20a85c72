// rpg-data check: the game's pictures.
#pragma once

#include <ostream>
#include <string>

// Checks every bitmap the game loads from DIR with the game's own decoder: it decodes; both
// sides are powers of two (OpenGL 1.1 textures); the glyph sheet is square.
// Writes one line per problem to out ("DIR/name.bmp: what was found: what the game needs") and
// returns how many there were. A refused bitmap is explained from the decoder's reading of it
// (why it refused, the header fields), and the decoder shows no message.
int checkImages(const std::string& dir, std::ostream& out);
