// The hovering level as shipped: the ways to get it wrong show the cross. Its recording is
// replayed, under several seeds, in tests/levels/replay_test.cpp; the throwing level is in
// tests/levels/heights_test.cpp.
#include "tests/support/fixture.h"

#include <fstream>
#include <sstream>

namespace quirk::test {
namespace {

// [SECTION] The hovering level

TEST(HoverLevel, OnlyTheRaftOverTheRockLeansAndOnlyItsButtonWins) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("31");
    run.seconds(3);
    auto lean = [&](const char* raft) {
        const Transform& t = run.at(raft).transform();
        return t.toWorld({1, 0, 0}).y - t.toWorld({-1, 0, 0}).y; // right end above the left
    };
    EXPECT_NEAR(lean("/Raft1"), 0, 0.02f);
    EXPECT_NEAR(lean("/Raft2"), 0, 0.02f);
    EXPECT_GT(lean("/Raft3"), 0.3f); // tilted towards the lower side, away from the rock
    for (const char* raft : {"/Raft1", "/Raft2", "/Raft3"}) {
        const float y = run.at(raft).transform().position().y;
        EXPECT_GT(y, 0.5f) << raft << " afloat";
        EXPECT_LT(y, 1.2f) << raft;
    }
    for (const char* wrong : {"/Canvas/Pick1", "/Canvas/Pick2"}) {
        run.tap(wrong);
        run.frames(2);
        EXPECT_TRUE(run.shown("/Canvas/Cross")) << wrong;
        EXPECT_FALSE(run.shown("/Canvas/WinPanel")) << wrong;
        run.seconds(1);
    }
}

} // namespace
} // namespace quirk::test
