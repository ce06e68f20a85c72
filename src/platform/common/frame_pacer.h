// The frame limiter every real backend runs after presenting a frame: at most 60 frames a second,
// whatever the display. The game moves one step a frame, so this keeps its speed the same on
// every display (Xvfb and some drivers have no vsync).
#pragma once

#include <cstdint>

namespace platform::common {

// A backend's high-resolution clock and its sleep.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    virtual std::uint64_t now() = 0;  // ticks from any fixed start
    virtual std::uint64_t ticksPerSecond() = 0;
    // Sleeps until the clock reads deadline, as closely as the system's timers allow: it may
    // return a little early or a little late, never much.
    virtual void sleepUntil(std::uint64_t deadline) = 0;
};

// Waits by sleeping: the frame's deadline is slept towards and only its last SpinMicroseconds, which
// a timer may overshoot, are watched on the clock.
class FramePacer {
  public:
    static constexpr std::uint64_t SpinMicroseconds = 200;

    explicit FramePacer(FrameClock& clock) : clock(clock) {}

    // Called once a frame, after it is presented: returns no sooner than 1/60 s after the previous
    // call returned. A frame that already took that long goes on at once.
    void frameDone();

  private:
    // Returns the first reading of the clock at least length ticks after start; now is the
    // latest reading.
    std::uint64_t waitUntil(std::uint64_t start, std::uint64_t length, std::uint64_t now);

    FrameClock& clock;
    bool started = false;
    std::uint64_t ticksPerSecond = 0;
    std::uint64_t frameTicks = 0;
    std::uint64_t lastFrame = 0;  // the clock when the previous frameDone returned
};

}  // namespace platform::common
