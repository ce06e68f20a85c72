// The bare program the whole-process benchmark holds the game against: what any SDL2 + OpenGL +
// FluidSynth program pays to show a window of N times 640x480 and play the game's tune, and
// nothing more. It opens its window and compatibility context the way the desktop backend does,
// clears and swaps at most 60 times a second with the game's frame pacer, and plays data/ tune with
// the same soundfont and FluidSynth settings from its first picture on. F1 closes the window and
// context and opens them again, switching between window and full screen as the game's F1 does
// (at N 1 the display's mode switched to 640x480, as rpg --scale 1 --exclusive-fullscreen; else a
// window covering the display at its resolution, as rpg); the tune plays on. Escape ends.
//
// Run from the project root (where data/ is): ./build-release/bare [--scale N]
#include <GL/gl.h>
#include <SDL.h>
#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data_files.h"
#include "platform/common/frame_pacer.h"
#include "platform/posix/monotonic_clock.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

const char* const SoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

struct View {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
};

int scale = 1;

bool open(View& view, bool fullscreen) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    const bool desktop = fullscreen && scale > 1;
    SDL_Rect bounds{0, 0, Width, Height};
    if (desktop) SDL_GetDisplayBounds(0, &bounds);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                         (desktop      ? SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS
                          : fullscreen ? SDL_WINDOW_FULLSCREEN
                                       : SDL_WINDOW_RESIZABLE);
    const int width = desktop ? bounds.w : fullscreen ? Width : scale * Width;
    const int height = desktop ? bounds.h : fullscreen ? Height : scale * Height;
    view.window = SDL_CreateWindow(fullscreen ? "bare full screen" : "bare", 0, 0, width, height, flags);
    if (!view.window) return false;
    if (fullscreen && !desktop) {
        SDL_DisplayMode mode{};
        mode.w = Width;
        mode.h = Height;
        SDL_DisplayMode closest{};
        if (SDL_GetClosestDisplayMode(0, &mode, &closest)) SDL_SetWindowDisplayMode(view.window, &closest);
    }
    if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
    view.context = SDL_GL_CreateContext(view.window);
    if (!view.context || SDL_GL_MakeCurrent(view.window, view.context) != 0) return false;
    SDL_GL_SetSwapInterval(1);
    SDL_ShowWindow(view.window);
    SDL_RaiseWindow(view.window);
    SDL_SetWindowInputFocus(view.window);
    view.fullscreen = fullscreen;
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    return true;
}

void close(View& view) {
    if (view.fullscreen) {
        // Only the display's mode needs restoring: a desktop full screen ends with its window.
        if (scale == 1) SDL_SetWindowFullscreen(view.window, 0);
        SDL_ShowCursor(SDL_ENABLE);
    }
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(view.context);
    SDL_DestroyWindow(view.window);
    view = View();
}

// The tune through FluidSynth's SDL2 driver, as the desktop sequencer plays it. Silent (and
// nothing held) when there is no soundfont or no audio.
struct Tune {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    void play(const char* midiPath) {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) return;
        settings = new_fluid_settings();
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        fluid_settings_setstr(settings, "audio.driver", "sdl2");
        fluid_settings_setint(settings, "audio.period-size", 1024);
        synth = new_fluid_synth(settings);
        for (const char* path : SoundFonts)
            if (fluid_synth_sfload(synth, path, 1) != FLUID_FAILED) break;
        player = new_fluid_player(synth);
        fluid_player_add(player, midiPath);
        fluid_player_play(player);
        driver = new_fluid_audio_driver(settings, synth);
    }

    ~Tune() {
        if (driver) delete_fluid_audio_driver(driver);
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--scale") == 0) scale = std::atoi(argv[2]);
    if (scale < 1 || scale > 8 || (argc != 1 && argc != 3)) {
        std::fprintf(stderr, "usage: bare [--scale N]   (N from 1 to 8)\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    View view;
    if (!open(view, false)) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    {
        // The tune starts once the first picture is up: a program needs no music to show itself.
        Tune tune;
        bool playing = false;
        platform::posix::MonotonicClock clock;
        platform::common::FramePacer pacer(clock);
        bool done = false;
        while (!done) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) done = true;
                if (event.type != SDL_KEYDOWN) continue;
                if (event.key.keysym.sym == SDLK_ESCAPE) done = true;
                if (event.key.keysym.sym == SDLK_F1) {
                    const bool fullscreen = !view.fullscreen;
                    close(view);
                    if (!open(view, fullscreen)) return 1;
                }
            }
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            SDL_GL_SwapWindow(view.window);
            pacer.frameDone();
            if (!playing) tune.play(datafiles::Tune);
            playing = true;
        }
    }
    close(view);
    SDL_Quit();
    return 0;
}
