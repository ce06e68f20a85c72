// What the SDL backend's pieces share with each other (never seen by game code).
#pragma once

#include "platform/platform.h"
#include "platform/sdl/command_line.h"

namespace platform::sdl {
// How windows are scaled and what a full-screen request does; set before the game starts.
void setDisplayOptions(const DisplayOptions& options);

// Queues a message for the main loop; safe from any thread (the sequencer's notice).
void postMessage(const Message& message);
}  // namespace platform::sdl
