// Structural check of a Standard MIDI File held in memory, shared by the desktop sequencer (which
// refuses anything FluidSynth would half-play), by rpg-data and by the tests.
//
// Never reads at or past data + size, whatever the bytes say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::common {

// True when the bytes form a well-built Standard MIDI File:
//  - an "MThd" chunk first, of length >= 6: format 0, 1 or 2 (format 0 with exactly one track),
//    at least one track, a non-zero division (ticks per quarter note, or SMPTE frames of
//    24/25/29/30 a second with a non-zero number of ticks a frame);
//  - then only whole chunks (8-byte header, length inside the file); exactly as many "MTrk"
//    chunks as the header counts (other chunk types are skipped);
//  - each track's events parse exactly to the chunk end: delta times of at most 4 bytes,
//    running status only after a channel message, meta and sysex events with their lengths,
//    channel messages with their 1 or 2 data bytes below 0x80, tempo events of 3 bytes, and the
//    end-of-track event (length 0) last.
// On false, *problem (when given) receives one line saying what is wrong and at which offset,
// and for a broken track which track it is (counted from 1) and where its chunk begins.
bool checkStandardMidiFile(const std::uint8_t* data, std::size_t size, std::string* problem);

// How long the file plays, in seconds, from its first event to the last track's end-of-track,
// following the tempo changes of every track (500000 microseconds a quarter note until the first;
// SMPTE divisions ignore tempo). All tracks are taken to start together. -1 when the file does not
// pass checkStandardMidiFile.
double midiDurationSeconds(const std::uint8_t* data, std::size_t size);

}  // namespace platform::common
