// The game's music: one MIDI tune on the platform's sequencer, played from its start with a
// window that receives the sequencer's notice when it ends.
//
// Every operation reports success as true and never shows anything to the player: a game that
// cannot play its music simply stays silent.
#pragma once

#include "platform/platform.h"

class MidiPlayer {
  public:
    MidiPlayer() = default;
    MidiPlayer(const MidiPlayer&) = delete;
    MidiPlayer& operator=(const MidiPlayer&) = delete;
    ~MidiPlayer();  // close()

    // Opens the tune at path on a new sequencer device. A device already held is closed first:
    // the game opens again after every switch between window and full screen, and exactly one
    // tune must play afterwards. False for a null path (nothing sent) or when the sequencer
    // refuses; deviceId then keeps its value.
    bool open(const char* path);

    // Rewinds the device and plays it; the window gets the notice when the tune ends. False for a
    // null window (nothing sent) or when the sequencer refuses to play; playing is then unchanged.
    bool play(platform::WindowHandle window);

    // Stops and rewinds a playing tune. True without sending anything when nothing plays; false,
    // with nothing changed, when the sequencer refuses to stop.
    bool stop();

    // Gives the device back. True without sending anything when none is held; false, keeping
    // deviceId, when the sequencer refuses. Leaves playing as it is.
    bool close();

    unsigned deviceId = 0;  // 0: no device held
    bool playing = false;
};
