// The window draws a frame only when its picture changed: the picture key stays put
// while nothing drawn changes, and moves with every change the painter would show.
#ifdef QUIRK_HAS_WINDOW
#include "runtime/pop.h"
#include "runtime/window/still.h"
#include "tests/support/fixture.h"

#include <functional>

namespace quirk::test {
namespace {

using window::pictureKey;

// The tests here take the picture key of a small running game, let frames pass or change
// something, and take it again: an equal key means nothing drawn changed, a different one means a
// new picture is due. One scene serves them all, with a sprite, a line and a canvas holding a
// text, a button and a panel. The panel starts inactive, so its Pop does not animate until a test
// activates it, and the rest of the scene gives a still baseline.
const char* kScene = R"({"camera": {"size": 10, "position": [0, 0, -10]}, "objects": [
  {"name": "Ball", "position": [1, 2, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/ball_red"}]},
  {"name": "Track", "components": [{"type": "LineRenderer", "points": [[0, 0, 0], [1, 1, 0]]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "position": [540, 1500, 0], "components": [{"type": "Text", "text": "Hello"}]},
    {"name": "Go", "position": [540, 700, 0], "components": [{"type": "Image", "size": [300, 300]},
                                                              {"type": "Button"}]},
    {"name": "Panel", "active": false, "position": [540, 960, 0], "components": [
      {"type": "Image"}, {"type": "Pop"}]}]}]})";

class PictureKey : public testing::Test {
  protected:
    void SetUp() override {
        lv.withGameAssets().scene("s", kScene);
        run = std::make_unique<GameRun>(lv.dir());
        run->start("s");
        run->frames(2);
    }
    // Declared before the game that runs from its directory: members are destroyed in reverse
    // order, so the game ends first.
    TempLevels lv;
    std::unique_ptr<GameRun> run;
};

TEST_F(PictureKey, StaysWhileNothingDrawnChangesEvenAsTimePasses) {
    const uint64_t key = pictureKey(run->game());
    run->frames(120);
    EXPECT_EQ(pictureKey(run->game()), key);
    run->moveTo({100, 100}); // a pointer that touches nothing changes nothing
    run->frames(2);
    EXPECT_EQ(pictureKey(run->game()), key);
}

TEST_F(PictureKey, MovesWithEveryChangeThePainterShows) {
    // Each row makes a single change, so a failure names the one input the key misses. The names
    // and values must fit kScene: the line's second point, for example, goes from y 1 to y 2.
    const std::vector<std::pair<const char*, std::function<void(GameRun&)>>> changes = {
        {"a moved sprite",
         [](GameRun& r) {
             r.at("/Ball").transform().setLocalPosition({1.5f, 2, 0});
         }},
        {"a tint", [](GameRun& r) { r.get<SpriteRenderer>("/Ball").color.a = 0.5f; }},
        {"another sprite", [](GameRun& r) { r.get<SpriteRenderer>("/Ball").sprite.resource = "art/box"; }},
        {"a hidden object", [](GameRun& r) { r.at("/Ball").setActive(false); }},
        {"a disabled renderer", [](GameRun& r) { r.get<SpriteRenderer>("/Ball").setEnabled(false); }},
        {"a line point", [](GameRun& r) { r.get<LineRenderer>("/Track").points[1].y = 2; }},
        {"a text", [](GameRun& r) { r.get<Text>("/Canvas/Label").text = "Hi"; }},
        {"a fill", [](GameRun& r) { r.get<Image>("/Canvas/Go").fillAmount = 0.5f; }},
        {"a camera colour", [](GameRun&) { mainCamera()->background = colours::white; }},
        {"a turned camera",
         [](GameRun& r) {
             r.at("/Camera").transform().setLocalEulerAngles({0, 0, 5});
         }},
        {"a new object", [](GameRun& r) { r.game().createObject("New"); }},
        {"a pressed button",
         [](GameRun& r) {
             // This is Go's own position in the scene, so the press lands on the button.
             r.pressAt({540, 700});
         }},
    };
    run.reset(); // one game at a time
    for (const auto& [what, change] : changes) {
        // A fresh game for each row keeps earlier changes out of the key taken before this one.
        TempLevels levels;
        levels.withGameAssets().scene("s", kScene);
        GameRun r(levels.dir());
        r.start("s");
        r.frames(2);
        const uint64_t before = pictureKey(r.game());
        change(r);
        // The change gets one frame to take effect. Passing frames alone leave the key as it was,
        // as the test above checks, so a difference comes from the change.
        r.frames(1);
        EXPECT_NE(pictureKey(r.game()), before) << what;
    }
}

TEST_F(PictureKey, MovesEveryFrameOfAPopAndRestsOnceItIsDone) {
    run->at("/Canvas/Panel").setActive(true);
    const float seconds = run->get<Pop>("/Canvas/Panel").seconds;
    uint64_t key = pictureKey(run->game());
    for (int i = 0; i < 5; ++i) {
        run->frames(1);
        const uint64_t next = pictureKey(run->game());
        EXPECT_NE(next, key) << "frame " << i << " of the pop";
        // Each frame is compared with the one before it, not with the start, so a pop that stalls
        // midway fails too.
        key = next;
    }
    // Five frames of the pop have already run, so waiting its full length again ends past its last
    // frame.
    run->seconds(seconds);
    key = pictureKey(run->game());
    run->frames(10);
    EXPECT_EQ(pictureKey(run->game()), key);
}

} // namespace
} // namespace quirk::test
#endif
