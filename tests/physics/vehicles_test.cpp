#include "tests/support/fixture.h"

#include "physics/vehicles.h"
#include "runtime/physics2d.h"

namespace quirk::test {

namespace {

const char* kWin = R"({"name": "Win", "active": false})";

Vec2 screenOf(GameRun&, Vec3 world) {
    return Vec2(mainCamera()->worldToScreen(world));
}

// Holds the pointer on a world object for `frames` frames (the press frame included),
// then releases it on the next frame.
void hold(GameRun& run, const std::string& path, int frames) {
    run.pressAt(screenOf(run, run.at(path).transform().position()));
    run.frames(frames);
    run.release();
    run.frames(1);
}

// [SECTION] mov1 and rot1

const char* kCarScene = R"({"name": "Car", "rotation": [0, 0, 90]},
    {"name": "Drive", "position": [-6, -7, 0], "components": [
      {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}, {"type": "mov1", "gadi": "/Car"}]},
    {"name": "Turn", "position": [6, -7, 0], "components": [
      {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}, {"type": "rot1", "gadi": "/Car"}]})";

TEST(mov1, HoldsAlternateBackwardAndForwardAlongTheCarsUpAxis) {
    TempLevels lv;
    lv.scene("s", sceneOf(kCarScene));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    Transform& car = run.at("/Car").transform();
    // Turned a quarter counter-clockwise, the car's up axis is world -x.
    hold(run, "/Drive", 10); // the first hold drives backward: +x
    EXPECT_NEAR(car.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(car.position().y, 0.0f, 1e-4f);
    hold(run, "/Drive", 4); // forward
    EXPECT_NEAR(car.position().x, 0.3f, 1e-4f);

    // A press and a release in the same frame moves nothing but still flips.
    run.script(std::to_string(run.frame() + 1) + " press-on /Drive\n" + std::to_string(run.frame() + 1) +
               " release\n");
    run.frames(2);
    EXPECT_NEAR(car.position().x, 0.3f, 1e-4f);
    EXPECT_TRUE(run.get<mov1>("/Drive").go);
    hold(run, "/Drive", 2); // forward again
    EXPECT_NEAR(car.position().x, 0.2f, 1e-4f);
    EXPECT_FALSE(run.get<mov1>("/Drive").go);
}

TEST(rot1, TurnsClockwiseFirstAndDrivingFollowsTheTurnedCar) {
    TempLevels lv;
    lv.scene("s", sceneOf(kCarScene));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    Transform& car = run.at("/Car").transform();
    hold(run, "/Turn", 90); // -180 degrees: from facing -x to facing +x
    EXPECT_NEAR(car.up().x, 1.0f, 1e-4f);
    EXPECT_NEAR(car.up().y, 0.0f, 1e-4f);
    hold(run, "/Turn", 45); // +90: facing +y
    EXPECT_NEAR(car.up().y, 1.0f, 1e-4f);
    hold(run, "/Turn", 30); // -60
    const Vec3 up = car.up();
    EXPECT_NEAR(up.x, std::sin(glm::radians(60.0f)), 1e-4f);
    EXPECT_NEAR(up.y, std::cos(glm::radians(60.0f)), 1e-4f);
    // Each button keeps its own direction: the drive button's first hold is backward.
    hold(run, "/Drive", 20);
    EXPECT_NEAR(car.position().x, -up.x, 1e-4f);
    EXPECT_NEAR(car.position().y, -up.y, 1e-4f);
}

// [SECTION] mov

TEST(mov, SlidesItsParentUntilPastTheBand) {
    struct Case {
        float kitna, startX;
        float endX;
    } cases[] = {
        {1.5f, 0.0f, 4.5f},                       // 0, 1.5, 3, 4.5: tested before each step
        {-1.5f, 4.0f, -0.5f},                     // 4, 2.5, 1, -0.5
        {0.5f, 4.0f, 4.0f},                       // already at the limit
        {-0.5f, 0.0f, 0.0f},  {0.0f, 2.0f, 2.0f}, // never moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kitna " << c.kitna << " from " << c.startX);
        TempLevels lv;
        lv.scene("s",
                 sceneOf(R"({"name": "Slider", "position": [)" + std::to_string(c.startX) +
                         R"(, 0, 0], "children": [{"name": "Button", "position": [0, -5, 0], "components": [
              {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "mov", "kitna": )" +
                         std::to_string(c.kitna) + "}]}]}"));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        run.pressAt(screenOf(run, run.at("/Slider/Button").transform().position()));
        run.frames(20); // the button moves with its parent but keeps the press
        EXPECT_NEAR(run.at("/Slider").transform().position().x, c.endX, 1e-4f);
        run.release();
        run.frames(1);
        EXPECT_FALSE(run.get<mov>("/Slider/Button").gogo);
    }
}

// [SECTION] cam1

TEST(cam1, EasesTowardsTheCarAndLandsOnItWithALongFrame) {
    struct Case {
        float dt;
        Vec3 expected; // from (0, 0, -20) towards (4, 2, -10)
    } cases[] = {
        {0.25f, {2.0f, 1.0f, -15.0f}}, // t = 0.5
        {0.5f, {4.0f, 2.0f, -10.0f}},  // t = 1
        {0.8f, {4.0f, 2.0f, -10.0f}},  // t clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        TempLevels lv;
        lv.scene("s",
                 R"({"camera": {"position": [0, 0, -20], "components": [{"type": "cam1", "gadi": "/Car"}]},
            "objects": [{"name": "Car", "position": [4, 2, 3]}]})");
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1, c.dt);
        const Vec3 at = run.at("/Camera").transform().position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-5f);
    }
}

// [SECTION] gadi1

TEST(gadi1, FinishWinsRespawnRestartsUnlessWon) {
    struct Case {
        const char* first;
        const char* second;
        bool won, restarted;
    } cases[] = {
        {"Finish", "Untagged", true, false},
        {"Respawn", "Untagged", false, true},
        {"Finish", "Respawn", true, false}, // the win panel guards the restart
        {"Player", "Untagged", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        TempLevels lv;
        lv.scene("s",
                 sceneOf(std::string(kWin) + R"(,
            {"name": "Car", "components": [{"type": "BoxCollider2D"},
              {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "gadi1", "winPanl": "/Win"}]},
            {"name": "A", "tag": ")" +
                         c.first + R"(", "position": [5, 0, 0], "components": [{"type": "BoxCollider2D"}]},
            {"name": "B", "tag": ")" +
                         c.second +
                         R"(", "position": [-5, 0, 0], "components": [{"type": "BoxCollider2D"}]})"));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(2);
        run.at("/Car").transform().setPosition({4.5f, 0, 0});
        run.frames(3);
        run.at("/Car").transform().setPosition({-4.5f, 0, 0});
        run.frames(3);
        EXPECT_EQ(run.shownAt("/Win") != -1, c.won);
        EXPECT_EQ(!run.events("load").empty(), c.restarted);
        if (c.restarted) {
            EXPECT_EQ(run.events("load")[0]["index"], 0);
            EXPECT_EQ(run.events("scene").size(), 2u); // loaded again
        }
    }
}

// [SECTION] car1

const char* kLiftScene = R"({"name": "Win", "active": false},
    {"name": "Body", "position": [3, 1, 0], "components": [{"type": "BoxCollider2D"},
      {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.1}, {"type": "car1", "winPanl": "/Win"}]})";

TEST(car1, SinksBackToTheRestPointAtHalfAUnitPerSecond) {
    TempLevels lv;
    lv.scene("s", sceneOf(kLiftScene));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(60); // one second
    Transform& body = run.at("/Body").transform();
    const Vec3 towards = glm::normalize(Vec3(-3, -4, 0));
    EXPECT_NEAR(body.position().x, 3.0f + 0.5f * towards.x, 1e-4f);
    EXPECT_NEAR(body.position().y, 1.0f + 0.5f * towards.y, 1e-4f);
    run.seconds(12); // 5 units away: there after 10 s, and exactly on it
    EXPECT_EQ(body.position(), Vec3(0, -3, 0));
    const uint32_t version = body.version();
    run.frames(10);
    EXPECT_EQ(body.version(), version); // on the rest point no step is made
    EXPECT_FALSE(run.shown("/Win"));
}

TEST(car1, ATapPushesUpEvenInTheWinningFrameAndNotAfter) {
    TempLevels lv;
    lv.scene("s", sceneOf(kLiftScene));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(2);
    auto& rb = run.get<Rigidbody2D>("/Body");
    // A tap anywhere adds the force 100 x frame time over the next step: 100/60 N for
    // 0.02 s on 0.1 kg.
    run.pressAt({100, 100});
    run.frames(1);
    run.release();
    run.frames(3);
    const float kick = 100.0f / 60.0f * 0.02f / 0.1f;
    EXPECT_NEAR(rb.velocity.y, kick, 1e-4f);
    EXPECT_FALSE(run.shown("/Win"));

    run.at("/Body").transform().setPosition({0, 3.5f, 0});
    run.pressAt({900, 1800}); // this frame wins, and the tap still pushes
    run.frames(1);
    EXPECT_TRUE(run.shown("/Win"));
    EXPECT_TRUE(run.get<car1>("/Body").gogo);
    run.release();
    run.frames(3);
    EXPECT_NEAR(rb.velocity.y, 2 * kick, 1e-4f);
    const float y = run.at("/Body").transform().position().y;
    run.pressAt({100, 100}); // won: no push and no pull-back
    run.frames(1);
    run.release();
    run.frames(30);
    EXPECT_NEAR(rb.velocity.y, 2 * kick, 1e-4f);
    EXPECT_GT(run.at("/Body").transform().position().y, y);
}

} // namespace
} // namespace quirk::test
