// Pushers and shooters: the sliding block, the launched ball, the projectile and its
// gun, the spinning gun, and the bird flock with its win rule.
#include "physics/shooters.h"
#include "runtime/physics2d.h"
#include "tests/support/fixture.h"

#include <cmath>

namespace quirk::test {
namespace {

// Builds small scenes as text, plays them a known number of frames at a time and checks where
// objects end up, which ones show and what events were logged. Each test writes its scene through
// TempLevels, starts it with a GameRun on that folder, then alternates input with frames, so
// expected positions follow from counting frames. Objects are looked up by path, and a path can
// change or vanish when a behaviour reparents or destroys its object. This helper spends two
// frames, one for the press and one for the release, and those two count in the sums. The bird
// tests also share the static bird::count, which they set themselves.
void pressAnywhere(GameRun& run) {
    run.pressAt({540, 1800});
    run.frames(1);
    run.release();
    run.frames(1);
}

// [SECTION] pushMe

// A block between a wall above (tag `topTag`) at y 3 and one below at y -3.
std::string pushScene(const std::string& topTag) {
    // Gravity is off, so the block moves only by its behaviour. Each wall is 0.5 thick and the
    // block 1 high, so its centre meets the top wall at 3 - 0.25 - 0.5 = 2.25 and the bottom one
    // at -2.25. Down starts shown and Up hidden, which the tests expect to swap with the
    // direction.
    return sceneOf(R"({"name": "Top", "tag": ")" + topTag + R"(", "position": [0, 3, 0], "components": [
          {"type": "BoxCollider2D", "size": [4, 0.5]}]},
        {"name": "Bottom", "position": [0, -3, 0], "components": [{"type": "BoxCollider2D", "size": [4, 0.5]}]},
        {"name": "Win", "active": false},
        {"name": "Block", "components": [
          {"type": "BoxCollider2D", "size": [1, 1]},
          {"type": "Rigidbody2D", "gravityScale": 0, "fixedRotation": true},
          {"type": "pushMe", "winPanl": "/Win"}], "children": [
          {"name": "Down", "active": true}, {"name": "Up", "active": false}]})");
}

TEST(pushMe, ATapSendsItUpUntilItSticksAndTheNextSendsItDown) {
    TempLevels lv;
    lv.scene("s", pushScene("Untagged"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(2);
    // Kept as a reference because the block's path becomes /Top/Block once it sticks, while the
    // component stays the same one.
    auto& p = run.get<pushMe>("/Block");
    EXPECT_TRUE(p.go);
    run.pressAt({540, 1800});
    run.frames(1); // the press frame moves it a first step
    EXPECT_FALSE(p.go);
    EXPECT_TRUE(p.push);
    EXPECT_TRUE(run.shown("/Block/Up"));
    EXPECT_FALSE(run.shown("/Block/Down"));
    run.release();
    run.frames(4);
    // One step in the press frame and four after the release: 5 x 0.1 = 0.5.
    EXPECT_NEAR(run.at("/Block").transform().position().y, 0.5f, 1e-4f); // 0.1 a frame
    pressAnywhere(run);                                                  // while moving: ignored
    EXPECT_TRUE(p.push);
    // The ignored tap still took two frames, so the block is at 0.5 + 2 x 0.1 = 0.7; a tap that
    // turned it round would leave it lower.
    EXPECT_NEAR(run.at("/Block").transform().position().y, 0.7f, 1e-4f);
    run.seconds(1);
    ASSERT_NE(run.find("/Top/Block"), nullptr) << "sticks to the wall it hit";
    EXPECT_TRUE(p.go);
    const float stuck = run.at("/Top/Block").transform().position().y;
    // Contact is due at 2.25, but the block moves in steps of 0.1 and may stop a little before or
    // beyond it, hence the wide tolerance.
    EXPECT_NEAR(stuck, 2.25f, 0.15f);
    pressAnywhere(run);
    EXPECT_FALSE(p.push);
    EXPECT_TRUE(run.shown("/Block/Down"));
    EXPECT_FALSE(run.shown("/Block/Up"));
    // Found at the root path again: the tap takes the block off the wall it stuck to before moving
    // it down.
    EXPECT_LT(run.at("/Block").transform().position().y, stuck);
    // From 2.25 to -2.25 is 4.5 units, or 45 frames at 0.1 each, so 90 frames are ample.
    run.seconds(1.5f);
    EXPECT_NE(run.find("/Bottom/Block"), nullptr);
    EXPECT_FALSE(run.shown("/Win"));
}

TEST(pushMe, TheFinishWinsASecondLaterAndThenTapsAreIgnored) {
    TempLevels lv;
    lv.scene("s", pushScene("Finish"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(2);
    pressAnywhere(run);
    int guard = 0;
    // The tap clears go and the contact sets it again, so polling it finds the contact frame. The
    // guard keeps a block that never arrives from hanging the test.
    while (!run.get<pushMe>("/Block").go && ++guard < 100)
        run.frames(1);
    const int contact = int(run.frame());
    EXPECT_NE(run.find("/Block"), nullptr) << "the finish takes no children";
    run.seconds(1.1f);
    EXPECT_TRUE(run.shown("/Win"));
    // The panel is due one second after contact, which is 60 frames; a frame either way is allowed
    // for where in the frame the contact was noticed.
    EXPECT_NEAR(run.shownAt("/Win"), contact + 60, 1);
    const Vec3 at = run.at("/Block").transform().position();
    pressAnywhere(run);
    run.frames(10);
    // Compared exactly, since even one step of 0.1 would mean that the tap was taken.
    EXPECT_EQ(run.at("/Block").transform().position(), at);
    EXPECT_TRUE(run.get<pushMe>("/Block").go);
}

TEST(pushMe, AHazardRestartsTheLevel) {
    TempLevels lv;
    lv.scene("s", pushScene("Respawn"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(2);
    pressAnywhere(run);
    run.seconds(1);
    ASSERT_FALSE(run.events("load").empty());
    EXPECT_EQ(run.events("load")[0]["index"], 0);
    // One scene event comes from the start and one from the restart. No tap follows the reload, so
    // the fresh block stays put and cannot cause a third.
    EXPECT_EQ(run.events("scene").size(), 2u);
}

// [SECTION] bullet1

// A ball to tap, and a plain wall to its right tagged `wallTag`.
std::string launchScene(const std::string& wallTag) {
    // The wall's near face is at 3 - 0.25 = 2.75, so the ball of radius 0.5 touches it at x 2.25,
    // about 0.84 s after a launch at 2.66 units a second sideways. The wall is 20 high because the
    // ball has climbed about 2 units by then. Without friction the wall takes nothing from the
    // upward part of the speed.
    return sceneOf(R"({"name": "Wall", "tag": ")" + wallTag + R"(", "position": [3, 0, 0], "components": [
          {"type": "BoxCollider2D", "size": [0.5, 20], "friction": 0}]},
        {"name": "Win", "active": false},
        {"name": "Ball", "components": [
          {"type": "CircleCollider2D", "radius": 0.5, "friction": 0},
          {"type": "Rigidbody2D", "gravityScale": 0, "fixedRotation": true},
          {"type": "AudioSource", "clip": "sounds/bounce"},
          {"type": "bullet1", "winPanl": "/Win"}]})");
}

TEST(bullet1, ATapLaunchesItOnceUpAndToTheRight) {
    TempLevels lv;
    lv.withGameAssets().scene("s", launchScene("Untagged"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.tap("/Ball");
    run.frames(1);
    auto& rb = run.get<Rigidbody2D>("/Ball");
    EXPECT_NEAR(rb.velocity.x, 2.6638f, 1e-4f);
    EXPECT_NEAR(rb.velocity.y, 2.4216f, 1e-4f);
    EXPECT_NEAR(glm::length(rb.velocity), 3.6f, 1e-5f);
    // It bounces off the wall at the same speed, with its sound.
    run.seconds(1.5f);
    ASSERT_LT(rb.velocity.x, 0.0f) << "no bounce";
    EXPECT_NEAR(glm::length(rb.velocity), 3.6f, 1e-3f);
    ASSERT_EQ(run.events("sound").size(), 1u);
    EXPECT_EQ(run.events("sound")[0]["path"], "/Ball");
    // A second tap does not launch it again.
    const Vec2 bounced = rb.velocity;
    // The ball is on its way back by now, and the tap is aimed at the object rather than at the
    // place where it started.
    run.tap("/Ball");
    run.frames(2);
    EXPECT_NEAR(rb.velocity.x, bounced.x, 1e-4f);
    EXPECT_NEAR(rb.velocity.y, bounced.y, 1e-4f);
}

TEST(bullet1, TheFinishWinsAndRemovesTheBallAndAHazardRestarts) {
    struct Case {
        const char* tag;
        bool wins;
    };
    for (const Case c : {Case{"Finish", true}, Case{"Respawn", false}}) {
        TempLevels lv;
        lv.withGameAssets().scene("s", launchScene(c.tag));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        run.tap("/Ball");
        // Long enough for the contact at about 0.84 s. After a restart the new ball is not tapped,
        // so a hazard gives exactly one load.
        run.seconds(1.5f);
        EXPECT_EQ(run.shown("/Win"), c.wins) << c.tag;
        EXPECT_EQ(run.events("load").size(), c.wins ? 0u : 1u) << c.tag;
        if (c.wins) {
            EXPECT_EQ(run.find("/Ball"), nullptr) << "removed";
            ASSERT_EQ(run.events("destroy").size(), 1u);
            // The ball can no longer be looked up, so the logged events have to show that the
            // removal, the panel and the sound fall in the same frame.
            EXPECT_EQ(run.events("destroy")[0]["frame"], run.shownAt("/Win"));
            ASSERT_EQ(run.events("sound").size(), 1u) << "the bounce sound of that contact";
            EXPECT_EQ(run.events("sound")[0]["frame"], run.shownAt("/Win"));
        }
    }
}

// [SECTION] bullet2 and gun2

std::string shooterScene() {
    return sceneOf(R"({"name": "Start", "position": [0, -4, 0]},
        {"name": "Target", "tag": "Player", "position": [5, 0, 0], "components": [
          {"type": "BoxCollider2D", "size": [1, 1]}]},
        {"name": "Gun", "position": [0, -4, 0], "components": [{"type": "gun2", "bullet1": "/Shot"}]},
        {"name": "Shot", "active": false, "position": [0, 6, 0], "components": [
          {"type": "BoxCollider2D", "size": [0.2, 0.4], "isTrigger": true},
          {"type": "Rigidbody2D", "bodyType": "kinematic"},
          {"type": "bullet2", "startPos": "/Start"}]})");
}

TEST(bullet2, EveryShotIsFasterUntilTheSpeedPassesTwenty) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Start", "position": [0, -4, 0]},
        {"name": "Shot", "active": false, "components": [{"type": "bullet2", "startPos": "/Start"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    GameObject& shot = run.at("/Shot");
    std::vector<float> speeds;
    for (int i = 0; i < 25; ++i) {
        // Showing the hidden object is what makes a new shot; hiding it at the end of the pass
        // lets the next one count. The speed carries over because the component is the same
        // throughout.
        shot.setActive(true);
        run.frames(1);
        speeds.push_back(run.get<bullet2>("/Shot").speed);
        shot.setActive(false);
    }
    EXPECT_EQ(speeds[0], 2.0f);
    EXPECT_FLOAT_EQ(speeds[1], 2.9f);
    EXPECT_FLOAT_EQ(speeds[2], 3.8f);
    // Twenty raises of 0.9 from 2 should give 20, but the rounded float sum ends just below it.
    // The limit is therefore not yet passed, and shot 22 gets one more raise to 20.899996, where
    // the speed stays.
    EXPECT_EQ(speeds[20], 19.999996f);
    for (int i = 21; i < 25; ++i)
        EXPECT_EQ(speeds[i], 20.899996f) << "shot " << i + 1;
}

TEST(bullet2, EachShotStartsAtItsStartPointAndHidesAtTheTop) {
    TempLevels lv;
    lv.scene("s", shooterScene());
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    // Shown while above 3.85, it is first brought back to the start point.
    run.at("/Shot").setActive(true);
    // Checked before a frame runs: the move happens within setActive itself. The scene places the
    // shot at y 6, where it would otherwise already be high enough to hide.
    EXPECT_EQ(run.at("/Shot").transform().position(), Vec3(0, -4, 0));
    run.frames(60);
    EXPECT_NEAR(run.at("/Shot").transform().position().y, -4.0f + 2.0f * 60 / 60.0f, 1e-3f);
    // From -2 to 3.85 is 5.85 units, just under 3 s at 2 units a second.
    run.seconds(4);
    EXPECT_FALSE(run.shown("/Shot"));
    EXPECT_GE(run.at("/Shot").transform().position().y, 3.85f);
}

TEST(bullet2, MeetingAPlayerHidesIt) {
    TempLevels lv;
    lv.scene("s", shooterScene());
    GameRun run(lv.dir());
    run.start("s");
    run.at("/Start").transform().setPosition({5, -2, 0}); // under the target
    run.at("/Shot").setActive(true);
    run.seconds(1.2f);
    EXPECT_FALSE(run.shown("/Shot"));
    // The target's underside is at -0.5 and the shot reaches 0.2 above its centre, so they meet
    // near y -0.7, after about 0.65 s. Had it flown on for 1.2 s it would be at 0.4, so a height
    // below 0 shows that the meeting hid it.
    EXPECT_LT(run.at("/Shot").transform().position().y, 0.0f);
}

TEST(gun2, FollowsThePointerSidewaysAndFiresOnEveryRelease) {
    TempLevels lv;
    lv.scene("s", shooterScene());
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    Camera* cam = mainCamera();
    ASSERT_NE(cam, nullptr);
    const Vec3 screen = cam->worldToScreen({2, 0, 0});
    run.moveTo({screen.x, 300}); // before any press
    run.frames(1);
    EXPECT_NEAR(run.at("/Gun").transform().position().x, 2.0f, 1e-3f);
    EXPECT_EQ(run.at("/Gun").transform().position().y, -4.0f);
    // A press and release that began elsewhere (over the target) fires; the gun
    // followed the press there.
    run.tap("/Target");
    run.frames(2);
    EXPECT_TRUE(run.shown("/Shot"));
    EXPECT_FALSE(run.get<gun2>("/Gun").gogo);
    EXPECT_NEAR(run.at("/Gun").transform().position().x, 5.0f, 1e-3f);
    // Released, the gun stays where it is.
    run.moveTo({screen.x, 300});
    run.frames(2);
    EXPECT_NEAR(run.at("/Gun").transform().position().x, 5.0f, 1e-3f);
    // A release while the shot flies changes nothing for it.
    run.frames(20);
    const Vec3 flying = run.at("/Shot").transform().position();
    const float speed = run.get<bullet2>("/Shot").speed;
    run.pressAt({screen.x, 300});
    run.frames(1);
    run.release();
    run.frames(1);
    // A new launch would raise the speed by 0.9 and bring the shot back to the start point, so the
    // same speed and a greater height show one unbroken flight.
    EXPECT_EQ(run.get<bullet2>("/Shot").speed, speed);
    EXPECT_GT(run.at("/Shot").transform().position().y, flying.y);
}

// [SECTION] gun1

std::string gunScene() {
    return sceneOf(R"({"name": "Coins"},
        {"name": "Gun", "position": [3, 1, 0], "components": [
          {"type": "BoxCollider2D", "size": [2, 2], "enabled": false},
          {"type": "gun1", "coinKlektr": "/Coins"}], "children": [{"name": "Barrel"}]})");
}

TEST(gun1, WaitsWhileItsObjectShowsThenSlidesSpinsAndSettles) {
    // The spin step doubles every frame, so the frame rate decides how far it grows. Two seconds
    // are about 120 doublings at 60 frames a second, which a float still holds, but about 480 at
    // 240, where anything beyond some 141 would overflow without a cap.
    for (float dt : {1.0f / 60.0f, 1.0f / 240.0f}) {
        TempLevels lv;
        lv.scene("s", gunScene());
        GameRun run(lv.dir());
        run.start("s");
        run.seconds(3, dt);
        Transform& t = run.at("/Gun").transform();
        auto& g = run.get<gun1>("/Gun");
        EXPECT_EQ(t.position(), Vec3(3, 1, 0)) << "waits";
        EXPECT_FALSE(g.rotRandom);
        EXPECT_FALSE(run.get<BoxCollider2D>("/Gun").enabled());
        run.tap("/Gun");
        run.frames(2, dt);
        EXPECT_TRUE(run.shown("/Gun/Barrel")) << "not pressable yet";

        run.at("/Coins").setActive(false);
        int guard = 0;
        while (!g.go && ++guard < 2000)
            run.frames(1, dt);
        ASSERT_TRUE(g.go) << "never arrived";
        EXPECT_EQ(t.localScale(), Vec3(-1, 1, 1));
        // Exact equality: the gun ends on the resting point itself, not merely near it.
        EXPECT_EQ(t.position(), Vec3(-1.68f, -2.53f, 0));
        EXPECT_TRUE(g.rotRandom);
        // The checks at 1.9 s and 2.1 s bracket the end of a spin of about two seconds.
        run.seconds(1.9f, dt);
        EXPECT_TRUE(g.rotRandom) << "still spinning";
        EXPECT_TRUE(std::isfinite(g.plusSpd)) << "dt " << dt;
        run.seconds(0.2f, dt);
        EXPECT_FALSE(g.rotRandom);
        EXPECT_TRUE(std::isfinite(g.plusSpd)) << "dt " << dt;
        EXPECT_NEAR(t.eulerAngles().z, 75.0f, 1e-3f);
        EXPECT_TRUE(run.get<BoxCollider2D>("/Gun").enabled());
        run.frames(10, dt);
        EXPECT_NEAR(t.eulerAngles().z, 75.0f, 1e-3f) << "settled";
        run.tap("/Gun");
        run.frames(2, dt);
        EXPECT_FALSE(run.shown("/Gun/Barrel"));
    }
}

TEST(gun1, SpinStepsDoubleFromATenThousandthOfADegree) {
    TempLevels lv;
    lv.scene("s", gunScene());
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    // This is 0.01 above the resting point, close enough for the spin to begin at once, although
    // Coins still shows.
    run.at("/Gun").transform().setPosition({-1.68f, -2.52f, 0});
    auto& g = run.get<gun1>("/Gun");
    run.frames(1);
    EXPECT_EQ(g.plusSpd, 0.0002f);
    run.frames(2);
    // Three doublings in all: 0.0001 to 0.0002, 0.0004 and 0.0008.
    EXPECT_EQ(g.plusSpd, 0.0008f);
    run.seconds(1.0f, 1.0f / 1000.0f); // a thousand frames a second: the step holds at its cap
    EXPECT_EQ(g.plusSpd, gun1::kMaxSpin);
    EXPECT_TRUE(std::isfinite(run.at("/Gun").transform().rotation().w));
}

// [SECTION] bird and winBird

std::string birdScene(float y, bool gunShown) {
    return sceneOf(std::string(R"({"name": "Gun", "active": )") + (gunShown ? "true" : "false") + R"(},
        {"name": "Bird", "position": [0, )" +
                   std::to_string(y) + R"(, 0], "components": [
          {"type": "bird", "gun": "/Gun"}], "children": [
          {"name": "WingUp", "components": [{"type": "SpriteRenderer"}]},
          {"name": "WingDown", "active": false, "components": [{"type": "SpriteRenderer"}]}]})");
}

TEST(bird, PerchedItIsCountedOnceFlyingEverySecondFrame) {
    struct Case {
        const char* what;
        float y;
        bool gunShown;
        int frames;
        int count;
    };
    const Case cases[] = {
        {"perched low", 0, true, 40, 0},
        {"perched high", 6, true, 40, 1},
        {"flying high", 6, false, 40, 20},
    };
    for (const Case& c : cases) {
        TempLevels lv;
        lv.scene("s", birdScene(c.y, c.gunShown));
        GameRun run(lv.dir());
        // The count is static and outlives a scene. It is set before the start so that the low
        // perched case, which expects 0, proves that loading the level clears it.
        bird::count = 99; // left over from another scene
        run.start("s");
        run.frames(c.frames);
        EXPECT_EQ(bird::count, c.count) << c.what;
        auto& b = run.get<bird>("/Bird");
        EXPECT_EQ(b.gogo, !c.gunShown) << c.what;
        EXPECT_EQ(b.pos.y, 10.0f) << c.what;
        EXPECT_GE(b.pos.x, -7.0f) << c.what;
        EXPECT_LE(b.pos.x, 7.0f) << c.what;
        const Colour wing = run.get<SpriteRenderer>("/Bird/WingUp").color;
        EXPECT_EQ(wing, run.get<SpriteRenderer>("/Bird/WingDown").color) << c.what;
    }
}

TEST(bird, FliesOffOnceTheGunHasGoneBeatingItsWings) {
    TempLevels lv;
    lv.scene("s", birdScene(0, true));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(30);
    EXPECT_EQ(run.at("/Bird").transform().position(), Vec3(0));
    run.at("/Gun").setActive(false);
    std::vector<bool> up;
    for (int i = 0; i < 8; ++i) {
        run.frames(1);
        // Despite its name, the list records whether WingDown shows; the next check makes sure
        // that exactly one wing shows at a time.
        up.push_back(run.shown("/Bird/WingDown"));
        EXPECT_NE(run.shown("/Bird/WingUp"), up.back());
    }
    // The pose changes every second frame.
    int changes = 0;
    for (size_t i = 1; i < up.size(); ++i) {
        changes += up[i] != up[i - 1];
        if (i >= 2) {
            EXPECT_TRUE(up[i] == up[i - 1] || up[i - 1] == up[i - 2]) << "two changes in a row at " << i;
        }
    }
    // Eight samples have seven neighbouring pairs, so a change every second frame gives three or
    // four changes, depending on which frame the beat starts.
    EXPECT_GE(changes, 3);
    const Vec3 p = run.at("/Bird").transform().position();
    EXPECT_GT(p.y, 0.0f);
    run.at("/Gun").setActive(true); // once flying, it never lands
    run.seconds(1);
    EXPECT_GT(run.at("/Bird").transform().position().y, p.y);
    // It travels at 0.3 to 0.9 units a second.
    const float travelled = glm::length(run.at("/Bird").transform().position());
    EXPECT_GT(travelled, 0.3f * (1 + 8 / 60.0f));
    EXPECT_LT(travelled, 0.9f * (1 + 9 / 60.0f));
}

TEST(winBird, ShowsTheWinPanelOnceTheCountReachesSeven) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Win", "active": false},
        {"name": "Rule", "components": [{"type": "winBird", "winPanl": "/Win"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    bird::count = 6;
    run.frames(5);
    EXPECT_FALSE(run.shown("/Win"));
    bird::count = 7;
    run.frames(1);
    EXPECT_TRUE(run.shown("/Win"));
    // Hidden by hand so that a second showing could be noticed while the count is still above
    // seven.
    run.at("/Win").setActive(false);
    bird::count = 9;
    run.frames(5);
    EXPECT_FALSE(run.shown("/Win")) << "once per scene load";
}

} // namespace
} // namespace quirk::test
