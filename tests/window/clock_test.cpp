// The window's fixed game clock: how many game frames each picture runs.
#include "runtime/window/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace quirk::window {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Game frames run over `seconds` of pictures coming every `interval` seconds.
int framesOver(FixedClock& clock, double interval, double seconds) {
    int frames = 0;
    for (double t = 0; t < seconds - 1e-9; t += interval)
        frames += clock.advance(interval);
    return frames;
}

// Whatever the display's rate, a second of pictures is a second of game frames, as long
// as the pictures come at least a quarter as often as the game's frames.
TEST(FixedClock, EveryDisplayRateGetsSixtyGameFramesASecond) {
    struct Case {
        double hz;
        int mostPerPicture;
    };
    for (const Case c : {Case{60, 1}, Case{120, 1}, Case{144, 1}, Case{240, 1}, Case{30, 2}, Case{24, 3},
                         Case{20, 3}, Case{15, 4}}) {
        FixedClock clock(kStep, 4);
        clock.advance(0); // the first picture
        int most = 0, frames = 0;
        for (int i = 0; i < int(c.hz) * 10; ++i) {
            const int n = clock.advance(1.0 / c.hz);
            most = std::max(most, n);
            frames += n;
        }
        EXPECT_NEAR(frames, 600, 1) << c.hz << " Hz";
        EXPECT_EQ(most, c.mostPerPicture) << c.hz << " Hz";
    }
}

// A 60 Hz display's pictures are seen a little early or late (up to 2 ms either way):
// each still gets exactly one game frame, never none and then two (which would make
// motion stutter).
TEST(FixedClock, AJitteryDisplayAtTheGamesRateRunsOneFramePerPicture) {
    FixedClock clock;
    EXPECT_EQ(clock.advance(0), 1) << "the first picture runs a frame at once";
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.002, 0.002);
    double seen = 0; // when the last picture was seen
    for (int i = 1; i <= 6000; ++i) {
        const double at = i * kStep + jitter(random);
        ASSERT_EQ(clock.advance(at - seen), 1) << "picture " << i;
        seen = at;
    }
}

// A stall (a dragged window, a busy machine) runs at most the cap of frames, and the rest
// of the stall is not made up later: the game slows down instead of jumping ahead.
TEST(FixedClock, AStallRunsAtMostTheCapAndIsNotMadeUpAfterwards) {
    struct Case {
        double stall;
        int frames;
    };
    for (const Case c : {Case{0.05, 3}, Case{1.0, 4}, Case{30.0, 4}, Case{1e9, 4}}) {
        FixedClock clock(kStep, 4);
        clock.advance(0);
        EXPECT_EQ(clock.advance(c.stall), c.frames) << c.stall << " s";
        EXPECT_EQ(framesOver(clock, kStep, 1.0), 60) << "after a stall of " << c.stall << " s";
    }
}

// Time that runs backwards or not at all (a counter read twice at once) runs nothing.
TEST(FixedClock, NoTimeRunsNoFrame) {
    FixedClock clock;
    clock.advance(0);
    for (double t : {0.0, -1.0, -1e9})
        EXPECT_EQ(clock.advance(t), 0) << t;
    EXPECT_EQ(clock.advance(kStep), 1);
}

// How long the loop may rest: until the next frame is due, and no longer.
TEST(FixedClock, UntilNextCountsDownToTheNextFrame) {
    FixedClock clock;
    EXPECT_EQ(clock.untilNext(), 0) << "the first frame is due at once";
    clock.advance(0);
    EXPECT_NEAR(clock.untilNext(), kStep * 0.75, 1e-9);
    clock.advance(kStep * 0.5);
    EXPECT_NEAR(clock.untilNext(), kStep * 0.25, 1e-9);
    EXPECT_EQ(clock.advance(kStep * 0.2), 0);
    EXPECT_EQ(clock.advance(kStep * 0.05), 1);
}

// The step is the options' --dt when one is asked for: frames are of that length.
TEST(FixedClock, AnotherStepRunsItsOwnRate) {
    FixedClock clock(1.0 / 30.0, 4);
    clock.advance(0);
    EXPECT_NEAR(framesOver(clock, 1.0 / 60.0, 2.0), 60, 1);
}

} // namespace
} // namespace quirk::window
