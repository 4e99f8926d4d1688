#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

// The sandbox: four balls fall through the gate and win 3 s after the last one, unless
// the bomb has left its nest; five pops of the bubble drop the bomb on the spikes.
TEST(Sandbox, LeftAloneTheBallsWin) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("sandbox");
    run.seconds(6);
    EXPECT_EQ(run.logs(), (std::vector<std::string>{"1Gate", "2Gate", "3Gate", "4Gate"}));
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(run.shown("/Canvas/LosePanel"));
}

TEST(Sandbox, PoppingTheBubbleEarlyLoses) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("sandbox");
    std::string taps;
    for (int i = 1; i <= 25; ++i)
        taps += std::to_string(2 * i) + " tap-on /Bubble\n";
    run.script(taps);
    run.seconds(6);
    EXPECT_EQ(run.find("/Bubble"), nullptr);
    EXPECT_TRUE(run.shown("/Canvas/Marks/Star4"));
    EXPECT_TRUE(run.shown("/Canvas/LosePanel"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    const auto logs = run.logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "ko"), logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "1Nest"), logs.end());
}

} // namespace
} // namespace quirk::test
