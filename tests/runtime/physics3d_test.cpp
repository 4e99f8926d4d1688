/*
 * Builds small scenes from JSON text, runs them in a GameRun for a set time and checks where
 * bodies end up, what a ray meets and what got logged. The order is the same in each test: write
 * the scene into TempLevels, start it, change transforms, gravity or forces, step on, then read
 * the result. Bodies and colliders are read through object paths such as "/Ball". The overlap and
 * pointer tests have no value to read, so they attach a logging behaviour and compare its lines in
 * order.
 */
#include "tests/support/fixture.h"

#include "app/game_types.h"
#include "runtime/physics3d.h"

namespace quirk::test {
namespace {

// Writes the 3D overlaps and pointer hooks it receives to the log.
class probe3d : public Behaviour {
  public:
    // Each side logs for itself, so one overlap between two objects that both carry the probe
    // gives two lines.
    void overlapBegan3D(Collider3D& c) override {
        game().log(gameObject().name() + " overlap " + c.object().name());
    }
    void pressed() override { game().log(gameObject().name() + " pressed"); }
    void released() override { game().log(gameObject().name() + " released"); }
};

// Called by each test that uses the probe. The static flag makes the type be added once per
// process, however many of those tests run.
void registerProbe() {
    registerGameTypes();
    static bool done = false;
    if (!done)
        types().add<probe3d>("probe3d");
    done = true;
}

// The top face is at y = -0.5 + 1/2 = 0, so a ball of radius 0.5 rests with its centre at y = 0.5.
// The floor has a collider but no body of its own.
const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "size": [20, 1, 20]}]})";

TEST(Physics3D, ASphereFallsAndRestsOnTheFloor) {
    TempLevels lv;
    lv.scene("s", sceneOf(std::string(kFloor) + R"(, {"name": "Ball", "position": [0, 4, 0], "components": [
        {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody3D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    // With gravity near 9.81, half a second of free fall covers about 1.2 units and reaches a
    // speed of about 4.9. The ball is then near 2.8, and the bounds below leave slack for
    // stepping.
    run.seconds(0.5f);
    EXPECT_LT(run.at("/Ball").transform().position().y, 3.0f);
    EXPECT_LT(run.get<Rigidbody3D>("/Ball").velocity.y, -3.0f);
    run.seconds(3);
    EXPECT_NEAR(run.at("/Ball").transform().position().y, 0.5f, 0.05f);
}

TEST(Physics3D, MovingTheFloorAwayWakesWhatRestedOnIt) {
    TempLevels lv;
    lv.scene("s", sceneOf(std::string(kFloor) + R"(, {"name": "Ball", "position": [0, 0.5, 0], "components": [
        {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody3D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(4); // asleep by now
    ASSERT_NEAR(run.at("/Ball").transform().position().y, 0.5f, 0.05f);
    // The floor now spans x from 40 to 60, so nothing is left under the ball at x = 0. The half
    // second that follows is enough to fall to about -0.7; a ball still asleep would stay at 0.5.
    run.at("/Floor").transform().setPosition({50, -0.5f, 0});
    run.seconds(0.5f);
    EXPECT_LT(run.at("/Ball").transform().position().y, -0.3f);
}

TEST(Physics3D, GravityIsTheWorldsAndCanBeTurnedOffPerBody) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Falls", "position": [0, 10, 0], "components": [
          {"type": "SphereCollider"}, {"type": "Rigidbody3D"}]},
        {"name": "Floats", "position": [5, 10, 0], "components": [
          {"type": "SphereCollider"}, {"type": "Rigidbody3D", "useGravity": false}]},
        {"name": "Held", "position": [10, 10, 0], "components": [
          {"type": "SphereCollider"}, {"type": "Rigidbody3D", "isKinematic": true}]})"));
    GameRun run(lv.dir());
    run.start("s");
    physics3d::setGravity({0, 9.81f, 0}); // upside down
    // 50 frames of 0.02 s make one second, in which the free body rises about 4.9 units, from 10
    // to nearly 15. The other two must not move at all.
    run.frames(50, 0.02f);
    EXPECT_GT(run.at("/Falls").transform().position().y, 14.0f);
    EXPECT_FLOAT_EQ(run.at("/Floats").transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(run.at("/Held").transform().position().y, 10.0f);
    EXPECT_EQ(physics3d::gravity(), Vec3(0, 9.81f, 0));
}

struct RayCase {
    const char* what;
    Vec3 origin, direction;
    float maxDistance;
    const char* expected; // "" for a miss
    // Checked only when a hit is expected, so the value in a miss row has no meaning.
    float distance;
};

TEST(Physics3D, RayCastsFindTheNearestLiveCollider) {
    TempLevels lv;
    lv.scene(
        "s",
        sceneOf(
            R"({"name": "Near", "position": [0, 0, 5], "components": [{"type": "SphereCollider", "radius": 1}]},
        {"name": "Far", "position": [0, 0, 10], "components": [{"type": "BoxCollider", "size": [4, 4, 2]}]},
        {"name": "Zone", "position": [5, 0, 5], "components": [{"type": "SphereCollider", "isTrigger": true}]},
        {"name": "Off", "position": [-5, 0, 5], "components": [{"type": "SphereCollider", "enabled": false}]},
        {"name": "Hidden", "active": false, "position": [-10, 0, 5], "components": [{"type": "SphereCollider"}]},
        {"name": "Moved", "position": [20, 0, 0], "components": [{"type": "SphereCollider"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    // It starts with its centre on the origin of its own ray. The expected 4.5 comes out only if
    // the collider follows the transform to z = 5.
    run.at("/Moved").transform().setPosition({20, 0, 5});
    run.frames(1, 0.02f);
    // Distances run to the surface: Near begins at z = 5 - 1 = 4 and Far at 10 - 2/2 = 9. At x =
    // 1.5 the ray misses the sphere of radius 1 but still meets the box, which reaches to x = 2.
    // The direction of length 7 must give 4 as well, not 4/7.
    const RayCase cases[] = {
        {"nearest of two in line", {0, 0, 0}, {0, 0, 1}, 100, "Near", 4},
        {"past the sphere's edge, onto the box", {1.5f, 0, 0}, {0, 0, 1}, 100, "Far", 9},
        {"too short", {0, 0, 0}, {0, 0, 1}, 3.5f, "", 0},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, 100, "Near", 4},
        {"triggers are hit", {5, 0, 0}, {0, 0, 1}, 100, "Zone", 4.5f},
        {"disabled collider", {-5, 0, 0}, {0, 0, 1}, 100, "", 0},
        {"hidden object", {-10, 0, 0}, {0, 0, 1}, 100, "", 0},
        {"moved by its transform", {20, 0, 0}, {0, 0, 1}, 100, "Moved", 4.5f},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, 100, "", 0},
    };
    for (const auto& c : cases) {
        RaycastHit3D hit;
        const bool found = physics3d::raycast(c.origin, c.direction, c.maxDistance, hit);
        // A miss counts as an empty name, so one comparison covers a wrong hit, an unwanted hit
        // and a missing one.
        EXPECT_EQ(found ? hit.collider->object().name() : std::string(), c.expected) << c.what;
        if (found && *c.expected) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        }
    }
    RaycastHit3D hit;
    ASSERT_TRUE(physics3d::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    // The normal points out of the surface, back towards where the ray came from.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST(Physics3D, TriggersReportEachEntryAndLetBodiesPass) {
    registerProbe();
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Cup", "position": [0, 0, 0], "components": [
          {"type": "SphereCollider", "radius": 1, "isTrigger": true}, {"type": "probe3d"}]},
        {"name": "Coin", "position": [0, 3, 0], "components": [
          {"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody3D"}, {"type": "probe3d"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(2);
    // The coin stays inside the cup for several steps, yet each side logs a single line for the
    // whole passage.
    EXPECT_EQ(run.logs(), (std::vector<std::string>{"Cup overlap Coin", "Coin overlap Cup"}));
    EXPECT_LT(run.at("/Coin").transform().position().y, -5.0f);
    // The same coin entering again counts again.
    run.at("/Coin").transform().setPosition({0, 3, 0});
    // Without this the coin would keep the speed of its first fall; at zero the second fall
    // repeats the first.
    run.get<Rigidbody3D>("/Coin").velocity = Vec3(0);
    run.seconds(2);
    EXPECT_EQ(run.logs().size(), 4u);
}

TEST(Physics3D, ForcesAtAPositionTurnAboutTheCentreOfMass) {
    TempLevels lv;
    lv.scene(
        "s",
        sceneOf(
            R"({"name": "A", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody3D", "useGravity": false}]},
        {"name": "B", "position": [5, 0, 0], "components": [{"type": "BoxCollider"},
          {"type": "Rigidbody3D", "useGravity": false, "centerOfMass": [1, 0, 0]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    auto& a = run.get<Rigidbody3D>("/A");
    auto& b = run.get<Rigidbody3D>("/B");
    EXPECT_EQ(b.worldCenterOfMass(), Vec3(6, 0, 0));
    // Through the centre of mass: no turn. Off it: a turn about z.
    a.addForceAtPosition({0, 50, 0}, {0, 0, 0});
    // The arm is (5 - 6, 0, 0) = (-1, 0, 0), and its cross product with (0, 50, 0) is -50 about z,
    // hence the negative spin expected below.
    b.addForceAtPosition({0, 50, 0}, {5, 0, 0}); // 1 unit to the left of B's centre
    run.frames(1, 0.02f);
    EXPECT_NEAR(a.velocity.y, 1.0f, 1e-4f); // 50 N on 1 kg for 0.02 s
    EXPECT_NEAR(glm::length(a.angularVelocity), 0.0f, 1e-4f);
    EXPECT_NEAR(b.velocity.y, 1.0f, 1e-4f);
    EXPECT_LT(b.angularVelocity.z, -1.0f); // clockwise
    a.addForce({10, 0, 0});
    run.frames(1, 0.02f);
    EXPECT_NEAR(a.velocity.x, 0.2f, 1e-4f);
    // The object turns about its centre of mass, which stays on its path.
    run.frames(20, 0.02f);
    EXPECT_NEAR(b.worldCenterOfMass().x, 6.0f, 1e-3f);
    // Both points have the same height, so the gap between them comes from turning alone, not from
    // the upward drift.
    EXPECT_GT(glm::distance(run.at("/B").transform().position(), Vec3(5, b.worldCenterOfMass().y, 0)), 0.01f);
}

TEST(Physics3D, PressesPickTheSphereUnderThePointer) {
    registerProbe();
    TempLevels lv;
    lv.scene("s", R"({"camera": {"projection": "perspective", "position": [0, 0, -10]}, "objects": [
        {"name": "Ball", "position": [2, 1, 0], "components": [{"type": "SphereCollider"}, {"type": "probe3d"}]},
        {"name": "Behind", "position": [2, 1, 3], "components": [{"type": "SphereCollider", "radius": 2}, {"type": "probe3d"}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    Camera* cam = mainCamera();
    run.pressAt(Vec2(cam->worldToScreen({2, 1, 0})));
    run.frames(1);
    run.release();
    run.frames(1);
    // This point is about 1.7 from the centre of Behind, inside its radius of 2. The line from the
    // camera to it passes z = 0 near (2.46, 1.69), about 0.8 from the centre of Ball and so clear
    // of it.
    run.pressAt(Vec2(cam->worldToScreen({3.2f, 2.2f, 3})));
    run.frames(1);
    // The first press lies over both spheres and goes to the nearer one. The second press is not
    // let go, so no release of Behind is expected.
    EXPECT_EQ(run.logs(), (std::vector<std::string>{"Ball pressed", "Ball released", "Behind pressed"}));
}

} // namespace
} // namespace quirk::test
