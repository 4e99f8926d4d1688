// A level left alone is never a dead end: after a minute of waiting the things that
// drift past have come round again, and the recorded solution, played a minute late,
// still wins.
#include "tests/support/fixture.h"

#include <cmath>
#include <sstream>

namespace quirk::test {
namespace {

constexpr int kMinute = 60 * 60; // frames of 1/60 s
constexpr int kSettle = 600;     // frames the win may take after the last step

bool showing(GameRun& run, const std::string& path) {
    GameObject* o = run.find(path);
    return o && o->activeInScene();
}

struct Drifting {
    const char* level;
    const char* prefix; // the drifting things' names, numbered from 1
    int count;
};

void PrintTo(const Drifting& d, std::ostream* os) {
    *os << "level " << d.level;
}

class LeftAlone : public testing::TestWithParam<Drifting> {};

TEST_P(LeftAlone, TheyComeRoundAndTheSolutionWinsAMinuteLate) {
    const Drifting d = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(d.level);
    // Over the last ten seconds of the minute, long after the first of them would have
    // gone by, some are still passing the screen (11.25 units wide about the centre).
    run.frames(kMinute - kMinute / 6);
    int framesInView = 0;
    for (int f = 0; f < kMinute / 6; ++f) {
        run.frames(1);
        bool any = false;
        for (int i = 1; i <= d.count; ++i)
            any |=
                std::abs(run.at("/" + std::string(d.prefix) + std::to_string(i)).transform().position().x) <
                5.6f;
        framesInView += any;
    }
    EXPECT_GT(framesInView, 0) << "level " << d.level << ": nothing to ride after 50 s";
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(showing(run, "/Canvas/LosePanel"));
    EXPECT_TRUE(run.events("load").empty()) << "the level started over while left alone";

    uint64_t lastStep = 0, last = 0;
    const std::string solution = readScript(d.level, lastStep);
    run.script(shiftedScript(solution, run.frame(), last));
    while (run.frame() < last + kSettle && !run.shown("/Canvas/WinPanel"))
        run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel")) << "level " << d.level << ": the solution a minute late";
    EXPECT_FALSE(showing(run, "/Canvas/LosePanel"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LeftAlone,
                         testing::Values(Drifting{"8", "Pad", 6}, Drifting{"16", "Cloud", 5}),
                         [](const testing::TestParamInfo<Drifting>& p) {
                             return std::string("level") + p.param.level;
                         });

// Levels that move on the game clock (bars that slide, a ball that breathes) or wait for
// the player: a minute untouched changes nothing for good, and the recorded solution,
// played a minute late, meets the moving things as it did on time.
class OnTheClock : public testing::TestWithParam<const char*> {};

TEST_P(OnTheClock, AMinuteUntouchedAndTheSolutionStillWins) {
    const std::string level = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(level);
    run.frames(kMinute);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(showing(run, "/Canvas/TryAgain"));
    EXPECT_TRUE(run.events("load").empty()) << "the level started over while left alone";

    uint64_t lastStep = 0, last = 0;
    run.script(shiftedScript(readScript(level, lastStep), run.frame(), last));
    while (run.frame() < last + kSettle && !run.shown("/Canvas/WinPanel"))
        run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel")) << "level " << level << ": the solution a minute late";
    EXPECT_TRUE(run.events("load").empty()) << "the late solution started the level over";
}

INSTANTIATE_TEST_SUITE_P(Levels, OnTheClock, testing::Values("24", "39", "40"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             return std::string("level") + p.param;
                         });

} // namespace
} // namespace quirk::test
