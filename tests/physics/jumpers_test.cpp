// The jumpers: the platform jumper, the shrinking bouncing ball and the kicked ball.
#include "physics/jumpers.h"
#include "runtime/physics2d.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

// [SECTION] jumpMe

// A jumper resting on a platform tagged `platformTag`, moving sideways at `platformVx`.
// The platform is slippery: what carries a rider is being its child, not friction.
std::string jumperScene(const std::string& platformTag, float platformVx = 0, float jumperY = 0.9f) {
    return sceneOf(R"({"name": "Platform", "tag": ")" + platformTag + R"(", "components": [
          {"type": "BoxCollider2D", "size": [8, 0.4], "friction": 0},
          {"type": "Rigidbody2D", "bodyType": "kinematic", "velocity": [)" +
                   std::to_string(platformVx) + R"(, 0]}]},
        {"name": "Jumper", "position": [0, )" +
                   std::to_string(jumperY) + R"(, 0], "components": [
          {"type": "BoxCollider2D", "size": [1, 1]},
          {"type": "Rigidbody2D", "fixedRotation": true},
          {"type": "jumpMe", "speed": 8}], "children": [
          {"name": "Standing", "active": false}, {"name": "Jumping", "active": false},
          {"name": "Shadow"}, {"name": "Body"}]})");
}

void releaseNext(GameRun& run) {
    run.pressAt({540, 1800});
    run.frames(1);
    run.release();
}

TEST(jumpMe, StandsOnAPlatformAsItsChildAndJumpsOnARelease) {
    TempLevels lv;
    lv.scene("s", jumperScene("Untagged"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(1);
    auto& j = run.get<jumpMe>("/Platform/Jumper");
    EXPECT_FALSE(j.go);
    EXPECT_TRUE(run.shown("/Platform/Jumper/Standing"));
    EXPECT_FALSE(run.shown("/Platform/Jumper/Jumping"));

    releaseNext(run);
    run.frames(1);
    ASSERT_NE(run.find("/Jumper"), nullptr) << "a root while it jumps";
    EXPECT_TRUE(j.go);
    EXPECT_FALSE(run.shown("/Jumper/Standing"));
    EXPECT_TRUE(run.shown("/Jumper/Jumping"));
    EXPECT_FALSE(run.get<BoxCollider2D>("/Jumper").enabled());
    EXPECT_EQ(run.at("/Jumper/Body").transform().localScale(), Vec3(0.9f, 1.1f, 1.0f));

    // Rising: a second release gives no second impulse.
    run.frames(3);
    const float vy = run.get<Rigidbody2D>("/Jumper").velocity.y;
    ASSERT_GT(vy, 1.0f);
    releaseNext(run);
    run.frames(1);
    EXPECT_LT(run.get<Rigidbody2D>("/Jumper").velocity.y, vy);

    // Falling: the collider is back and it looks like standing again, then lands.
    run.seconds(2);
    EXPECT_TRUE(run.get<BoxCollider2D>("/Platform/Jumper").enabled());
    EXPECT_TRUE(run.shown("/Platform/Jumper/Standing"));
    EXPECT_FALSE(run.shown("/Platform/Jumper/Jumping"));
    EXPECT_FALSE(j.go);
    EXPECT_EQ(run.at("/Platform/Jumper/Body").transform().localScale(), Vec3(1.0f));
}

TEST(jumpMe, ReleaseJustAfterLandingWaitsForTheContactToContinue) {
    TempLevels lv;
    lv.scene("s", jumperScene("Untagged", 0, 2.5f));
    GameRun run(lv.dir());
    const float dt = 0.01f; // a physics step every second frame
    run.start("s");
    auto& j = run.get<jumpMe>("/Jumper");
    int guard = 0;
    while (run.at("/Jumper/Body").transform().localScale() != Vec3(1.2f, 0.85f, 1.0f) && ++guard < 300)
        run.frames(1, dt);
    ASSERT_LT(guard, 300) << "never landed";
    EXPECT_TRUE(j.go); // landed: the contact has begun, not yet continued
    // The next frame has no physics step: the release finds the jumper still "off the ground".
    run.pressAt({540, 1800});
    run.release();
    run.frames(1, dt);
    EXPECT_FALSE(run.shown("/Jumper/Jumping"));
    // The next step reports the lasting contact: now a release jumps.
    run.frames(1, dt);
    EXPECT_FALSE(j.go);
    run.pressAt({540, 1800});
    run.frames(1, dt);
    run.release();
    run.frames(1, dt);
    EXPECT_TRUE(run.shown("/Jumper/Jumping"));
}

TEST(jumpMe, RidesWhatItStandsOnExceptRight) {
    struct Case {
        const char* tag;
        bool rides;
    };
    for (const Case c : {Case{"Untagged", true}, Case{"right", false}}) {
        TempLevels lv;
        lv.scene("s", jumperScene(c.tag, 1.0f));
        GameRun run(lv.dir());
        run.start("s");
        run.seconds(1);
        GameObject& jumper = *run.game().findByName("Jumper");
        auto offset = [&] {
            return jumper.transform().position().x - run.at("/Platform").transform().position().x;
        };
        const float before = offset();
        run.seconds(1);
        EXPECT_EQ(jumper.parent() == run.find("/Platform"), c.rides) << c.tag;
        EXPECT_FALSE(run.get<jumpMe>(jumper.path()).go) << c.tag << ": it can jump";
        if (c.rides) // carried along with the platform, a metre a second
            EXPECT_NEAR(offset(), before, 0.01f);
        else // left behind as the platform slides away under it
            EXPECT_LT(offset(), before - 0.9f);
    }
}

TEST(jumpMe, EachLandingRestoresTheBody02SecondsLater) {
    TempLevels lv;
    lv.scene("s", jumperScene("right"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(1);
    auto& j = run.get<jumpMe>("/Jumper");
    Transform& body = run.at("/Jumper/Body").transform();
    const Vec3 squashed(1.2f, 0.85f, 1.0f), stretched(0.9f, 1.1f, 1.0f);
    j.contactBegan(Contact2D{});
    EXPECT_EQ(body.localScale(), squashed);
    run.seconds(0.1f);
    body.setLocalScale(stretched);
    j.contactBegan(Contact2D{}); // a second landing 0.1 s later
    run.seconds(0.05f);
    EXPECT_EQ(body.localScale(), squashed);
    run.seconds(0.06f); // 0.21 s after the first: its restore has run
    EXPECT_EQ(body.localScale(), Vec3(1.0f));
    body.setLocalScale(stretched);
    run.seconds(0.1f); // 0.21 s after the second
    EXPECT_EQ(body.localScale(), Vec3(1.0f));
}

// [SECTION] jump1

// A ball in a closed box without gravity or friction.
std::string ballBoxScene() {
    auto wall = [](const char* name, float x, float y, float w, float h) {
        return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", " +
               std::to_string(y) + R"(, 0], "components": [{"type": "BoxCollider2D", "size": [)" +
               std::to_string(w) + ", " + std::to_string(h) + R"(], "friction": 0}]},)";
    };
    return sceneOf(wall("Top", 0, 3, 6, 0.5f) + wall("Bottom", 0, -3, 6, 0.5f) +
                   wall("Left", -3, 0, 0.5f, 6) + wall("Right", 3, 0, 0.5f, 6) + R"(
        {"name": "Win", "active": false},
        {"name": "Ball", "components": [
          {"type": "CircleCollider2D", "radius": 0.5, "friction": 0},
          {"type": "Rigidbody2D", "gravityScale": 0, "angularDamping": 0},
          {"type": "jump1", "winPanl": "/Win"}], "children": [{"name": "Flash", "active": false}]})");
}

TEST(jump1, LeavesTheFirstBounceAtSpeedTwoWhateverItStartedWith) {
    for (uint32_t seed : {1u, 7u, 42u}) {
        TempLevels lv;
        lv.scene("s", ballBoxScene());
        GameRun run(lv.dir(), seed);
        run.start("s");
        run.frames(1);
        auto& rb = run.get<Rigidbody2D>("/Ball");
        const Vec2 v0 = rb.velocity;
        ASSERT_GT(glm::length(v0), 0.3f) << "seed " << seed << " starts too slowly to reach a wall";
        EXPECT_LE(glm::length(v0), 2.5f);
        // Run until the direction changes: the first bounce.
        int guard = 0;
        while (glm::length(rb.velocity - v0) < 1e-3f && ++guard < 2000)
            run.frames(1);
        ASSERT_LT(guard, 2000) << "seed " << seed << ": no bounce";
        for (int i = 0; i < 300; ++i) {
            run.frames(1);
            EXPECT_NEAR(glm::length(rb.velocity), 2.0f, 1e-3f) << "seed " << seed << " frame " << run.frame();
        }
    }
}

TEST(jump1, ShrinksAtEveryOverlapAndWinsOnTheFiftyNinth) {
    TempLevels lv;
    lv.scene(
        "s",
        sceneOf(
            R"({"name": "Ring", "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
        {"name": "Win", "active": false},
        {"name": "Ball", "position": [10, 0, 0], "components": [
          {"type": "CircleCollider2D", "radius": 0.5},
          {"type": "Rigidbody2D", "bodyType": "kinematic"},
          {"type": "jump1", "winPanl": "/Win"}], "children": [{"name": "Flash", "active": false}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    auto& ball = run.get<jump1>("/Ball");
    EXPECT_EQ(ball.myScale, 3.0f);
    run.get<Rigidbody2D>("/Ball").velocity = Vec2(0);
    Transform& t = run.at("/Ball").transform();
    float expected = 3.0f;
    for (int overlap = 1; overlap <= 59; ++overlap) {
        t.setPosition({0, 0, 0});
        run.frames(4);
        expected -= 0.05f;
        ASSERT_EQ(ball.myScale, expected) << "overlap " << overlap;
        EXPECT_TRUE(run.shown("/Ball/Flash")) << "overlap " << overlap;
        EXPECT_EQ(t.localScale(), Vec3(expected, expected, 0.0f));
        EXPECT_EQ(run.shown("/Win"), overlap == 59) << "overlap " << overlap;
        t.setPosition({10, 0, 0});
        run.frames(20); // more than 0.25 s: the flash is over
        EXPECT_FALSE(run.shown("/Ball/Flash"));
    }
    EXPECT_GT(expected + 0.05f, 0.1f); // 58 overlaps leave it just above 0.1
}

// [SECTION] ContinueJump

// A ball dropped from `ballY` onto the ground; the finish is a platform at height 9.
std::string kickScene(float ballY, float speed) {
    return sceneOf(
        R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
        {"name": "Finish", "tag": "Finish", "position": [0, 9.5, 0], "components": [
          {"type": "BoxCollider2D", "size": [20, 1], "enabled": false}]},
        {"name": "Win", "active": false},
        {"name": "Ball", "position": [0, )" +
        std::to_string(ballY) + R"(, 0], "components": [
          {"type": "CircleCollider2D", "radius": 0.5},
          {"type": "Rigidbody2D", "fixedRotation": true},
          {"type": "ContinueJump", "speed": )" +
        std::to_string(speed) + R"(, "finish": "/Finish", "winPanl": "/Win"}]})");
}

TEST(ContinueJump, TheFinishTurnsSolidOnlyOnceTheBallIsHighEnough) {
    TempLevels lv;
    lv.scene("s", kickScene(1.0f, 5.0f)); // kicks of 5 lift it about 1.3 units
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(4);
    EXPECT_FALSE(run.get<BoxCollider2D>("/Finish").enabled());
    EXPECT_FALSE(run.shown("/Win"));
    // Lifted to 8.5 once, then brought back down: the finish stays solid.
    run.at("/Ball").transform().setPosition({0, 8.5f, 0});
    run.get<Rigidbody2D>("/Ball").velocity = Vec2(0);
    run.frames(1);
    EXPECT_TRUE(run.get<BoxCollider2D>("/Finish").enabled());
    run.at("/Ball").transform().setPosition({0, 1.0f, 0});
    run.seconds(2);
    EXPECT_TRUE(run.get<BoxCollider2D>("/Finish").enabled());
}

TEST(ContinueJump, WinsOneSecondAfterTheFirstFinishContact) {
    TempLevels lv;
    lv.scene("s", kickScene(4.0f, 14.0f)); // each kick sends it to the finish
    GameRun run(lv.dir());
    run.start("s");
    auto& rb = run.get<Rigidbody2D>("/Ball");
    // Frame of the first contact with the finish: the ball is near it and turns down.
    int contactFrame = -1;
    float lastVy = 0;
    for (int i = 0; i < 600 && contactFrame < 0; ++i) {
        run.frames(1);
        const float y = run.at("/Ball").transform().position().y;
        if (y > 8.0f && lastVy > 0 && rb.velocity.y <= 0)
            contactFrame = int(run.frame());
        lastVy = rb.velocity.y;
    }
    ASSERT_GT(contactFrame, 0) << "never reached the finish";
    EXPECT_TRUE(run.get<BoxCollider2D>("/Finish").enabled());
    run.seconds(0.9f);
    EXPECT_FALSE(run.shown("/Win"));
    EXPECT_LT(run.at("/Ball").transform().position().y, 8.5f) << "bounced away meanwhile";
    run.seconds(0.2f);
    EXPECT_TRUE(run.shown("/Win"));
    const int shown = run.shownAt("/Win");
    EXPECT_GE(shown, contactFrame + 59);
    EXPECT_LE(shown, contactFrame + 61);
}

} // namespace
} // namespace quirk::test
