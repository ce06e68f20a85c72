// The desktop backend's FluidSynth side, free of SDL: one tune loaded into its own synthesizer,
// rendered on request (by an audio callback, or offline).
//
// Everything here is quiet: FluidSynth's log, and GLib's that its soundfont loaders write to, are
// switched off for good before its first use.
#pragma once

#include <fluidsynth.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

// The General MIDI soundfont to load: the file given to chooseSoundFont when there is one (then
// nothing else is tried), otherwise the first of TimGM6mb.sf2 and default-GM.sf2 in
// /usr/share/sounds/sf2. Only whole SoundFont 2 files count. Empty when there is none.
std::string findSoundFont();

// For tests of missing and damaged soundfonts: from now on only this file is tried. An empty path
// goes back to the standard places. The game itself never calls it.
void chooseSoundFont(const std::string& path);

// Reads a whole file into bytes and accepts it only when it is a well-built Standard MIDI File.
bool readMidiFile(const char* path, std::vector<std::uint8_t>& bytes);

// Sends FluidSynth's messages of every level, and GLib's, nowhere. Safe to call any number of
// times, from any thread.
void silenceFluidSynth();

class FluidTune {
  public:
    FluidTune() = default;
    FluidTune(const FluidTune&) = delete;
    FluidTune& operator=(const FluidTune&) = delete;
    ~FluidTune();

    // Reads and checks the MIDI file, finds the soundfont, and loads them as below.
    bool load(const char* midiPath);
    // Makes the synthesizer (player timed by rendered samples) with the soundfont, and a player at
    // the tune's start, for a tune readMidiFile accepted and a soundfont findSoundFont found.
    // False, with nothing held, when any of it fails. The synthesizer of the tune released last
    // is taken over, reset, when it has the same soundfont loaded: a tune released keeps its
    // synthesizer for that, silent. Like rewind(), must not run while this tune is rendered.
    bool load(std::vector<std::uint8_t> checkedMidi, const std::string& soundFontPath);

    // A fresh player at the tune's start, not playing, with every sound cut. Must not run while
    // this synthesizer is rendered: FluidSynth's player may only be made or deleted while nobody
    // renders.
    bool rewind();
    bool start();  // the player runs with the rendering from now on; returns at once
    void stop();   // the player halts and every sound is cut; safe while rendering
    // The player played to its end or was stopped. FluidSynth reports the end only once the last
    // sounds have died away and about two seconds more have passed.
    bool finished() const;

    // Offline rendering: the next frames of interleaved 16-bit stereo samples.
    bool render(std::int16_t* interleavedStereo, int frames);
    int sampleRate() const;

    fluid_synth_t* fluidSynth() const { return synth; }
    fluid_player_t* fluidPlayer() const { return player; }

  private:
    void release();

    std::vector<std::uint8_t> midiBytes;
    std::string soundFont;  // the soundfont synth has loaded; empty while it has none
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
};

}  // namespace platform::sdl
