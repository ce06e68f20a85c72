// The desktop MIDI sequencer: each open device is one tune in its own FluidSynth synthesizer,
// heard through FluidSynth's SDL2 audio driver.
//
// Nothing here ever prints: a missing or broken tune, a missing soundfont or a machine without
// sound only make the calls return non-zero, and the game goes on silent.
//
// When a tune played with a notice window reaches its end, that window gets one SequencerNotice
// (wParam NoticePlayedToEnd, lParam the device id). Stopping, rewinding or closing a device before
// then sends nothing. The end is watched from SDL's timer thread, so the devices are guarded.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/platform.h"
#include "platform/sdl/fluid_engine.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using platform::sdl::FluidTune;

constexpr unsigned ErrorUnknownDevice = 1;
constexpr unsigned ErrorCannotLoad = 2;  // the tune is missing or broken, or no soundfont loads
constexpr unsigned ErrorNoAudio = 3;     // SDL has no audio, or no device can be opened
constexpr unsigned ErrorPlayer = 4;      // FluidSynth's player refused

constexpr std::uintptr_t NoticePlayedToEnd = 1;
constexpr Uint32 EndWatchMilliseconds = 100;
constexpr Uint32 AudioSubsystems = SDL_INIT_AUDIO | SDL_INIT_TIMER;

struct Device {
    FluidTune tune;
    fluid_audio_driver_t* driver = nullptr;  // renders the synthesizer while it exists
    platform::WindowHandle noticeWindow = nullptr;
    bool awaitingEnd = false;  // played with a notice window; the end not yet reported
    SDL_TimerID endWatch = 0;

    ~Device() {
        if (driver) delete_fluid_audio_driver(driver);
    }
};

struct Sequencer {
    std::mutex lock;  // the timer thread reads the devices too
    std::map<unsigned, std::unique_ptr<Device>> devices;
    unsigned lastId = 0;
};

// Never destroyed: a device still open at exit must not be torn down after SDL has gone.
Sequencer& sequencer() {
    static Sequencer* instance = new Sequencer;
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

// FluidSynth's SDL2 driver needs SDL's audio started by the application. Balanced by
// SDL_QuitSubSystem(AudioSubsystems) for each success.
bool startAudio() {
    silenceAlsa();
    return SDL_InitSubSystem(AudioSubsystems) == 0;
}

bool openDriver(Device& device) {
    device.driver = new_fluid_audio_driver(device.tune.fluidSettings(), device.tune.fluidSynth());
    return device.driver != nullptr;
}

void closeDriver(Device& device) {
    if (device.driver) delete_fluid_audio_driver(device.driver);
    device.driver = nullptr;
}

void stopWatching(Device& device) {
    device.awaitingEnd = false;
    if (device.endWatch) SDL_RemoveTimer(device.endWatch);
    device.endWatch = 0;
}

// Runs on SDL's timer thread: posts the notice once the device's tune has played to its end.
Uint32 watchEnd(Uint32 interval, void* param) {
    const auto deviceId = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(param));
    platform::Message notice;
    {
        std::lock_guard<std::mutex> guard(sequencer().lock);
        Device* device = findDevice(deviceId);
        if (!device || !device->awaitingEnd) return 0;
        if (!device->tune.finished()) return interval;
        device->awaitingEnd = false;
        device->endWatch = 0;
        notice.window = device->noticeWindow;
        notice.type = platform::MessageType::SequencerNotice;
        notice.wParam = NoticePlayedToEnd;
        notice.lParam = static_cast<std::intptr_t>(deviceId);
    }
    platform::sdl::postMessage(notice);
    return 0;
}

}  // namespace

namespace platform {

unsigned sequencerOpen(const char* midiPath, unsigned& deviceId) {
    auto device = std::make_unique<Device>();
    if (!device->tune.load(midiPath)) return ErrorCannotLoad;
    if (!startAudio()) return ErrorNoAudio;
    if (!openDriver(*device)) {
        SDL_QuitSubSystem(AudioSubsystems);
        return ErrorNoAudio;
    }
    std::lock_guard<std::mutex> guard(sequencer().lock);
    const unsigned id = ++sequencer().lastId;
    sequencer().devices[id] = std::move(device);
    deviceId = id;
    return 0;
}

unsigned sequencerSeekToStart(unsigned deviceId) {
    std::lock_guard<std::mutex> guard(sequencer().lock);
    Device* device = findDevice(deviceId);
    if (!device) return ErrorUnknownDevice;
    stopWatching(*device);
    // The player may only be replaced while nothing renders, so the driver goes and comes back.
    closeDriver(*device);
    if (!device->tune.rewind()) return ErrorPlayer;
    return openDriver(*device) ? 0 : ErrorNoAudio;
}

unsigned sequencerPlay(unsigned deviceId, WindowHandle noticeWindow) {
    std::lock_guard<std::mutex> guard(sequencer().lock);
    Device* device = findDevice(deviceId);
    if (!device) return ErrorUnknownDevice;
    if (!device->driver) return ErrorNoAudio;
    stopWatching(*device);
    if (!device->tune.start()) return ErrorPlayer;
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
    device->tune.stop();
    return 0;
}

unsigned sequencerClose(unsigned deviceId) {
    {
        std::lock_guard<std::mutex> guard(sequencer().lock);
        Device* device = findDevice(deviceId);
        if (!device) return ErrorUnknownDevice;
        stopWatching(*device);
        sequencer().devices.erase(deviceId);
    }
    // Outside the lock: stopping SDL's timers waits for a watch that may be waiting for the lock.
    SDL_QuitSubSystem(AudioSubsystems);
    return 0;
}

}  // namespace platform
