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

// Sleeps the whole milliseconds left, then watches the clock to the deadline.
std::uint64_t FramePacer::waitUntil(std::uint64_t start, std::uint64_t length, std::uint64_t now) {
    const std::uint64_t remaining = length - (now - start);
    clock.sleepMilliseconds(static_cast<std::uint32_t>(remaining * 1000 / ticksPerSecond));
    do {
        now = clock.now();
    } while (now - start < length);
    return now;
}

}  // namespace platform::common
