/*
 * Keeps at most one sequencer device open and tracks whether it plays. A deviceId of 0 means none
 * is open, and the destructor closes whatever is left.
 */
#include "music/midi_player.h"

MidiPlayer::~MidiPlayer() { close(); }

bool MidiPlayer::open(const char* path) {
    if (!path) return false;
    // A device already open is closed first, and deviceId is cleared only when that close
    // succeeds.
    if (deviceId != 0 && platform::sequencerClose(deviceId) == 0) deviceId = 0;
    unsigned id = 0;
    if (platform::sequencerOpen(path, id) != 0) return false;
    deviceId = id;
    return true;
}

bool MidiPlayer::play(platform::WindowHandle window) {
    if (!window) return false;
    // Always from the start; a failed rewind shows up as a failed play.
    platform::sequencerSeekToStart(deviceId);
    if (platform::sequencerPlay(deviceId, window) != 0) return false;
    playing = true;
    return true;
}

bool MidiPlayer::stop() {
    if (!playing) return true;
    if (platform::sequencerStop(deviceId) != 0) return false;
    // Rewinds so that a later play starts from the beginning.
    platform::sequencerSeekToStart(deviceId);
    playing = false;
    return true;
}

bool MidiPlayer::close() {
    if (deviceId == 0) return true;
    if (platform::sequencerClose(deviceId) != 0) return false;
    deviceId = 0;
    return true;
}
