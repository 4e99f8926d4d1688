#include "tests/support/fixture.h"

#include "physics/throw_me.h"
#include "runtime/physics3d.h"

#include <algorithm>

namespace quirk::test {
namespace {

// A ball on the spawn line at height 1 and a trigger target in front of it.
std::string throwScene(const char* targetAt = "[0, 2, 3]", const char* extra = "") {
    return sceneOf(std::string(R"({"name": "Ball", "components": [
          {"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody3D", "isKinematic": true},
          {"type": "throwMe", "target": "/Target", "y": 1}],
        "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "color": [0.25, 0.5, 1]}]}]},
        {"name": "Target", "position": )") +
                   targetAt +
                   R"(, "components": [{"type": "SphereCollider", "radius": 0.6, "isTrigger": true}]})" +
                   extra);
}

// [SECTION] CalculateVelocity

struct VelocityCase {
    const char* what;
    Vec3 target, origin;
    float time;
    float gravityY;
    Vec3 expected;
};

TEST(throwMe, CalculateVelocityReachesTheTargetInTheGivenTime) {
    const float g = 9.81f;
    const VelocityCase cases[] = {
        {"straight above: no horizontal speed", {2, 5, 1}, {2, 0, 1}, 1, -g, {0, 5 + 0.5f * g, 0}},
        {"straight below within 0.00001", {0.000005f, -2, 0}, {0, 0, 0}, 2, -g, {0, -1 + g, 0}},
        {"t = 1: d.y + |g| / 2", {3, 4, -4}, {0, 2, 0}, 1, -g, {3, 2 + 0.5f * g, -4}},
        {"t = 3: d.y / 3 + 1.5 |g|", {3, 6, -4}, {0, 0, 0}, 3, -g, {1, 2 + 1.5f * g, -4.0f / 3}},
        {"gravity pointing up gives the same", {3, 6, -4}, {0, 0, 0}, 3, g, {1, 2 + 1.5f * g, -4.0f / 3}},
        {"stronger gravity, higher launch", {0, 0, 6}, {0, 0, 0}, 2, -20, {0, 20, 3}},
    };
    for (const auto& c : cases) {
        TempLevels lv;
        lv.scene("s", throwScene());
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        physics3d::setGravity({0, c.gravityY, 0});
        const Vec3 v = run.get<throwMe>("/Ball").CalculateVelocity(c.target, c.origin, c.time);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.what;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.what;
    }
}

TEST(throwMe, ATappedBallFliesThroughTheTarget) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Ball", "components": [
          {"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody3D", "isKinematic": true},
          {"type": "throwMe", "target": "/Aim", "y": 1}],
        "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}]},
        {"name": "Aim", "position": [1, 3, 4]})")); // no collider: the ball flies on past it
    for (uint32_t seed : {1u, 2u, 3u}) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        run.frames(1);
        const Vec3 spawn = run.at("/Ball").transform().position();
        EXPECT_GE(spawn.x, -1.2f);
        EXPECT_LE(spawn.x, 1.2f);
        EXPECT_EQ(spawn.y, 1.0f);
        EXPECT_EQ(spawn.z, -3.0f);
        run.tap("/Ball");
        run.frames(1);
        auto& ball = run.get<throwMe>("/Ball");
        ASSERT_TRUE(ball.b);
        EXPECT_FALSE(run.get<Rigidbody3D>("/Ball").isKinematic);
        float nearest = 1e9f;
        for (int i = 0; i < 4 * 60; ++i) {
            run.frames(1);
            nearest = std::min(nearest, glm::distance(run.at("/Ball").transform().position(), Vec3(1, 3, 4)));
        }
        // The step's own integration lands a little low: 0.1 units per second of flight.
        EXPECT_LT(nearest, 0.4f) << "seed " << seed;
        EXPECT_TRUE(ball.b); // never reached the target's collider: still flying
    }
}

// [SECTION] Pressing, arriving and the reset

TEST(throwMe, PressesWaitForTheResetAndOtherObjectsAreIgnored) {
    TempLevels lv;
    lv.scene("s", throwScene("[0, 2, 3]", R"(, {"name": "Cloud", "position": [0, 40, 0], "components": [
          {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    auto& ball = run.get<throwMe>("/Ball");
    auto& rb = run.get<Rigidbody3D>("/Ball");
    auto& look = run.get<MeshRenderer>("/Ball/Body");
    const Colour colour = look.color;
    EXPECT_FALSE(ball.b);
    EXPECT_FALSE(ball.fir);

    run.tap("/Ball");
    run.frames(1);
    ASSERT_TRUE(ball.b);
    EXPECT_TRUE(ball.fir);
    const Vec3 spin = ball.spd;
    EXPECT_GE(spin.x, 3);
    EXPECT_LE(spin.x, 22);
    EXPECT_GE(spin.y, 3);
    EXPECT_LE(spin.y, 11);
    EXPECT_GE(spin.z, 3);
    EXPECT_LE(spin.z, 5);
    const Quat before = run.at("/Ball/Body").transform().localRotation();
    run.frames(1);
    EXPECT_NE(run.at("/Ball/Body").transform().localRotation(), before); // tumbles

    // A second press in flight draws nothing new.
    run.tap("/Ball");
    run.frames(2);
    EXPECT_EQ(ball.spd, spin);

    // Another trigger met on the way neither resets nor stops the ball.
    run.at("/Cloud").transform().setPosition(run.at("/Ball").transform().position());
    run.frames(5);
    EXPECT_TRUE(ball.b);
    EXPECT_FALSE(rb.isKinematic);
    run.at("/Cloud").transform().setPosition({0, 40, 0});

    // Wait for the arrival: the ball meets the target.
    int frames = 0;
    while (glm::distance(run.at("/Ball").transform().position(), Vec3(0, 2, 3)) > 0.85f && frames < 4 * 60) {
        run.frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 4 * 60) << "the ball never reached the target";
    run.frames(2);
    // Inside the 0.25 s wait: presses still do nothing.
    run.tap("/Ball");
    run.frames(2);
    EXPECT_EQ(ball.spd, spin);
    EXPECT_FALSE(rb.isKinematic);
    EXPECT_TRUE(ball.b);

    run.seconds(0.3f);
    EXPECT_FALSE(ball.b);
    EXPECT_FALSE(ball.fir);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_FALSE(run.get<SphereCollider>("/Ball").isTrigger);
    const Vec3 p = run.at("/Ball").transform().position();
    EXPECT_EQ(p.y, 1.0f);
    EXPECT_EQ(p.z, -3.0f);
    EXPECT_LE(std::abs(p.x), 1.2f);
    EXPECT_EQ(look.color, colour); // the colour is drawn once, at the start
    run.frames(30);
    EXPECT_EQ(run.at("/Ball").transform().position(), p); // waits there, kinematic

    // Ready again: the next press throws.
    run.tap("/Ball");
    run.frames(1);
    EXPECT_TRUE(ball.b);
    EXPECT_FALSE(rb.isKinematic);
}

TEST(throwMe, EachArrivalStartsAResetOfItsOwn) {
    TempLevels lv;
    lv.scene("s", throwScene("[0, 40, 3]"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.tap("/Ball");
    run.frames(10);
    Transform& target = run.at("/Target").transform();
    auto visit = [&] { // the target meets the ball where it is, then leaves
        target.setPosition(run.at("/Ball").transform().position());
        run.frames(2);
        target.setPosition({0, 40, 3});
        run.frames(1);
    };
    visit();
    visit();       // 0.05 s after the first
    run.frames(6); // about 0.2 s after the first arrival
    auto& ball = run.get<throwMe>("/Ball");
    EXPECT_TRUE(ball.b);
    run.frames(4); // about 0.27 s: the first reset
    ASSERT_FALSE(ball.b);
    const Vec3 first = run.at("/Ball").transform().position();
    run.seconds(0.12f); // the second reset places the ball again
    const Vec3 second = run.at("/Ball").transform().position();
    EXPECT_NE(first.x, second.x);
    EXPECT_EQ(second.z, -3.0f);
    EXPECT_TRUE(run.get<Rigidbody3D>("/Ball").isKinematic);
}

TEST(throwMe, TheColourDrawKeepsTheScenesColourOnATwo) {
    // Over a few seeds every outcome of the draw shows up, and only those three.
    TempLevels lv;
    lv.scene("s", throwScene());
    bool red = false, green = false, own = false;
    for (uint32_t seed = 1; seed <= 40 && !(red && green && own); ++seed) {
        GameRun run(lv.dir(), seed);
        run.start("s");
        run.frames(1);
        const Colour c = run.get<MeshRenderer>("/Ball/Body").color;
        const bool isRed = c == Colour{1, 0, 0, 1}, isGreen = c == Colour{0, 1, 0, 1};
        const bool isOwn = c == Colour{0.25f, 0.5f, 1, 1};
        EXPECT_TRUE(isRed || isGreen || isOwn);
        red |= isRed;
        green |= isGreen;
        own |= isOwn;
    }
    EXPECT_TRUE(red && green && own);
}

TEST(throwMe, WithoutATargetAPressStopsAfterFreeingTheBall) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Ball", "components": [
          {"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody3D", "isKinematic": true},
          {"type": "throwMe", "y": 1}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.tap("/Ball");
    run.frames(2);
    EXPECT_FALSE(run.get<throwMe>("/Ball").b);
    EXPECT_FALSE(run.get<Rigidbody3D>("/Ball").isKinematic); // the step before the target is needed
}

} // namespace
} // namespace quirk::test
