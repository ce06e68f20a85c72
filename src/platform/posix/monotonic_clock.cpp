#include "platform/posix/monotonic_clock.h"

#include <cerrno>
#include <ctime>

namespace platform::posix {

std::uint64_t MonotonicClock::now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<std::uint64_t>(time.tv_sec) * 1000000000u + static_cast<std::uint64_t>(time.tv_nsec);
}

void MonotonicClock::sleepUntil(std::uint64_t deadline) {
    timespec until{};
    until.tv_sec = static_cast<std::time_t>(deadline / 1000000000u);
    until.tv_nsec = static_cast<long>(deadline % 1000000000u);
    // An absolute deadline: a signal that cuts the sleep short is slept through again.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace platform::posix
