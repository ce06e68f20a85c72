// The frame pacer on a clock of its own: frames held to 1/60 s by sleeping, a slow frame not held at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/common/frame_pacer.h"

namespace {

using platform::common::FrameClock;
using platform::common::FramePacer;

// A clock that moves only when read (by readTicks, as a real clock moves while it is watched),
// when slept on (to exactly the deadline asked), or when a frame's work is done.
class FakeClock : public FrameClock {
  public:
    FakeClock(std::uint64_t perSecond, std::uint64_t readTicks)
        : perSecond(perSecond), readTicks(readTicks) {}

    std::uint64_t now() override {
        const std::uint64_t reading = time;
        time += readTicks;
        return reading;
    }
    std::uint64_t ticksPerSecond() override { return perSecond; }
    void sleepUntil(std::uint64_t deadline) override {
        if (deadline > time) time = deadline;
        woke = time;
        ++sleeps;
    }

    const std::uint64_t perSecond;
    const std::uint64_t readTicks;
    std::uint64_t time = 1000;  // not 0: nothing is special about the clock's start
    int sleeps = 0;
    std::uint64_t woke = 0;  // when the last sleep ended
};

struct PacingCase {
    const char* name;
    std::uint64_t ticksPerSecond;
    std::uint64_t readTicks;
    std::uint64_t workTicks;  // each frame's own time, from one frameDone returning to the next call
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class FramePacerTest : public testing::TestWithParam<PacingCase> {};

// Ten frames, each doing its work then calling the pacer; the time between two returns is the
// frame's length as the player sees it.
TEST_P(FramePacerTest, HoldsQuickFramesToOneSixtiethOfASecondAndSlowOnesNotAtAll) {
    const PacingCase& c = GetParam();
    FakeClock clock(c.ticksPerSecond, c.readTicks);
    FramePacer pacer(clock);
    const std::uint64_t frameTicks = c.ticksPerSecond / 60;

    pacer.frameDone();
    EXPECT_EQ(clock.sleeps, 0) << "the first frame has nothing to wait for";
    std::uint64_t returned = clock.time;
    for (int frame = 1; frame <= 10; ++frame) {
        clock.time += c.workTicks;
        const int sleepsBefore = clock.sleeps;
        pacer.frameDone();
        const std::uint64_t length = clock.time - returned;
        returned = clock.time;
        // What a frame costs the pacer when it does not wait: one reading of the clock.
        const std::uint64_t unpaced = c.workTicks + c.readTicks;
        if (unpaced < frameTicks) {
            EXPECT_GE(length, frameTicks) << "frame " << frame;
            EXPECT_LT(length, frameTicks + c.readTicks) << "frame " << frame << " waited past its deadline";
            // The wait is a sleep: the clock is watched only for what a timer may overshoot.
            if (clock.sleeps > sleepsBefore)
                EXPECT_LE(clock.time - clock.woke, c.ticksPerSecond / 2000 + c.readTicks)
                    << "frame " << frame << " watched the clock for half a millisecond or more";
            else
                EXPECT_LE(frameTicks - c.workTicks, c.ticksPerSecond / 2000)
                    << "frame " << frame << " did not sleep";
        } else {
            EXPECT_EQ(length, unpaced) << "frame " << frame << " was slow and still waited";
            EXPECT_EQ(clock.sleeps, sleepsBefore) << "frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, FramePacerTest,
    testing::Values(PacingCase{"NoWork", 600000, 1, 0}, PacingCase{"SomeWork", 600000, 1, 4321},
                    PacingCase{"WorkEndsJustBeforeTheDeadline", 600000, 1, 9998},
                    PacingCase{"WorkReachesTheDeadline", 600000, 1, 9999},
                    PacingCase{"SlowFrames", 600000, 1, 25000},
                    PacingCase{"TenMegahertzCounter", 10000000, 3, 100000},
                    PacingCase{"NanosecondCounter", 1000000000, 1000, 5000000},
                    PacingCase{"NanosecondCounterSlowFrames", 1000000000, 1000, 40000000}),
    [](const testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

// A frame that ran long does not make the next ones short: the pacer counts from when the slow
// frame was presented, not from where its deadline was.
TEST(FramePacer, ASlowFrameIsNotMadeUpByShorterOnes) {
    FakeClock clock(600000, 1);
    FramePacer pacer(clock);
    const std::uint64_t frameTicks = 10000;
    pacer.frameDone();
    clock.time += 3 * frameTicks;  // one slow frame
    pacer.frameDone();
    std::uint64_t returned = clock.time;
    clock.time += 100;
    pacer.frameDone();
    EXPECT_GE(clock.time - returned, frameTicks);
}

}  // namespace
