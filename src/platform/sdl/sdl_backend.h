// What the SDL backend's pieces share with each other (never seen by game code).
#pragma once

#include <cstddef>

#include "platform/platform.h"
#include "platform/sdl/command_line.h"

namespace platform::sdl {
// How windows are scaled and what a full-screen request does; set before the game starts.
void setDisplayOptions(const DisplayOptions& options);

// Queues a message for the main loop; safe from any thread (the sequencer's notice) until the
// program's exit has begun.
void postMessage(const Message& message);
// Has stop run once the program exits, before the message queue goes: a thread that posts into
// the queue is ended there.
void stopBeforeQueueGoes(void (*stop)());

// The sequencer's error codes, its own rather than the desktop's.
namespace sequencerError {
constexpr unsigned UnknownDevice = 1;
constexpr unsigned CannotLoad = 2;  // the tune is missing or broken, or no soundfont loads
constexpr unsigned NoAudio = 3;     // SDL has no audio, or no device can be opened
constexpr unsigned Player = 4;      // FluidSynth's player refused a loaded tune
}  // namespace sequencerError

// For tests: how many end-of-tune watches the sequencer's devices are running.
std::size_t sequencerEndWatches();
}  // namespace platform::sdl
