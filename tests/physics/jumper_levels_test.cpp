// The jumping, pushing and shooting levels as shipped: each recorded solution plays
// its level from load to the win panel, and each recorded loss ends the way the level
// is lost (its lose panel, or a restart).
#include "tests/support/fixture.h"

#include <fstream>
#include <sstream>

namespace quirk::test {
namespace {

struct WinCase {
    const char* level;
    float seconds; // the longest wait for the win panel after the last step
};

class PhysicsSolution : public testing::TestWithParam<WinCase> {};

// The level is still open at its solution's last step and won within its wait,
// without a restart or a lose panel on the way.
TEST_P(PhysicsSolution, PlaysTheLevelFromLoadToTheWinPanel) {
    const WinCase& c = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(c.level);
    uint64_t last = 0;
    run.script(readScript(c.level, last));
    ASSERT_GT(last, 0u);
    run.frames(int(last));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    const int limit = int(c.seconds * 60);
    for (int i = 0; i < limit && !run.shown("/Canvas/WinPanel"); ++i)
        run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel")) << "level " << c.level;
    EXPECT_TRUE(run.events("load").empty()) << "level " << c.level << " restarted";
    if (GameObject* lose = run.find("/Canvas/LosePanel")) {
        EXPECT_FALSE(lose->activeInScene());
    }
    EXPECT_EQ(run.game().sceneName(), c.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, PhysicsSolution,
                         testing::Values(WinCase{"8", 5}, WinCase{"10", 40}, WinCase{"13", 3},
                                         WinCase{"16", 4}, WinCase{"19", 6}, WinCase{"23", 6},
                                         WinCase{"28", 3}),
                         [](const auto& p) { return std::string("level") + p.param.level; });

struct LoseCase {
    const char* level;
    bool restarts; // lost by a restart of the level rather than by its lose panel
    float seconds;
};

class PhysicsLoss : public testing::TestWithParam<LoseCase> {};

TEST_P(PhysicsLoss, TheRecordedMistakeLosesTheLevel) {
    const LoseCase& c = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(c.level);
    uint64_t last = 0;
    run.script(readScript(std::string(c.level) + "-lose", last));
    run.frames(int(last) + int(c.seconds * 60));
    if (c.restarts) {
        ASSERT_FALSE(run.events("load").empty());
        EXPECT_EQ(run.events("load")[0]["index"], std::stoi(c.level));
    } else {
        EXPECT_TRUE(run.shown("/Canvas/LosePanel"));
    }
    const int won = run.shownAt("/Canvas/WinPanel");
    EXPECT_EQ(won, -1) << "won at frame " << won;
}

INSTANTIATE_TEST_SUITE_P(Levels, PhysicsLoss,
                         testing::Values(LoseCase{"8", false, 4}, LoseCase{"13", false, 4},
                                         LoseCase{"16", true, 4}, LoseCase{"19", true, 6},
                                         LoseCase{"23", false, 6}),
                         [](const auto& p) { return std::string("level") + p.param.level; });

} // namespace
} // namespace quirk::test
