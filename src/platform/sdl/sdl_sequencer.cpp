// The desktop MIDI sequencer: each open device is one tune in its own FluidSynth synthesizer,
// heard through an SDL audio device whose callback renders the synthesizer.
//
// The audio device is ours rather than FluidSynth's driver's, so that a rewind replaces the
// player under the device's lock instead of closing and opening it (a close waits out a whole
// buffer of the audio thread), and so that a closed sequencer device leaves its audio device
// open, silent, for the next one: the game closes and opens its tune at every switch between
// window and full screen.
//
// Nothing here ever prints: a missing or broken tune, a missing soundfont or a machine without
// sound only make the calls return non-zero, and the game goes on silent.
//
// The synthesizer is made and the soundfont loaded on a thread of the device's own, so that
// opening the tune costs the game no frame: the open checks the tune and the soundfont file and
// opens the audio, and a rewind or play sent before the load has ended takes effect when it ends.
// A soundfont that passes the check yet fails to load leaves the device silent: a play sent
// before then ends there, without a notice, and rewinds and plays sent after it answer
// ErrorCannotLoad.
//
// When a tune played with a notice window reaches its end, that window gets one SequencerNotice
// (wParam NoticePlayedToEnd, lParam the device id). Stopping, rewinding or closing a device before
// then sends nothing, and nothing comes once the close has returned or the program's exit has
// begun. The end is watched from SDL's timer thread, so the devices are guarded.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/fluid_engine.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using platform::sdl::FluidTune;

constexpr unsigned ErrorUnknownDevice = platform::sdl::sequencerError::UnknownDevice;
constexpr unsigned ErrorCannotLoad = platform::sdl::sequencerError::CannotLoad;
constexpr unsigned ErrorNoAudio = platform::sdl::sequencerError::NoAudio;
constexpr unsigned ErrorPlayer = platform::sdl::sequencerError::Player;

constexpr std::uintptr_t NoticePlayedToEnd = 1;
constexpr Uint32 EndWatchMilliseconds = 100;
constexpr Uint32 AudioSubsystems = SDL_INIT_AUDIO | SDL_INIT_TIMER;
constexpr int SampleRate = 44100;  // FluidSynth's own, which the tune's synthesizer keeps

// An open SDL audio device and what its callback renders: a tune, or silence while it has none.
// Each holds one start of SDL's audio (startAudio). Never destroyed: the audio thread may still
// call back into it at exit, until SDL quits.
struct AudioOutput {
    SDL_AudioDeviceID id = 0;
    FluidTune* tune = nullptr;  // changed only under the device's lock
};

// The output of the device closed last, silent, kept for the next open.
AudioOutput* spareOutput = nullptr;

void renderAudio(void* userdata, Uint8* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(userdata);
    const int frames = bytes / static_cast<int>(2 * sizeof(std::int16_t));
    if (!output->tune || !output->tune->render(reinterpret_cast<std::int16_t*>(stream), frames))
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
}

struct Device {
    FluidTune tune;                 // the loader's alone until loaded
    AudioOutput* output = nullptr;  // renders the tune once it is loaded
    std::thread loader;
    // Guarded by the sequencer's lock, like everything below.
    bool loaded = false;         // the loader has ended, whether or not the tune loaded
    bool loadFailed = false;     // it has ended without a tune
    bool playRequested = false;  // played before the load ended: starts when it ends
    platform::WindowHandle noticeWindow = nullptr;
    bool awaitingEnd = false;  // played with a notice window; the end not yet reported
    SDL_TimerID endWatch = 0;

    // The load is waited for; the output goes silent and is kept for the next device, and the
    // one kept before is closed.
    ~Device() {
        if (loader.joinable()) loader.join();
        if (!output) return;
        SDL_LockAudioDevice(output->id);
        output->tune = nullptr;
        SDL_UnlockAudioDevice(output->id);
        if (spareOutput) {
            SDL_CloseAudioDevice(spareOutput->id);
            SDL_QuitSubSystem(AudioSubsystems);
            delete spareOutput;
        }
        spareOutput = output;
    }
};

struct Sequencer {
    std::mutex lock;  // the timer thread reads the devices too
    std::map<unsigned, std::unique_ptr<Device>> devices;
    unsigned lastId = 0;
};

void stopEveryWatch();

// Never destroyed: a device still open at exit must not be torn down after SDL has gone. Its
// watches end before the message queue does.
Sequencer& sequencer() {
    static Sequencer* instance = [] {
        platform::sdl::stopBeforeQueueGoes(stopEveryWatch);
        return new Sequencer;
    }();
    return *instance;
}

Device* findDevice(unsigned deviceId) {
    auto found = sequencer().devices.find(deviceId);
    return found == sequencer().devices.end() ? nullptr : found->second.get();
}

void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own complaints straight to stderr when SDL probes a machine without a sound
// card. ALSA is loaded anyway (by FluidSynth, or by SDL on demand); its error handler is a
// process-wide setting reached without linking ALSA ourselves.
void silenceAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(discardAlsaError);
}

// Balanced by SDL_QuitSubSystem(AudioSubsystems) for each success.
bool startAudio() {
    silenceAlsa();
    return SDL_InitSubSystem(AudioSubsystems) == 0;
}

// The device's output, silent until its tune is loaded: the one kept from the device closed last,
// or a new one (16-bit stereo at the synthesizer's rate, SDL converting for the hardware).
bool openOutput(Device& device) {
    AudioOutput* output = spareOutput;
    spareOutput = nullptr;
    if (!output) {
        if (!startAudio()) return false;
        output = new AudioOutput;
        SDL_AudioSpec wanted{};
        wanted.freq = SampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        // Larger than SDL's default so a busy frame does not starve the sound.
        wanted.samples = 1024;
        wanted.callback = renderAudio;
        wanted.userdata = output;
        output->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (output->id == 0) {
            delete output;
            SDL_QuitSubSystem(AudioSubsystems);
            return false;
        }
        SDL_PauseAudioDevice(output->id, 0);
    }
    device.output = output;
    return true;
}

void stopWatching(Device& device) {
    device.awaitingEnd = false;
    if (device.endWatch) SDL_RemoveTimer(device.endWatch);
    device.endWatch = 0;
}

// Runs on SDL's timer thread: posts the notice once the device's tune has played to its end.
// It posts under the sequencer's lock, so once a close or the exit holds that lock no notice is
// on its way.
Uint32 watchEnd(Uint32 interval, void* param) {
    const auto deviceId = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(param));
    std::lock_guard<std::mutex> guard(sequencer().lock);
    Device* device = findDevice(deviceId);
    if (!device || !device->awaitingEnd) return 0;
    if (!device->loaded || !device->tune.finished()) return interval;
    device->awaitingEnd = false;
    device->endWatch = 0;
    platform::Message notice;
    notice.window = device->noticeWindow;
    notice.type = platform::MessageType::SequencerNotice;
    notice.wParam = NoticePlayedToEnd;
    notice.lParam = static_cast<std::intptr_t>(deviceId);
    platform::sdl::postMessage(notice);
    return 0;
}

// Runs at the program's exit, before the message queue goes: no watch is left to post into it.
void stopEveryWatch() {
    std::lock_guard<std::mutex> guard(sequencer().lock);
    for (auto& device : sequencer().devices) stopWatching(*device.second);
}

// Runs on the device's loader thread: loads the tune the open read, then lets the output render
// it and starts it when a play came first.
void loadTune(Device* device, std::vector<std::uint8_t> midiBytes, std::string soundFont) {
    const bool ok = device->tune.load(std::move(midiBytes), soundFont);
    std::lock_guard<std::mutex> guard(sequencer().lock);
    device->loaded = true;
    if (!ok) {
        // No tune will ever end here.
        device->loadFailed = true;
        device->playRequested = false;
        stopWatching(*device);
        return;
    }
    SDL_LockAudioDevice(device->output->id);
    device->output->tune = &device->tune;
    SDL_UnlockAudioDevice(device->output->id);
    if (device->playRequested) device->tune.start();
}

}  // namespace

namespace platform {

unsigned sequencerOpen(const char* midiPath, unsigned& deviceId) {
    // The tune is read and checked and the soundfont found here, so that a missing or broken file
    // still fails the open; the loader takes both over.
    std::vector<std::uint8_t> midiBytes;
    if (!platform::sdl::readMidiFile(midiPath, midiBytes)) return ErrorCannotLoad;
    std::string soundFont = platform::sdl::findSoundFont();
    if (soundFont.empty()) return ErrorCannotLoad;
    auto device = std::make_unique<Device>();
    if (!openOutput(*device)) return ErrorNoAudio;
    Device* opened = device.get();
    std::lock_guard<std::mutex> guard(sequencer().lock);
    const unsigned id = ++sequencer().lastId;
    sequencer().devices[id] = std::move(device);
    deviceId = id;
    opened->loader = std::thread(loadTune, opened, std::move(midiBytes), std::move(soundFont));
    return 0;
}

unsigned sequencerSeekToStart(unsigned deviceId) {
    std::lock_guard<std::mutex> guard(sequencer().lock);
    Device* device = findDevice(deviceId);
    if (!device) return ErrorUnknownDevice;
    stopWatching(*device);
    device->playRequested = false;
    if (device->loadFailed) return ErrorCannotLoad;
    if (!device->loaded) return 0;  // a tune loads at its start
    // The player may only be replaced while nothing renders: the device's lock holds the audio
    // callback off.
    SDL_LockAudioDevice(device->output->id);
    const bool rewound = device->tune.rewind();
    SDL_UnlockAudioDevice(device->output->id);
    return rewound ? 0 : ErrorPlayer;
}

unsigned sequencerPlay(unsigned deviceId, WindowHandle noticeWindow) {
    std::lock_guard<std::mutex> guard(sequencer().lock);
    Device* device = findDevice(deviceId);
    if (!device) return ErrorUnknownDevice;
    if (!device->output) return ErrorNoAudio;
    stopWatching(*device);
    if (device->loadFailed) return ErrorCannotLoad;
    if (device->loaded) {
        if (!device->tune.start()) return ErrorPlayer;
    } else {
        device->playRequested = true;
    }
    device->noticeWindow = noticeWindow;
    if (noticeWindow) {
        device->awaitingEnd = true;
        device->endWatch = SDL_AddTimer(EndWatchMilliseconds, watchEnd,
                                        reinterpret_cast<void*>(static_cast<std::uintptr_t>(deviceId)));
    }
    return 0;
}

unsigned sequencerStop(unsigned deviceId) {
    std::lock_guard<std::mutex> guard(sequencer().lock);
    Device* device = findDevice(deviceId);
    if (!device) return ErrorUnknownDevice;
    stopWatching(*device);
    device->playRequested = false;
    if (device->loaded) device->tune.stop();
    return 0;
}

unsigned sequencerClose(unsigned deviceId) {
    std::unique_ptr<Device> closed;
    {
        std::lock_guard<std::mutex> guard(sequencer().lock);
        auto found = sequencer().devices.find(deviceId);
        if (found == sequencer().devices.end()) return ErrorUnknownDevice;
        stopWatching(*found->second);
        closed = std::move(found->second);
        sequencer().devices.erase(found);
    }
    // Outside the lock: stopping SDL's timers, when the output kept before is let go, waits for
    // a watch that may be waiting for the lock. The device's own start of SDL's audio stays with
    // its output, kept for the next device.
    closed.reset();
    return 0;
}

}  // namespace platform

std::size_t platform::sdl::sequencerEndWatches() {
    std::lock_guard<std::mutex> guard(sequencer().lock);
    std::size_t running = 0;
    for (const auto& device : sequencer().devices) running += device.second->endWatch != 0;
    return running;
}
