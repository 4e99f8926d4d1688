// The systems of a run: a run's game steps the physics worlds and answers presses on
// buttons and world colliders; a game made without them has neither, since no component
// makes a system for itself. World colliders are picked along the main camera's ray.
#include "app/game_types.h"
#include "runtime/game.h"
#include "runtime/session.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

// Logs the presses its object receives.
class pressProbe : public Behaviour {
  public:
    void pressed() override { game().log(gameObject().name() + " pressed"); }
};

void registerProbe() {
    registerGameTypes();
    static bool done = false;
    if (!done)
        types().add<pressProbe>("pressProbe");
    done = true;
}

const char* kBallAndButton = R"({"name": "Ball", "position": [0, 5, 0], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "B", "position": [540, 960, 0], "components": [
            {"type": "Image", "size": [300, 150]}, {"type": "Button"}, {"type": "menu"}]}]})";

// Drops the ball for half a second, then taps the button; says whether the ball fell
// and whether the button's click loaded the menu.
void dropAndTap(Game& game, bool& fell, bool& clicked) {
    game.trace().open(nullptr, true);
    ASSERT_TRUE(game.startAt("s")) << game.fatalError();
    for (int i = 0; i < 30; ++i)
        game.frame(1.0f / 60.0f);
    fell = game.find("/Ball")->transform().position().y < 4.5f;
    game.input().press({540, 960});
    game.frame(1.0f / 60.0f);
    game.input().release();
    game.frame(1.0f / 60.0f);
    game.frame(1.0f / 60.0f);
    clicked = game.sceneName() == "menu";
}

TEST(Systems, OnlyARunsGameStepsItsWorldsAndAnswersItsButtons) {
    registerGameTypes();
    TempLevels lv;
    lv.scene("s", sceneOf(kBallAndButton)).scene("menu", sceneOf(""));
    GameOptions o;
    o.levelsDir = lv.dir();
    {
        const std::unique_ptr<Game> game = makeRunGame(o);
        bool fell = false, clicked = false;
        dropAndTap(*game, fell, clicked);
        EXPECT_TRUE(fell) << "a run's game steps the 2D world";
        EXPECT_TRUE(clicked) << "a run's game dispatches the pointer to buttons";
    }
    {
        Game bare(o);
        bool fell = true, clicked = true;
        dropAndTap(bare, fell, clicked);
        EXPECT_FALSE(fell) << "a collider does not make a world for itself";
        EXPECT_FALSE(clicked) << "a button does not make the pointer dispatch for itself";
    }
}

// Each case presses the screen point of `aim` and names the object that should be
// pressed, or "" for none.
struct PickCase {
    const char* what;
    const char* camera; // the scene's "camera" entry
    Vec3 aim;           // a world point whose screen point is pressed
    const char* pressed;
};

class PickRayCase : public testing::TestWithParam<PickCase> {};

// Far and Near overlap around x = 0 (Near in front); Behind sits behind the camera,
// across x = 0 to 4; Ball is a 3D sphere in front of Side, a 2D tile at x = -4; Deep is
// a tile far off at z = 20, where the perspective camera's ray to it passes the others.
TEST_P(PickRayCase, PressesTheNearestColliderAlongTheRayInFrontOfTheCamera) {
    registerProbe();
    const PickCase& c = GetParam();
    TempLevels lv;
    lv.scene("s", std::string(R"({"camera": )") + c.camera + R"(, "objects": [
        {"name": "Far", "position": [0, 0, 0], "components": [
            {"type": "BoxCollider2D", "size": [4, 4]}, {"type": "pressProbe"}]},
        {"name": "Near", "position": [0.5, 0, -2], "components": [
            {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "pressProbe"}]},
        {"name": "Behind", "position": [4, 0, -30], "components": [
            {"type": "BoxCollider2D", "size": [40, 2]}, {"type": "pressProbe"}]},
        {"name": "Side", "position": [-4, 0, 0], "components": [
            {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "pressProbe"}]},
        {"name": "Ball", "position": [-4, 0, -3], "components": [
            {"type": "SphereCollider", "radius": 0.8}, {"type": "pressProbe"}]},
        {"name": "Deep", "position": [-6, 8, 20], "components": [
            {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "pressProbe"}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    Camera* cam = mainCamera();
    ASSERT_NE(cam, nullptr);
    run.pressAt(Vec2(cam->worldToScreen(c.aim)));
    run.frames(1);
    std::vector<std::string> want;
    if (*c.pressed)
        want.push_back(std::string(c.pressed) + " pressed");
    EXPECT_EQ(run.logs(), want) << c.what;
}

const char* kOrtho = R"({"size": 10, "position": [0, 0, -10]})";
const char* kPerspective = R"({"projection": "perspective", "fieldOfView": 60, "position": [0, 0, -10]})";

INSTANTIATE_TEST_SUITE_P(
    Presses, PickRayCase,
    testing::Values(PickCase{"the nearer of two 2D tiles", kOrtho, {0.5f, 0, -2}, "Near"},
                    PickCase{"the far tile where the near one is not", kOrtho, {-1.5f, 1.5f, 0}, "Far"},
                    PickCase{"nothing behind the camera", kOrtho, {4, 0, 0}, ""},
                    PickCase{"a 3D sphere in front of a 2D tile", kOrtho, {-4, 0, -3}, "Ball"},
                    PickCase{"the 2D tile beside the sphere", kOrtho, {-4, 0.95f, 0}, "Side"},
                    PickCase{"a far tile through a perspective camera", kPerspective, {-6, 8, 20}, "Deep"},
                    PickCase{
                        "the nearer tile through a perspective camera", kPerspective, {0.5f, 0, -2}, "Near"}),
    [](const testing::TestParamInfo<PickCase>& p) { return "case" + std::to_string(p.index); });

} // namespace
} // namespace quirk::test
