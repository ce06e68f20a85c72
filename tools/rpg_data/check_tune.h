// rpg-data check: the game's one tune.
#pragma once

#include <ostream>
#include <string>

// Checks DIR/midi/Vardel1Prelude.mid: present, readable, and a Standard MIDI File whose chunks
// and tracks are consistent (a broken track is named by its number and its chunk's offset).
// Writes one line per problem to out and returns how many there were.
int checkTune(const std::string& dir, std::ostream& out);
