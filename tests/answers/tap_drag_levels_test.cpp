// The tap-away, reveal and drag levels as shipped: the drag level can be lost on the
// spikes; wrong taps do not win. Their recordings are replayed in
// tests/levels/replay_test.cpp.
#include "outcome/outcome.h"
#include "tests/support/fixture.h"

#include <fstream>
#include <sstream>

namespace quirk::test {
namespace {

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
    run.seconds(kResultSeconds);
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
