// The throwing and hovering levels as shipped: the ways to get them wrong show the cross.
// Their recordings are replayed, under several seeds, in tests/levels/replay_test.cpp.
#include "tests/support/fixture.h"

#include "physics/throw_me.h"

#include <fstream>
#include <sstream>

namespace quirk::test {
namespace {

// [SECTION] The throwing level

// Throws the ball once it is back on its tee and waits for it to land.
void throwOnce(GameRun& run) {
    run.tap("/Ball");
    run.frames(2);
    for (int i = 0; i < 5 * 60 && run.get<throwMe>("/Ball").b; ++i)
        run.frames(1);
    ASSERT_FALSE(run.get<throwMe>("/Ball").b) << "the ball never came back";
}

TEST(ThrowingLevel, CountsEachArrivalAndOnlyThreeWins) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("22");
    run.frames(1);
    auto& score = run.get<Text>("/Canvas/Score/Number");
    for (int i = 1; i <= 4; ++i) {
        throwOnce(run);
        EXPECT_EQ(score.text, std::to_string(i));
        if (i == 2) {
            run.tap("/Canvas/OK"); // too few
            run.frames(2);
            EXPECT_TRUE(run.shown("/Canvas/Cross"));
        }
    }
    run.seconds(1);
    run.tap("/Canvas/OK"); // one too many
    run.frames(2);
    EXPECT_TRUE(run.shown("/Canvas/Cross"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));

    run.tap("/Canvas/Again"); // a fresh start
    run.frames(3);
    EXPECT_EQ(run.get<Text>("/Canvas/Score/Number").text, "0");
}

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
