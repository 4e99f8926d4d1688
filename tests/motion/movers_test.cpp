// Movers, headless: the sliding bar on the game clock, stepping while held, the box
// between two walls, the size pulse and the ladder of bars laid out at started.
#include "tests/support/fixture.h"

#include "motion/movers.h"

#include <set>

namespace quirk::test {
namespace {

// The world origin is pixel (540, 960) and one unit is 96 pixels, so (-3, 0) maps to (252, 960).
// This holds only while the camera keeps that centre and scale; z is ignored.
Vec2 screenOf(Vec3 world) {
    return Vec2(540 + world.x * 96, 960 + world.y * 96);
}

TEST(Move, SlidesAtItsStartingHeightWithZZeroWhateverItsSceneXAndZ) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Bar", "position": [4, 1.7, 3], "components": [{"type": "move"}]})"));
    for (uint32_t seed : {1u, 7u, 99u}) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        run.frames(1);
        // The class keyword makes the lookup take the type even where a function named move, such
        // as std::move, is visible.
        const auto& m = run.get<class move>("/Bar");
        EXPECT_EQ(m.start, Vec3(-2.3f, 1.7f, 0));
        EXPECT_EQ(m.end, Vec3(2.3f, 1.7f, 0));
        EXPECT_GE(m.sec, 2.0f);
        EXPECT_LE(m.sec, 10.0f);
        const Vec3 s = run.at("/Bar").transform().localScale();
        EXPECT_GE(s.x, 1.5f);
        EXPECT_LE(s.x, 3.5f);
        EXPECT_GE(s.y, 0.4f);
        EXPECT_LE(s.y, 0.6f);
        EXPECT_EQ(s.z, 1.0f);
        float lowest = 9, highest = -9;
        // pingPong goes out and back in 2 x sec, at most 20 seconds, while 1300 frames at 60 a
        // second last about 21.7.
        for (int i = 0; i < 1300; ++i) { // over 21 seconds: every bar makes a full back-and-forth
            run.frames(1);
            const Vec3 p = run.at("/Bar").transform().position();
            // The expected place comes from the clock alone, so a bar that summed up a small step
            // each frame would drift away from this exact comparison.
            ASSERT_EQ(p, lerp(m.start, m.end, pingPong(run.game().time() / m.sec, 1)));
            lowest = std::min(lowest, p.x);
            highest = std::max(highest, p.x);
        }
        // Frames need not fall exactly on an end. The fastest bar covers 4.6 units in 2 seconds,
        // about 0.04 a frame, so some frame comes well within 0.1 of it.
        EXPECT_LT(lowest, -2.2f);
        EXPECT_GT(highest, 2.2f);
    }
}

TEST(MoveInForward, StepsAlongItsOwnTurnedXAxisWhileHeld) {
    TempLevels lv;
    lv.scene("s",
             sceneOf(R"({"name": "Fwd", "position": [-3, 0, 0], "rotation": [0, 0, 90], "scale": [3, 3, 1],
        "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "moveInForward", "x": true}]},
      {"name": "Back", "position": [3, 0, 0], "rotation": [0, 0, 90],
        "components": [{"type": "BoxCollider2D"}, {"type": "moveInForward"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    for (const char* path : {"/Fwd", "/Back"}) {
        const Vec3 start = run.at(path).transform().position();
        // The pointer stays at the pressed point while the object moves away from it, and the
        // stepping still goes on until the release.
        run.pressAt(screenOf(start));
        run.frames(10);
        run.release();
        run.frames(5);
        const Vec3 end = run.at(path).transform().position();
        // Only /Fwd sets x, which makes it step along its positive x axis; without the flag the
        // steps go the other way.
        const float sign = std::string(path) == "/Fwd" ? 1.0f : -1.0f;
        EXPECT_NEAR(end.x, start.x, 1e-4f) << path;               // own x is world y after the quarter turn
        EXPECT_NEAR(end.y, start.y + sign * 1.0f, 1e-4f) << path; // ten steps of 0.1, scale ignored
    }
}

struct Walk {
    const char* name;
    float x;
    float spd;
};

class Box1Walls : public testing::TestWithParam<Walk> {};

TEST_P(Box1Walls, RunsBetweenTheWallsOrJittersOutsideThem) {
    const Walk c = GetParam();
    TempLevels lv;
    lv.scene("s",
             sceneOf(R"({"name": "Box", "position": [)" + std::to_string(c.x) +
                     R"(, 1, 0], "components": [{"type": "box1", "spd": )" + std::to_string(c.spd) + "}]}"));
    GameRun run(lv.dir());
    run.start("s");
    float lowest = 99, highest = -99;
    // From 0 at 0.025 a frame the first wall is 80 frames away and a full crossing takes about
    // 160, so 800 frames reach both walls.
    for (int i = 0; i < 800; ++i) {
        run.frames(1);
        const float x = run.at("/Box").transform().position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    const float step = std::abs(c.spd);
    if (std::abs(c.x) > 2) { // outside: flips every frame, between x and one step off
        EXPECT_NEAR(highest - lowest, step, 1e-4f);
        // Starting at 5 with spd 0.025, the box alternates between 5.025 and 5, so the start is
        // the lower end. A negative spd would make it the upper one.
        EXPECT_NEAR(c.spd > 0 ? lowest : highest, c.x, 1e-4f);
    } else { // passes each wall by less than one step before it turns
        EXPECT_GT(highest, 2.0f);
        EXPECT_LE(highest, 2.0f + step + 1e-4f);
        EXPECT_LT(lowest, -2.0f);
        EXPECT_GE(lowest, -2.0f - step - 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Box1Walls,
                         testing::Values(Walk{"middle", 0, 0.025f}, Walk{"leftwards", 1, -0.05f},
                                         Walk{"outsideRight", 5, 0.025f}, Walk{"outsideLeft", -4, 0.025f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Alldn, PulsesOnTheGameClockAndHoldsWhenBothEndsAgree) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "P", "components": [{"type": "alldn", "initialscale": [1, 1, 1],
        "wantscale": [2, 3, 1], "secondsForOneLength": 0.5}]},
      {"name": "Same", "components": [{"type": "alldn", "initialscale": [1.5, 1.5, 1], "wantscale": [1.5, 1.5, 1]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    for (int i = 0; i < 90; ++i) {
        run.frames(1);
        // 90 frames are 1.5 seconds, or three lengths of 0.5. At 0.25 seconds, for instance, t is
        // 0.5 and /P has the scale (1.5, 2, 1).
        const float t = pingPong(run.game().time() / 0.5f, 1);
        ASSERT_EQ(run.at("/P").transform().localScale(), lerp(Vec3(1, 1, 1), Vec3(2, 3, 1), t));
        ASSERT_EQ(run.at("/Same").transform().localScale(), Vec3(1.5f, 1.5f, 1));
    }
}

// A ladder of bars whose moves are disabled; the bar `withoutMove` has none.
std::string ladder(int children, int withoutMove = -1) {
    std::string kids;
    for (int i = 0; i < children; ++i) {
        if (i)
            kids += ",";
        // The default of -1 matches no index, so then every bar gets a move. All bars begin at the
        // same spot, so one that was not placed can be told by its y of -5.
        const bool move = i != withoutMove;
        kids += R"({"name": "Bar)" + std::to_string(i) + R"(", "position": [1, -5, 2])" +
                (move ? R"(, "components": [{"type": "move", "enabled": false}])" : "") + "}";
    }
    return sceneOf(
        R"({"name": "Ladder", "position": [0.5, 0, 0], "components": [{"type": "adjustY"}], "children": [)" +
        kids + "]}");
}

TEST(AdjustY, StacksTheBarsWithGapsOfThreeOrFourAndStartsEachMoveAtItsHeight) {
    TempLevels lv;
    lv.scene("s", ladder(4));
    std::set<int> firsts, gaps;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        run.frames(1);
        float below = 0;
        for (int i = 0; i < 4; ++i) {
            const std::string path = "/Ladder/Bar" + std::to_string(i);
            const auto& m = run.get<class move>(path);
            // The scene disables the moves, so adjustY has to enable them, and only after setting
            // the height: a move started earlier would record -5 as its y.
            ASSERT_TRUE(m.enabled());
            ASSERT_TRUE(m.isStarted());
            const float y = m.start.y; // recorded by its own started, after the placing
            EXPECT_EQ(run.at(path).transform().position().y, y);
            if (i == 0)
                firsts.insert(int(y));
            else
                gaps.insert(int(y - below));
            below = y;
        }
    }
    // The sets must match exactly over 30 first bars and 90 gaps: each listed value has to turn up
    // at least once, and no other may.
    EXPECT_EQ(firsts, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(gaps, (std::set<int>{3, 4}));
}

TEST(AdjustY, OneChildNoChildOrAChildWithoutMove) {
    {
        TempLevels lv;
        lv.scene("s", ladder(1));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        const Vec3 p = run.get<class move>("/Ladder/Bar0").start;
        EXPECT_EQ(p.x, -2.3f);
        EXPECT_GE(p.y, 2.0f);
        EXPECT_TRUE(run.get<class move>("/Ladder/Bar0").enabled());
    }
    {
        TempLevels lv;
        lv.scene("s", ladder(0));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(2); // stops at the first step
        EXPECT_EQ(run.at("/Ladder").childCount(), 0u);
    }
    {
        TempLevels lv;
        lv.scene("s", ladder(4, 1));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        EXPECT_TRUE(run.get<class move>("/Ladder/Bar0").enabled());
        EXPECT_NE(run.at("/Ladder/Bar1").transform().position().y, -5.0f); // placed, then the step stops
        // The parent stands at x 0.5, which puts this bar at world x 1.5; only the local position
        // equals the numbers in the scene.
        EXPECT_EQ(run.at("/Ladder/Bar2").transform().localPosition(),
                  Vec3(1, -5, 2)); // left where the scene put it
        EXPECT_FALSE(run.get<class move>("/Ladder/Bar2").enabled());
    }
}

} // namespace
} // namespace quirk::test
