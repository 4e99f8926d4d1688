// Rotators, headless: pointing at the finger or at a target, copying a turn, spinning,
// and the random spin that shakes and vanishes.
#include "tests/support/fixture.h"

#include "motion/rotators.h"

namespace quirk::test {
namespace {

// Pixel of a world point for a view centred on the origin at 96 pixels a unit: the arrow at (1, 1)
// sits at (636, 1056).
Vec2 screenOf(Vec3 world) {
    return Vec2(540 + world.x * 96, 960 + world.y * 96);
}

float zAngle(GameRun& run, const std::string& path) {
    return run.at(path).transform().eulerAngles().z;
}

TEST(Rot, PointsItsUpAxisAtTheHeldPointerAndKeepsItAfterwards) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Arrow", "position": [1, 1, 0], "components": [{"type": "rot"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(2);
    EXPECT_EQ(run.at("/Arrow").transform().rotation(), Quat(1, 0, 0, 0)); // nothing held
    struct Aim {
        Vec3 at;
        float angle;
    };
    // Angles count counterclockwise from straight up, since the up axis does the pointing. Seen
    // from (1, 1), the pointer at (4, 1) is to the right and gives 270, while (-2, 4) is an offset
    // of (-3, 3), up and to the left, and gives 45.
    for (const Aim& a : {Aim{{4, 1, 0}, 270}, Aim{{1, 5, 0}, 0}, Aim{{-2, 4, 0}, 45}, Aim{{1, -3, 0}, 180}}) {
        run.pressAt(screenOf(a.at));
        run.frames(1);
        const Vec3 up = run.at("/Arrow").transform().up();
        EXPECT_NEAR(zAngle(run, "/Arrow"), a.angle, 1e-3f) << a.at.x << "," << a.at.y;
        EXPECT_NEAR(up.z, 0.0f, 1e-5f); // stays flat, straight down included
        run.release();
        run.frames(1);
    }
    // The pointer moves without being pressed, so the arrow has to keep the 180 of its last aim.
    run.moveTo(screenOf(Vec3(9, 9, 0)));
    run.frames(3);
    EXPECT_NEAR(zAngle(run, "/Arrow"), 180.0f, 1e-3f);
}

TEST(Rott, CopiesTheTargetsTurnAndAddsItsOwnAngleOnEachPress) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "T", "rotation": [0, 0, 30]},
      {"name": "R", "components": [{"type": "rott", "target": "/T"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(5);
    EXPECT_NEAR(zAngle(run, "/R"), 30.0f, 1e-3f);
    // The press captures the object's own angle, 30 by then, in ug before the next copy is made.
    // From there on the result is the target's angle plus ug.
    run.pressAt(Vec2(10, 10));
    run.frames(1);
    EXPECT_NEAR(zAngle(run, "/R"), 60.0f, 1e-3f); // 30 captured + 30 copied
    EXPECT_NEAR(run.get<rott>("/R").ug, 30.0f, 1e-3f);
    run.frames(3); // held, no new press: ug stays
    EXPECT_NEAR(zAngle(run, "/R"), 60.0f, 1e-3f);
    run.at("/T").transform().setEulerAngles(Vec3(0, 0, 100));
    run.frames(1);
    EXPECT_NEAR(zAngle(run, "/R"), 130.0f, 1e-3f);
    const auto logs = run.logs();
    // 5 + 1 + 3 + 1 frames have run. The last line reads 100 while /R itself stands at 130, so
    // what is logged is the target's angle.
    ASSERT_EQ(logs.size(), 10u); // one line a frame: the target's angle
    EXPECT_NEAR(std::stof(logs.front()), 30.0f, 1e-3f);
    EXPECT_NEAR(std::stof(logs.back()), 100.0f, 1e-3f);
}

TEST(Rott, WithoutATargetDoesNothing) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "R", "rotation": [0, 0, 10], "components": [{"type": "rott"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(3);
    EXPECT_NEAR(zAngle(run, "/R"), 10.0f, 1e-3f);
    EXPECT_TRUE(run.logs().empty());
}

TEST(RotateTowards, PointsItsXAxisAtTheTarget) {
    struct Case {
        Vec3 target;
        float angle;
    };
    // The angle is that of the offset from /R at the origin, in x and y alone: the depth of 5
    // changes nothing, and (-1, 1.732) gives 120. A target at the same place has a zero offset and
    // gives 0.
    for (const Case c : {Case{{0, 0, 0}, 0}, Case{{3, 3, 0}, 45}, Case{{-2, 0, 5}, 180},
                         Case{{0, -1, 0}, 270}, Case{{-1, 1.7320508f, 0}, 120}}) {
        TempLevels lv;
        lv.scene(
            "s",
            sceneOf(
                R"({"name": "T", "position": [)" + std::to_string(c.target.x) + "," +
                std::to_string(c.target.y) + "," + std::to_string(c.target.z) +
                R"(]}, {"name": "R", "rotation": [20, 30, 40], "components": [{"type": "rotateTowards", "target": "/T"}]})"));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        const Vec3 e = run.at("/R").transform().eulerAngles();
        EXPECT_NEAR(e.z, c.angle, 1e-3f) << c.target.x << "," << c.target.y;
        // The scene's 20 and 30 degrees about x and y are replaced, not kept beneath the new z
        // angle.
        EXPECT_EQ(e.x, 0.0f); // no turn about x or y
        EXPECT_EQ(e.y, 0.0f);
    }
}

TEST(JustRotateIt, TurnsByItsRatePerFrameWhateverTheFrameTime) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "A", "components": [{"type": "JustRotateIt", "rotSpeed": 3}]},
      {"name": "B", "components": [{"type": "JustRotateIt"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(5, 1.0f / 60);
    // These five frames last six times as long as the first five, yet must add the same turn. Ten
    // frames give 10 x 3 = 30 for /A, and 10 for /B shows a default rate of 1.
    run.frames(5, 1.0f / 10);
    EXPECT_NEAR(zAngle(run, "/A"), 30.0f, 1e-3f);
    EXPECT_NEAR(zAngle(run, "/B"), 10.0f, 1e-3f);
}

// Over many seeds: a spin of 1 to 3.5 degrees per frame, either way, never slower.
TEST(ZRot, PicksASpinOutsideMinusOneToOne) {
    int clockwise = 0, counter = 0;
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Z", "components": [{"type": "zRot", "killit": true}]})"));
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        run.frames(1);
        const auto& z = run.get<zRot>("/Z");
        EXPECT_FALSE(z.killit); // cleared at started
        EXPECT_GE(std::abs(z.f), 1.0f);
        EXPECT_LE(std::abs(z.f), 3.5f);
        (z.f > 0 ? counter : clockwise)++;
        // One frame has run, so the angle is a single f. A negative turn is read from the top of
        // the circle, -2 as 358, hence the wrapping.
        EXPECT_NEAR(run.at("/Z").transform().eulerAngles().z, wrapDegrees(z.f), 1e-3f);
    }
    EXPECT_GT(clockwise, 10);
    EXPECT_GT(counter, 10);
}

TEST(ZRot, OnceKilledItShakesNearItsStartAndVanishesHalfASecondLater) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Z", "position": [2, -1, 3], "components": [{"type": "zRot"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(10);
    auto& z = run.get<zRot>("/Z");
    z.killit = true;
    const Quat turned = run.at("/Z").transform().rotation();
    // killit is set between two frames, so the next frame is the first to see it, and the half
    // second counts from there.
    const uint64_t killedAt = run.frame() + 1;
    bool moved = false;
    // The limit of 100 frames ends the loop if the object stays active, and the checks after it
    // then fail.
    while (run.at("/Z").activeSelf() && run.frame() < killedAt + 100) {
        run.frames(1);
        const Vec3 p = run.at("/Z").transform().position();
        // The shake stays within 0.25 of the start on x and y for as long as it lasts, so its
        // offsets must not add up from frame to frame.
        EXPECT_GE(p.x, 1.75f);
        EXPECT_LE(p.x, 2.25f);
        EXPECT_GE(p.y, -1.25f);
        EXPECT_LE(p.y, -0.75f);
        EXPECT_EQ(p.z, 3.0f);
        EXPECT_EQ(run.at("/Z").transform().rotation(), turned);
        moved |= p.x != 2.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(z.go);
    EXPECT_FALSE(run.at("/Z").activeSelf());
    EXPECT_EQ(run.frame() - killedAt, 30u); // 0.5 s at 60 frames a second
}

TEST(ZRot, ClearingKillitResumesTheSpinButItStillVanishes) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Z", "components": [{"type": "zRot"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    auto& z = run.get<zRot>("/Z");
    z.killit = true;
    run.frames(5);
    z.killit = false;
    const float before = zAngle(run, "/Z");
    run.frames(5);
    EXPECT_NEAR(zAngle(run, "/Z"), wrapDegrees(before + 5 * z.f), 1e-2f);
    // This makes 5 + 5 + 25 = 35 frames since killit was set, more than the 30 until it vanishes,
    // so clearing the flag does not cancel that.
    run.frames(25);
    EXPECT_FALSE(run.at("/Z").activeSelf());
}

} // namespace
} // namespace quirk::test
