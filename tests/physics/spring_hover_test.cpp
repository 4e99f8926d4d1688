#include "tests/support/fixture.h"

#include "physics/spring_hover.h"
#include "runtime/physics3d.h"

namespace quirk::test {
namespace {

// Frames of exactly one physics step: a force added in a frame's hooks acts in the next
// frame's step, so its push shows as the next frame's change of velocity.
constexpr float kStep = 0.02f;

// The lift one spring gives, per unit of frame time, read from the push it makes on a
// weightless body of mass 2 whose spring point is `height` above flat ground.
float liftAt(float height) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
          {"type": "BoxCollider", "size": [10, 1, 10]}]},
        {"name": "Body", "position": [0, )" +
                          std::to_string(height) + R"(, 0], "components": [
          {"type": "Rigidbody3D", "mass": 2, "useGravity": false},
          {"type": "six", "rb": ".", "CM": "CM", "springs": ["Spring"]}],
          "children": [{"name": "Spring"}, {"name": "CM"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1, kStep); // the first frame's hooks add the first push
    run.frames(1, kStep);
    const float dv = run.get<Rigidbody3D>("/Body").velocity.y;
    return dv * 2 / kStep / kStep; // impulse over the step, over the frame time
}

// Ground right under a spring point gives the most lift; the far end of the reach is taken
// just inside it, as a ray ending exactly on the ground is the ray engine's call.
TEST(six, LiftFollowsTheReferenceValues) {
    const struct {
        float height, lift;
    } cases[] = {{0.0f, 761.0f},   {0.01f, 758.3f}, {0.5f, 622.7f}, {1.0f, 487.2f},
                 {1.099f, 460.4f}, {1.2f, 0.0f},    {3.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(liftAt(c.height), c.lift, 0.6f) << "spring " << c.height << " above";
}

TEST(six, StartedMovesTheCentreOfMassToTheMarker) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Body", "components": [
          {"type": "Rigidbody3D", "useGravity": false}, {"type": "six", "rb": ".", "CM": "CM"}],
          "children": [{"name": "CM", "position": [0.5, -0.25, 0]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    EXPECT_EQ(run.get<Rigidbody3D>("/Body").centerOfMass, Vec3(0.5f, -0.25f, 0));
}

// Sideways damping: the change of velocity one step after a frame, for a weightless body of
// mass 1 without springs, turned and scaled as given, moving at the given velocity.
struct DampCase {
    const char* what;
    const char* rotation;
    const char* scale;
    Vec3 velocity;
    Vec3 change; // expected: -(frame time) * sideways speed * 5 along the side axis, over the step
};

TEST(six, DampsOnlyTheSidewaysSpeedEvenWithoutSprings) {
    const float k = kStep * 5 * kStep; // frame time x 5 x step, mass 1
    const DampCase cases[] = {
        {"sliding sideways", "[0, 0, 0]", "[1, 1, 1]", {3, 0, 0}, {-3 * k, 0, 0}},
        {"moving forward", "[0, 0, 0]", "[1, 1, 1]", {0, 0, 3}, {0, 0, 0}},
        {"moving up", "[0, 0, 0]", "[1, 1, 1]", {0, 3, 0}, {0, 0, 0}},
        {"turned: world x is its forward", "[0, 90, 0]", "[1, 1, 1]", {3, 0, 0}, {0, 0, 0}},
        {"turned: world z is its side", "[0, 90, 0]", "[1, 1, 1]", {0, 0, 2}, {0, 0, -2 * k}},
        {"scaled sideways", "[0, 0, 0]", "[2, 1, 1]", {3, 0, 0}, {-3 * k, 0, 0}},
    };
    for (const auto& c : cases) {
        TempLevels lv;
        lv.scene("s", sceneOf(std::string(R"({"name": "Body", "rotation": )") + c.rotation +
                              R"(, "scale": )" + c.scale + R"(, "components": [
              {"type": "Rigidbody3D", "useGravity": false, "angularDrag": 0},
              {"type": "six", "rb": ".", "CM": "CM", "springs": []}], "children": [{"name": "CM"}]})"));
        GameRun run(lv.dir());
        run.start("s");
        auto& rb = run.get<Rigidbody3D>("/Body");
        rb.velocity = c.velocity;
        run.frames(1, kStep);
        const Vec3 before = rb.velocity;
        run.frames(1, kStep);
        const Vec3 change = rb.velocity - before;
        EXPECT_NEAR(change.x, c.change.x, 1e-5f) << c.what;
        EXPECT_NEAR(change.y, c.change.y, 1e-5f) << c.what;
        EXPECT_NEAR(change.z, c.change.z, 1e-5f) << c.what;
    }
}

TEST(six, TiltsTowardsTheLowerSideOverAStep) {
    // Two springs, the right one over a step 0.4 higher than the ground under the left.
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Low", "position": [-2, -0.5, 0], "components": [
          {"type": "BoxCollider", "size": [4, 1, 4]}]},
        {"name": "Step", "position": [2, -0.1, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
        {"name": "Raft", "position": [0, 1, 0], "components": [
          {"type": "BoxCollider", "size": [2.4, 0.2, 1]},
          {"type": "Rigidbody3D", "mass": 2.5, "drag": 2, "angularDrag": 3},
          {"type": "six", "rb": ".", "CM": "CM", "springs": ["L", "R"]}],
          "children": [{"name": "L", "position": [-1, -0.15, 0]}, {"name": "R", "position": [1, -0.15, 0]},
                       {"name": "CM", "position": [0, -0.3, 0]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.seconds(4);
    const Vec3 left = run.at("/Raft/L").transform().position();
    const Vec3 right = run.at("/Raft/R").transform().position();
    EXPECT_GT(right.y - left.y, 0.1f) << "left " << left.y << " right " << right.y;
    EXPECT_GT(left.y, 0.0f); // still afloat
    EXPECT_LT(left.y, 1.1f);
}

} // namespace
} // namespace quirk::test
