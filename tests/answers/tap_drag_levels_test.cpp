// The tap-away, reveal and drag levels as shipped: each recorded solution plays its
// level from load to the win panel; the drag level can be lost on the spikes; wrong
// taps do not win.
#include "tests/support/fixture.h"

#include <fstream>
#include <sstream>

namespace quirk::test {
namespace {

std::string solution(const std::string& level) {
    std::ifstream in(std::string(QUIRK_TEST_DATA) + "/solutions/" + level + ".txt");
    EXPECT_TRUE(in) << "no solution for level " << level;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

uint64_t lastFrame(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    uint64_t last = 0;
    while (std::getline(in, line))
        if (!line.empty() && isdigit((unsigned char)line[0]))
            last = std::max<uint64_t>(last, std::stoull(line));
    return last;
}

class TapDragSolution : public testing::TestWithParam<const char*> {};

// The win panel is hidden up to the last step and shows soon after it; the level stays
// loaded, and neither the lose panel nor the cross shows on the way.
TEST_P(TapDragSolution, PlaysTheLevelFromLoadToTheWinPanel) {
    const std::string level = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(level);
    const std::string script = solution(level);
    const uint64_t last = lastFrame(script);
    ASSERT_GT(last, 0u);
    run.script(script);
    run.frames(int(last) - 1);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    run.frames(30);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_EQ(run.game().sceneName(), level);
    for (const auto& e : run.events("active")) {
        EXPECT_NE(e["path"], "/Canvas/LosePanel");
        EXPECT_NE(e["path"], "/Canvas/Cross");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TapDragSolution, testing::Values("3", "5", "7"));

TEST(TapAwayLevel, TheCreatureCannotBeTappedThroughItsCrate) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("3");
    run.frames(5);
    run.tap("/Peeker"); // the crate in front takes the press
    run.frames(3);
    EXPECT_EQ(run.find("/Crates/Crate9"), nullptr);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    run.tap("/Peeker");
    run.frames(3);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
}

TEST(RevealLevel, AStillCupShowsTheCrossAndPipStaysHidden) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("5");
    run.frames(5);
    for (const char* cup : {"/Cups/Left", "/Cups/Middle"}) {
        run.tap(cup);
        run.frames(2);
        EXPECT_TRUE(run.shown("/Canvas/Cross")) << cup;
        run.frames(40); // the cross pops and hides itself
        EXPECT_FALSE(run.shown("/Canvas/Cross"));
    }
    EXPECT_FALSE(run.shown("/Peeker"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_NE(run.find("/Cups/Right"), nullptr);
}

TEST(DragLevel, ACrateDroppedOnTheSpikesLoses) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("7");
    run.script("10 press-on /Crate\n14 move 250 560\n18 move 262 500\n20 release\n");
    run.frames(80);
    EXPECT_TRUE(run.shown("/Canvas/LosePanel"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
}

TEST(DragLevel, ACrateLetGoAboveTheShelfFallsBackOntoItAndDecidesNothing) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("7");
    run.script("10 press-on /Crate\n14 move 250 1200\n18 release\n");
    run.frames(100);
    EXPECT_FALSE(run.shown("/Canvas/LosePanel"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_NEAR(run.at("/Crate").transform().position().y, 0.45f + 0.8f, 0.05f); // on the shelf's top
}

} // namespace
} // namespace quirk::test
