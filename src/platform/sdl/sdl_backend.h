// What the SDL backend's pieces share with each other (never seen by game code).
#pragma once

#include "platform/platform.h"

namespace platform::sdl {
// Queues a message for the main loop; safe from any thread (the sequencer's notice).
void postMessage(const Message& message);
}  // namespace platform::sdl
