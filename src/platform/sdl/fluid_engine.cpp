#include "platform/sdl/fluid_engine.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/common/midi_file_check.h"

namespace platform::sdl {
namespace {

const char* const SoundFontPaths[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// FluidSynth's own gain, 0.2, leaves room for dozens of loud voices at once and puts the game's
// tune near -27 dBFS RMS with TimGM6mb, well under the -18 dBFS or so at which game music is
// heard. This brings the whole tune to about -18.5 dBFS RMS and its loudest chord to -2 dBFS
// (bench/music_level.sh measures the game's own output).
constexpr double SynthGain = 0.56;

void discardLog(int, const char*, void*) {}

void discardGlibLog(const char*, int, const char*, void*) {}

// A soundfont FluidSynth's own loader refuses goes on to its DLS loader (libinstpatch), which
// complains on stderr through GLib's log, not FluidSynth's. GLib is in the process with
// FluidSynth; its default log handler is a process-wide setting reached without linking GLib.
// Tunes load on threads of their own: done once, whichever comes first.
void silenceGlib() {
    static const bool silenced = [] {
        void* glib = dlopen("libglib-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (!glib) return false;
        using Handler = void (*)(const char*, int, const char*, void*);
        using SetDefaultHandler = Handler (*)(Handler, void*);
        auto setHandler = reinterpret_cast<SetDefaultHandler>(dlsym(glib, "g_log_set_default_handler"));
        if (setHandler) setHandler(discardGlibLog, nullptr);
        return setHandler != nullptr;
    }();
    static_cast<void>(silenced);
}

// A whole SoundFont 2 file: a RIFF "sfbk" form no longer than the file. FluidSynth hands files its
// own loader refuses on to a DLS loader that complains on stderr, so broken ones never reach it.
bool isWholeSoundFont(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char head[12] = {};
    const bool headRead = std::fread(head, 1, sizeof head, file) == sizeof head;
    const bool sized = std::fseek(file, 0, SEEK_END) == 0;
    const long fileSize = sized ? std::ftell(file) : -1;
    std::fclose(file);
    if (!headRead || fileSize < 0) return false;
    const unsigned long formSize =
        head[4] | (head[5] << 8) | (head[6] << 16) | (static_cast<unsigned long>(head[7]) << 24);
    return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "sfbk", 4) == 0 &&
           formSize + 8 <= static_cast<unsigned long>(fileSize);
}

std::string& chosenSoundFont() {
    static std::string path;
    return path;
}

// The synthesizer of the last tune released, with its soundfont still loaded, for the next load
// of the same soundfont: loading one takes far longer than anything else in opening a tune, and
// the game opens its tune again at every switch between window and full screen. Never
// destroyed, like the sequencer that uses it.
struct SpareSynth {
    std::string soundFont;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

// Tunes load on threads of their own: the spare is taken and given back under this lock.
std::mutex& spareLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

SpareSynth& spare() {
    static SpareSynth* instance = new SpareSynth;
    return *instance;
}

void dropSpare() {
    SpareSynth& s = spare();
    if (s.synth) delete_fluid_synth(s.synth);
    if (s.settings) delete_fluid_settings(s.settings);
    s = SpareSynth();
}

}  // namespace

void chooseSoundFont(const std::string& path) { chosenSoundFont() = path; }

std::string findSoundFont() {
    const std::string& chosen = chosenSoundFont();
    if (!chosen.empty()) return isWholeSoundFont(chosen.c_str()) ? chosen : std::string();
    for (const char* path : SoundFontPaths) {
        if (isWholeSoundFont(path)) return path;
    }
    return std::string();
}

bool readMidiFile(const char* path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (!path) return false;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::uint8_t block[16384];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError || !common::checkStandardMidiFile(bytes.data(), bytes.size(), nullptr)) {
        bytes.clear();
        return false;
    }
    return true;
}

void silenceFluidSynth() {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
        fluid_set_log_function(level, discardLog, nullptr);
    }
    silenceGlib();
}

FluidTune::~FluidTune() { release(); }

void FluidTune::release() {
    if (player) delete_fluid_player(player);
    if (synth && !soundFont.empty()) {
        // Kept for the next load, silent: whatever sounded is cut there before it plays again.
        std::lock_guard<std::mutex> guard(spareLock());
        dropSpare();
        fluid_synth_all_sounds_off(synth, -1);
        spare() = SpareSynth{soundFont, settings, synth};
    } else {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
    soundFont.clear();
    player = nullptr;
    synth = nullptr;
    settings = nullptr;
    midiBytes.clear();
}

bool FluidTune::load(const char* midiPath) {
    std::vector<std::uint8_t> bytes;
    if (!readMidiFile(midiPath, bytes)) {
        release();
        return false;
    }
    return load(std::move(bytes), findSoundFont());
}

bool FluidTune::load(std::vector<std::uint8_t> checkedMidi, const std::string& soundFontPath) {
    release();
    silenceFluidSynth();
    if (soundFontPath.empty()) return false;
    midiBytes = std::move(checkedMidi);
    {
        std::lock_guard<std::mutex> guard(spareLock());
        if (spare().synth && spare().soundFont == soundFontPath) {
            settings = spare().settings;
            synth = spare().synth;
            soundFont = soundFontPath;
            spare() = SpareSynth();
        }
    }
    if (!synth) {
        settings = new_fluid_settings();
        if (!settings) {
            release();
            return false;
        }
        // The player follows the samples the synthesizer renders, so live and offline playback
        // keep the same time and no timer thread of FluidSynth's own is needed.
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        fluid_settings_setnum(settings, "synth.gain", SynthGain);
        synth = new_fluid_synth(settings);
        if (!synth || fluid_synth_sfload(synth, soundFontPath.c_str(), 1) == FLUID_FAILED) {
            release();
            return false;
        }
        soundFont = soundFontPath;
    }
    if (!rewind()) {
        release();
        return false;
    }
    return true;
}

bool FluidTune::rewind() {
    if (!synth) return false;
    if (player) delete_fluid_player(player);
    // The reset alone leaves the sounding voices to ring on; cutting them must come after it.
    fluid_synth_system_reset(synth);
    fluid_synth_all_sounds_off(synth, -1);
    player = new_fluid_player(synth);
    if (!player) return false;
    if (fluid_player_add_mem(player, midiBytes.data(), midiBytes.size()) == FLUID_FAILED) {
        delete_fluid_player(player);
        player = nullptr;
        return false;
    }
    return true;
}

bool FluidTune::start() { return player && fluid_player_play(player) == FLUID_OK; }

void FluidTune::stop() {
    if (player) fluid_player_stop(player);
    if (synth) fluid_synth_all_sounds_off(synth, -1);
}

bool FluidTune::finished() const { return player && fluid_player_get_status(player) == FLUID_PLAYER_DONE; }

bool FluidTune::render(std::int16_t* interleavedStereo, int frames) {
    if (!synth || !interleavedStereo || frames <= 0) return false;
    return fluid_synth_write_s16(synth, frames, interleavedStereo, 0, 2, interleavedStereo, 1, 2) == FLUID_OK;
}

int FluidTune::sampleRate() const {
    double rate = 0.0;
    if (!settings || fluid_settings_getnum(settings, "synth.sample-rate", &rate) != FLUID_OK) return 0;
    return static_cast<int>(rate);
}

}  // namespace platform::sdl
