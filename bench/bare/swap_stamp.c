// A preloaded shim for the whole-process benchmark: each buffer swap, each window made, and each
// F1 the program takes from SDL's event queue writes a line "swap NS", "window NS" or "f1 NS"
// (CLOCK_MONOTONIC nanoseconds) to the file named by SWAP_STAMP_LOG. The program itself is not
// changed.
//   SWAP_STAMP_LOG=stamps.txt LD_PRELOAD=build-release/libswap_stamp.so ./build-release/rpg
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int logFile = -1;

__attribute__((constructor)) static void openLog(void) {
    const char* path = getenv("SWAP_STAMP_LOG");
    if (path) logFile = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

static void stamp(const char* what) {
    if (logFile < 0) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int length =
        snprintf(line, sizeof line, "%s %lld\n", what, (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    if (write(logFile, line, (size_t)length) < 0) return;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*) = NULL;
    if (!real) real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    stamp("swap");
}

int SDL_PollEvent(SDL_Event* event) {
    static int (*real)(SDL_Event*) = NULL;
    if (!real) real = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    const int got = real(event);
    if (got && event && event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F1 && !event->key.repeat)
        stamp("f1");
    return got;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static SDL_Window* (*real)(const char*, int, int, int, int, Uint32) = NULL;
    if (!real)
        real =
            (SDL_Window * (*)(const char*, int, int, int, int, Uint32)) dlsym(RTLD_NEXT, "SDL_CreateWindow");
    stamp("window");
    return real(title, x, y, w, h, flags);
}
