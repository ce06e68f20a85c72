#include "platform/common/frame_pacer.h"

namespace platform::common {

void FramePacer::frameDone() {
    std::uint64_t now = clock.now();
    if (!started) {
        started = true;
        ticksPerSecond = clock.ticksPerSecond();
        frameTicks = ticksPerSecond / 60;
    } else if (now - lastFrame < frameTicks) {
        now = waitUntil(lastFrame, frameTicks, now);
    }
    lastFrame = now;
}

// Sleeps to just short of the deadline, then watches the clock for the rest: a spin on the clock
// costs a core for as long as it lasts, so it covers only what a timer may overshoot.
std::uint64_t FramePacer::waitUntil(std::uint64_t start, std::uint64_t length, std::uint64_t now) {
    const std::uint64_t spinTicks = ticksPerSecond * SpinMicroseconds / 1000000;
    if (length - (now - start) > spinTicks) {
        clock.sleepUntil(start + length - spinTicks);
        now = clock.now();
    }
    while (now - start < length) now = clock.now();
    return now;
}

}  // namespace platform::common
