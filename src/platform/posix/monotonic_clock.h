// The system's monotonic clock in nanoseconds, with a sleep to an absolute deadline on the same
// clock: the frame pacer's clock on Linux.
#pragma once

#include "platform/common/frame_pacer.h"

namespace platform::posix {

class MonotonicClock : public common::FrameClock {
  public:
    std::uint64_t now() override;
    std::uint64_t ticksPerSecond() override { return 1000000000; }
    void sleepUntil(std::uint64_t deadline) override;
};

}  // namespace platform::posix
