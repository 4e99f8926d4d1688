// Tap and drag helpers, headless: pieces tapped away or revealed, dragged in the world
// (with their collider off and gravity paused while held) and dragged on the canvas.
#include "tests/support/fixture.h"

#include "answers/tap_drag.h"
#include "runtime/event_receiver.h"
#include "runtime/physics2d.h"

#include <cmath>

namespace quirk::test {
namespace {

// The default camera: orthographic, size 10, at (0, 0, -10): 96 px per world unit,
// the world origin at the screen's centre.
Vec2 screenOf(Vec3 world) {
    return Vec2(540 + world.x * 96, 960 + world.y * 96);
}

TEST(OnClkDelMe, PressRemovesTheObjectForGoodWhileItsOtherBehavioursRun) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Box", "position": [1, 2, 0], "components": [
        {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "JustRotateIt", "rotSpeed": 3}, {"type": "onClkDelMe"}],
        "children": [{"name": "Lid"}]},
      {"name": "Other", "position": [-3, 0, 0], "components": [{"type": "BoxCollider2D"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(5);
    run.pressAt(screenOf(Vec3(1.5f, 2.5f, 0))); // off-centre, still on the box
    run.frames(1);
    EXPECT_EQ(run.find("/Box"), nullptr); // gone at the end of the press frame
    EXPECT_EQ(run.find("/Box/Lid"), nullptr);
    run.release();
    run.frames(30);
    EXPECT_EQ(run.find("/Box"), nullptr);
    EXPECT_NE(run.find("/Other"), nullptr);
}

TEST(OnClkShowObj, EachPressShowsTheCrossAndReplaysItsPop) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Cup", "components": [{"type": "BoxCollider2D", "size": [2, 2]},
        {"type": "onClkShowObj", "cross": "/Mark"}]},
      {"name": "Mark", "active": false, "position": [0, 4, 0], "components": [{"type": "cross"}]},
      {"name": "Empty", "position": [4, 0, 0], "components": [{"type": "BoxCollider2D"}, {"type": "onClkShowObj"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(2);
    run.tap("/Empty"); // no cross set: nothing happens
    run.frames(3);
    EXPECT_FALSE(run.shown("/Mark"));
    for (int press = 0; press < 2; ++press) {
        run.tap("/Cup");
        run.frames(1);
        ASSERT_TRUE(run.shown("/Mark"));
        // From half size, one frame into its pop (2.5 units a second along the diagonal).
        EXPECT_NEAR(run.at("/Mark").transform().localScale().x, 0.5f + 2.5f / 60 / std::sqrt(3.0f), 1e-5f);
        run.frames(40); // the pop is over and the mark hid itself
        EXPECT_FALSE(run.shown("/Mark"));
    }
}

struct Grab {
    const char* name;
    Vec2 offset; // world units from the piece's centre
};

class DragMeGrab : public testing::TestWithParam<Grab> {};

// The grab point stays under the finger for the whole drag; the piece passes through a
// wall while held and only falls (at gravity scale 1) after the release.
TEST_P(DragMeGrab, FollowsThePointerThroughAWallAndFallsOnRelease) {
    const Grab g = GetParam();
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Piece", "position": [-3, 0, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0.25}, {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "dragMe"}]},
      {"name": "Wall", "position": [0, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 8]}]},
      {"name": "Floor", "position": [0, -8, 0], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    const Vec3 start = run.at("/Piece").transform().position();
    const Vec2 grabbed(start.x + g.offset.x, start.y + g.offset.y);
    run.pressAt(screenOf(Vec3(grabbed, 0)));
    run.frames(1);
    auto& rb = run.get<Rigidbody2D>("/Piece");
    auto& box = run.get<BoxCollider2D>("/Piece");
    EXPECT_EQ(rb.gravityScale, 0.0f);
    EXPECT_FALSE(box.enabled());
    // Walk the finger through the wall and stop inside it.
    for (float step = grabbed.x; step < 0.25f; step += 0.25f) {
        const float x = std::min(step, 0.0f);
        run.moveTo(screenOf(Vec3(x, grabbed.y, 0)));
        run.frames(1);
        const Vec3 p = run.at("/Piece").transform().position();
        EXPECT_NEAR(p.x, x - g.offset.x, 1e-3f);
        EXPECT_NEAR(p.y, grabbed.y - g.offset.y, 1e-3f);
    }
    run.frames(20); // held inside the wall: nothing pushes it out, nothing pulls it down
    const Vec3 held = run.at("/Piece").transform().position();
    EXPECT_NEAR(held.x, -g.offset.x, 1e-3f);
    EXPECT_NEAR(held.y, start.y, 1e-3f);
    run.moveTo(screenOf(Vec3(3 + g.offset.x, 2 + g.offset.y, 0)));
    run.frames(1);
    run.release();
    run.frames(1);
    EXPECT_TRUE(box.enabled());
    EXPECT_EQ(rb.gravityScale, 1.0f);
    const float releasedAt = run.at("/Piece").transform().position().y;
    EXPECT_NEAR(releasedAt, 2.0f, 0.05f);
    run.frames(60);
    const Vec3 fallen = run.at("/Piece").transform().position();
    EXPECT_LT(fallen.y, releasedAt - 3.0f); // under full gravity, about 4.9 units in a second
    EXPECT_GT(fallen.y, -7.5f);             // and it lands on the floor, colliding again
    run.frames(120);
    EXPECT_NEAR(run.at("/Piece").transform().position().y, -7.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragMeGrab,
                         testing::Values(Grab{"centre", Vec2(0)}, Grab{"offCentre", Vec2(0.3f, -0.2f)},
                                         Grab{"corner", Vec2(-0.45f, 0.45f)}),
                         [](const auto& p) { return std::string(p.param.name); });

// The press and the release leave the body's velocity alone: it keeps acting after the
// release.
TEST(DragMe, KeepsTheBodysVelocityThroughThePressAndTheRelease) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Piece", "components": [{"type": "Rigidbody2D", "gravityScale": 0,
        "velocity": [3, 0], "linearDamping": 0}, {"type": "BoxCollider2D"}, {"type": "dragMe"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    auto& rb = run.get<Rigidbody2D>("/Piece");
    run.pressAt(screenOf(run.at("/Piece").transform().position()));
    run.frames(1);
    EXPECT_NEAR(rb.velocity.x, 3.0f, 1e-4f);
    run.frames(10);
    run.release();
    run.frames(1);
    EXPECT_NEAR(rb.velocity.x, 3.0f, 1e-4f);
    const float x = run.at("/Piece").transform().position().x;
    run.frames(30);
    EXPECT_GT(run.at("/Piece").transform().position().x, x + 1.0f); // still sliding right
}

TEST(DragMe, WithoutARigidBodyThePressStopsBeforeTheCollider) {
    TempLevels lv;
    lv.scene("s",
             sceneOf(R"({"name": "Piece", "components": [{"type": "BoxCollider2D"}, {"type": "dragMe"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.pressAt(screenOf(Vec3(0)));
    run.moveTo(screenOf(Vec3(0.2f, 0, 0)));
    run.frames(3);
    EXPECT_TRUE(run.get<BoxCollider2D>("/Piece").enabled());
    EXPECT_EQ(run.get<dragMe>("/Piece").offset, Vec3(0));
}

TEST(DragMe3d, JumpsUnderThePointerOnThePlaneZeroWhateverItsZ) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Piece", "position": [1, 1, 3], "components": [
        {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "dragMe3d"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.pressAt(screenOf(Vec3(1.8f, 1.5f, 0)));
    run.frames(1);
    EXPECT_EQ(run.at("/Piece").transform().position(), Vec3(1, 1, 3)); // the press frame does not move it
    run.frames(1);
    const Vec3 p = run.at("/Piece").transform().position();
    EXPECT_NEAR(p.x, 1.8f, 1e-4f); // no grab offset
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);
    EXPECT_EQ(p.z, 0.0f);
    run.moveTo(screenOf(Vec3(-2, -3, 0)));
    run.frames(1);
    EXPECT_NEAR(run.at("/Piece").transform().position().x, -2.0f, 1e-4f);
    run.release();
    run.moveTo(screenOf(Vec3(4, 4, 0)));
    run.frames(2);
    EXPECT_NEAR(run.at("/Piece").transform().position().x, -2.0f, 1e-4f);
}

const char* kCanvasScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Tile", "position": [300, 600, 0], "components": [{"type": "Image", "size": [200, 200]},
      {"type": "UIElementDragger"}]},
    {"name": "Receiver", "position": [800, 1500, 0], "components": [{"type": "Image", "size": [200, 200]},
      {"type": "EventReceiver"}]}]}]})";

TEST(UIElementDragger, FollowsWhileHeldAndStopsOnAReleaseOutsideIt) {
    TempLevels lv;
    lv.scene("s", kCanvasScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    auto& dragger = run.get<UIElementDragger>("/Canvas/Tile");
    int replaced = 0;
    dragger.onPointerDown(dragger, [&] { ++replaced; }); // the base's handlers are replaced
    run.pressAt(Vec2(340, 630));                         // off the pivot
    run.frames(1);
    EXPECT_TRUE(dragger.dragging);
    EXPECT_EQ(run.at("/Canvas/Tile").transform().position(), Vec3(340, 630, 0)); // the pivot jumps under it
    run.moveTo(Vec2(900, 100)); // far outside where the tile was
    run.frames(1);
    EXPECT_EQ(run.at("/Canvas/Tile").transform().position(), Vec3(900, 100, 0));
    run.moveTo(Vec2(20, 1900));
    run.frames(1);
    run.release();
    run.frames(1);
    EXPECT_FALSE(dragger.dragging);
    run.moveTo(Vec2(500, 500));
    run.frames(3);
    EXPECT_EQ(run.at("/Canvas/Tile").transform().position(), Vec3(20, 1900, 0));
    EXPECT_EQ(replaced, 0);
}

// A button that can be carried: a press let go where it landed (or a little off) clicks,
// a drag and drop does not; a button that stays put clicks however far the finger slid
// on it.
TEST(UIElementDragger, ADropIsNotAClickButAPressThatStaysPutIs) {
    const char* scene =
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Tile", "position": [300, 600, 0], "components": [{"type": "Image", "size": [200, 200]},
      {"type": "Button"}, {"type": "UIElementDragger"}, {"type": "hint", "showHint": true, "Obj": "/Canvas/Note"}]},
    {"name": "Fixed", "position": [800, 1500, 0], "components": [{"type": "Image", "size": [200, 200]},
      {"type": "Button"}, {"type": "hint", "showHint": true, "Obj": "/Canvas/Note"}]},
    {"name": "Note", "active": false, "position": [540, 960, 0]}]}]})";
    struct Case {
        const char* what;
        Vec2 from, to;
        bool clicks;
    };
    const Case cases[] = {{"the tile pressed and let go", {300, 600}, {300, 600}, true},
                          {"the tile with a small wobble", {300, 600}, {312, 610}, true},
                          {"the tile dragged a little way", {300, 600}, {360, 640}, false},
                          {"the tile dragged far", {300, 600}, {700, 1200}, false},
                          {"the fixed button slid along", {720, 1500}, {880, 1500}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempLevels lv;
        lv.scene("s", scene);
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        run.pressAt(c.from);
        run.frames(1);
        run.moveTo(c.to);
        run.frames(1);
        run.release();
        run.frames(2);
        EXPECT_EQ(run.shown("/Canvas/Note"), c.clicks);
    }
}

TEST(EventReceiver, RunsTheRegisteredHandlersOnDownAndOnUpAfterAReleaseElsewhere) {
    TempLevels lv;
    lv.scene("s", kCanvasScene);
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    auto& receiver = run.get<EventReceiver>("/Canvas/Receiver");
    std::vector<std::string> seen;
    receiver.onPointerDown(receiver, [&] { seen.push_back("down"); });
    receiver.onPointerUp(receiver, [&] { seen.push_back("up"); });
    receiver.onPointerUp(run.get<UIElementDragger>("/Canvas/Tile"), [&] { seen.push_back("gone"); });
    run.game().destroy(&run.at("/Canvas/Tile")); // that handler's owner leaves
    run.pressAt(Vec2(800, 1500));
    run.frames(1);
    run.moveTo(Vec2(100, 100));
    run.release();
    run.frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

} // namespace
} // namespace quirk::test
