// A game made without a run's systems (as an older fixture or tool makes it) still has
// what its components need: the 2D world for a falling body, the pointer dispatch for a
// button.
#include "app/game_types.h"
#include "runtime/game.h"
#include "runtime/session.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

TEST(Systems, ABareGameGetsThePhysicsWorldAndThePointerDispatchItsComponentsNeed) {
    registerGameTypes();
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Ball", "position": [0, 5, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "B", "position": [540, 960, 0], "components": [
                {"type": "Image", "size": [300, 150]}, {"type": "Button"}, {"type": "menu"}]}]})"))
        .scene("menu", sceneOf(""));
    GameOptions o;
    o.levelsDir = lv.dir();
    Game game(o);
    game.trace().open(nullptr, true);
    ASSERT_TRUE(game.startAt("s")) << game.fatalError();
    for (int i = 0; i < 30; ++i)
        game.frame(1.0f / 60.0f);
    EXPECT_LT(game.find("/Ball")->transform().position().y, 4.5f);
    game.input().press({540, 960});
    game.frame(1.0f / 60.0f);
    game.input().release();
    game.frame(1.0f / 60.0f);
    game.frame(1.0f / 60.0f);
    EXPECT_EQ(game.sceneName(), "menu");
}

} // namespace
} // namespace quirk::test
