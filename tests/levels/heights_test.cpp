// The levels taller than the screen, and the bubble lift, as shipped: what each trick
// rests on. Their recordings (win and loss) are replayed in tests/levels/replay_test.cpp.
#include "outcome/counting_zones.h"
#include "physics/jumpers.h"
#include "physics/throw_me.h"
#include "runtime/components.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

// Where a world object appears on the 1080 x 1920 screen through the scene's camera.
Vec3 onScreen(GameRun& run, const std::string& path) {
    Camera* camera = mainCamera();
    EXPECT_NE(camera, nullptr);
    return camera ? camera->worldToScreen(run.at(path).transform().position()) : Vec3(0);
}

bool inView(GameRun& run, const std::string& path) {
    const Vec3 p = onScreen(run, path);
    return p.x >= 0 && p.x <= 1080 && p.y >= 0 && p.y <= 1920;
}

// [SECTION] Level 4: the bubble lift

TEST(BubbleLift, ThreeTapsLeaveTheFrogBesideTheRockAndTheFourthLiftsItOver) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("4");
    run.seconds(0.5f);
    const float start = run.at("/Frog").transform().position().y;
    for (int i = 0; i < 3; ++i) {
        run.tap("/Bubble");
        run.frames(20);
    }
    run.seconds(8);
    // Lifted, but still against the rock's face: not over its edge.
    EXPECT_GT(run.at("/Frog").transform().position().y, start + 1.0f);
    EXPECT_LT(run.at("/Frog").transform().position().x, 0.7f);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));

    run.tap("/Bubble");
    run.frames(2);
    for (int i = 0; i < 8 * 60 && !run.shown("/Canvas/WinPanel"); ++i)
        run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    // The result is there at the win: the frog sits on its pad.
    EXPECT_GT(run.at("/Frog").transform().position().x, 3.4f);
    EXPECT_FALSE(run.shown("/Canvas/TryAgain"));
}

TEST(BubbleLift, APopDropsTheFrogBackAndShowsAPuff) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("4");
    run.seconds(0.5f);
    const float start = run.at("/Frog").transform().position().y;
    // Five quick taps: the fifth comes before the frog can slide over, and pops it.
    for (int i = 0; i < 5; ++i) {
        run.tap("/Bubble");
        run.frames(2);
    }
    run.frames(2);
    EXPECT_TRUE(run.shown("/Canvas/Pops/Pop1"));
    EXPECT_FALSE(run.shown("/Canvas/Pops/Pop2"));
    EXPECT_FLOAT_EQ(run.at("/Bubble").transform().localScale().x, 0.3f);
    run.seconds(2);
    EXPECT_NEAR(run.at("/Frog").transform().position().y, start, 0.3f);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
}

// The fifth pop is the bubble's last. A frog still beside the rock then (in play it has
// always crept over by the fifth pop, however fast the taps) falls into the pond, and the
// level starts over rather than leaving it stranded.
TEST(BubbleLift, WithTheBubbleGoneAFrogBesideTheRockFallsInAndTheLevelStartsOver) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("4");
    run.seconds(0.5f);
    run.game().destroy(&run.at("/Bubble")); // as its fifth pop does
    run.seconds(3);
    EXPECT_GT(run.shownAt("/Canvas/TryAgain"), 0);
    EXPECT_LT(run.shownAt("/Canvas/WinPanel"), 0);
    EXPECT_FALSE(run.events("load").empty()) << "the level did not start over";
}

// [SECTION] Level 10: the ring tube

struct Drop {
    const char* button;
    bool throughRings;
    const char* panel; // the panel it ends on
};

void PrintTo(const Drop& d, std::ostream* os) {
    *os << d.button;
}

class RingTube : public testing::TestWithParam<Drop> {};

TEST_P(RingTube, OnlyTheBallShrunkByTheRingsFitsTheCup) {
    const Drop d = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("10");
    run.seconds(0.5f);
    // The cup is far below the first view: the camera has to fall with the ball.
    EXPECT_FALSE(inView(run, "/Cup"));
    EXPECT_TRUE(inView(run, "/Ball"));
    run.tap(d.button);
    run.frames(2);
    // The judge waits 3 s after the ball comes out under the foot band: the ball must have
    // settled in the cup or on the lid by then, and no panel may show before.
    const auto& foot = run.get<EntryCounter>("/Judge/Foot");
    int outAt = -1;
    int i = 0;
    for (; i < 15 * 60 && !run.shown("/Canvas/WinPanel") && !run.shown("/Canvas/LosePanel"); ++i) {
        run.frames(1);
        if (outAt < 0 && foot.Count > 0)
            outAt = i;
    }
    ASSERT_TRUE(run.shown(d.panel)) << d.button;
    ASSERT_GE(outAt, 0) << "the ball never came out under the foot band";
    EXPECT_GE(i - outAt, 3 * 60) << "judged before the ball had settled";
    EXPECT_EQ(foot.Count, 1) << "the ball came back up into the band";
    const float y = run.at("/Ball").transform().position().y;
    const float scale = run.get<jump1>("/Ball").myScale;
    if (d.throughRings) {
        EXPECT_NEAR(scale, 1.45f, 0.01f) << "thirty rings and the foot band, 0.05 each";
        EXPECT_LT(y, -27.0f) << "in the cup, under the lid";
        EXPECT_FALSE(run.shown("/Canvas/LosePanel"));
    } else {
        EXPECT_NEAR(scale, 2.9f, 0.01f) << "no ring, only the two bands at the foot";
        EXPECT_GT(y, -27.0f) << "stuck on the lid";
        EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    }
    // The camera came down with it: the ball and the cup are in view as it ends.
    EXPECT_TRUE(inView(run, "/Ball"));
    EXPECT_TRUE(inView(run, "/Cup"));
}

INSTANTIATE_TEST_SUITE_P(Level10, RingTube,
                         testing::Values(Drop{"/Canvas/TipLeft", true, "/Canvas/WinPanel"},
                                         Drop{"/Canvas/TipRight", false, "/Canvas/LosePanel"}),
                         [](const testing::TestParamInfo<Drop>& p) {
                             return p.param.throughRings ? std::string("rings") : std::string("plain");
                         });

TEST(RingTube, LeftAloneTheBallWaitsOnItsTray) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("10");
    run.seconds(60);
    EXPECT_TRUE(inView(run, "/Ball"));
    EXPECT_GT(run.at("/Ball").transform().position().y, 1.6f);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(run.shown("/Canvas/LosePanel"));
}

// [SECTION] Level 22: the chicks' nest

// Throws the apple once it is back on its stump and the camera back down with it (before
// that the apple is below the screen); whether the nest came into view on the way.
bool throwAndWatch(GameRun& run) {
    run.tap("/Ball");
    run.frames(2);
    bool seen = false;
    for (int i = 0; i < 5 * 60 && run.get<throwMe>("/Ball").b; ++i) {
        run.frames(1);
        seen |= inView(run, "/Nest/Chick1") && inView(run, "/Nest/Chick4");
    }
    EXPECT_FALSE(run.get<throwMe>("/Ball").b) << "the apple never came back";
    run.seconds(2);
    EXPECT_TRUE(inView(run, "/Ball"));
    return seen;
}

TEST(ChicksNest, TheChicksShowOnlyWhileTheCameraFliesUpWithTheApple) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
        GameRun run(QUIRK_LEVELS_DIR, seed);
        run.start("22");
        run.frames(5);
        EXPECT_FALSE(inView(run, "/Nest/Chick1")) << "seed " << seed;
        EXPECT_TRUE(inView(run, "/Ball")) << "seed " << seed;
        EXPECT_TRUE(throwAndWatch(run)) << "seed " << seed;
        EXPECT_FALSE(inView(run, "/Nest/Chick1")) << "seed " << seed;
        EXPECT_TRUE(inView(run, "/Ball")) << "seed " << seed;
    }
}

TEST(ChicksNest, OneAppleForEachChickWinsAndNoOtherCount) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("22");
    run.frames(1);
    auto& score = run.get<Text>("/Canvas/Score/Number");
    for (int i = 1; i <= 5; ++i) {
        throwAndWatch(run);
        EXPECT_EQ(score.text, std::to_string(i));
        if (i == 3) {
            run.tap("/Canvas/OK"); // one chick still hungry
            run.frames(2);
            EXPECT_TRUE(run.shown("/Canvas/Cross"));
            run.seconds(1);
        }
    }
    run.tap("/Canvas/OK"); // one too many
    run.frames(2);
    EXPECT_TRUE(run.shown("/Canvas/Cross"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));

    run.tap("/Canvas/Again"); // a fresh start
    run.frames(3);
    EXPECT_EQ(run.get<Text>("/Canvas/Score/Number").text, "0");
    for (int i = 0; i < 4; ++i)
        throwAndWatch(run);
    run.tap("/Canvas/OK");
    run.frames(62); // the fed nest stays in sight a second before the panel
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
}

// [SECTION] All three: nothing runs out while the player thinks

class AMinuteLate : public testing::TestWithParam<const char*> {};

TEST_P(AMinuteLate, LeftAloneForAMinuteTheRecordingStillWins) {
    const std::string level = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(level);
    run.seconds(60);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_TRUE(run.events("load").empty()) << "level " << level << " started over while left alone";
    uint64_t lastStep = 0, last = 0;
    run.script(shiftedScript(readScript(level, lastStep), run.frame(), last));
    while (run.frame() < last + 15 * 60 && !run.shown("/Canvas/WinPanel"))
        run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel")) << "level " << level;
    const GameObject* lose = run.find("/Canvas/LosePanel"); // 22 has none: it answers with the cross
    EXPECT_FALSE(lose && lose->activeInScene());
}

INSTANTIATE_TEST_SUITE_P(Heights, AMinuteLate, testing::Values("4", "10", "22"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             return std::string("level") + p.param;
                         });

} // namespace
} // namespace quirk::test
