/*
 * Exercises dori, Connector, dolr1, ring1 and duet in small scenes, each written as level "s" into
 * a temporary folder and played by a GameRun. A test either sends pointer input in screen
 * coordinates or places objects directly, then steps frames, since components and physics react
 * only when frames run. Results are read back by object path, so a path also checks where an
 * object sits in the hierarchy. Delayed outcomes are checked twice, still hidden shortly after the
 * cause and shown a little later. deleteBox::count is static and outlives a run, so the duet tests
 * that change it put it back to zero.
 */
#include "tests/support/fixture.h"

#include "outcome/counting_zones.h"
#include "physics/ropes.h"
#include "runtime/physics2d.h"

namespace quirk::test {

namespace {

// Projects through the current main camera, so the scene must be running before this is called.
// The run itself is not read.
Vec2 screenOf(GameRun&, Vec3 world) {
    return Vec2(mainCamera()->worldToScreen(world));
}

// Compares with a tolerance because dragged positions go from world to screen and back. The checks
// are non-fatal, so one call can report all three axes.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// [SECTION] dori

const char* kRopeScene = R"({"name": "Lose", "active": false},
    {"name": "Anchor", "position": [-5, 5, 0]},
    {"name": "End", "components": [{"type": "BoxCollider2D", "size": [2, 2]},
      {"type": "Rigidbody2D", "gravityScale": 0},
      {"type": "dori", "losePanl": "/Lose", "target": "/Anchor"}],
     "children": [{"name": "Rope", "components": [{"type": "LineRenderer", "points": [[0, 0, 0], [0, 0, 0]]}]}]},
    {"name": "Spikes", "tag": "Respawn", "position": [8, 0, 0], "components": [{"type": "BoxCollider2D"}]},
    {"name": "Wall", "position": [-8, 0, 0], "components": [{"type": "BoxCollider2D"}]})";

// The press lands at (0.5, -0.5) while the end is at the origin, so the end must stay at finger
// plus (-0.5, 0.5). A finger at (2.5, 2.5) therefore gives (2, 3), and one at (-1.5, 0.5) gives
// (-2, 1). Snapping the end's centre to the finger would fail both checks.
TEST(dori, DragKeepsTheGrabOffsetAndTheRopeFollows) {
    TempLevels lv;
    lv.scene("s", sceneOf(kRopeScene));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.pressAt(screenOf(run, {0.5f, -0.5f, 0})); // off-centre
    // The press gets a frame of its own, so the grab offset is taken at the pressed point before
    // the finger moves.
    run.frames(1);
    expectNear(run.at("/End").transform().position(), {0, 0, 0}, "a press alone does not move the end");
    run.moveTo(screenOf(run, {2.5f, 2.5f, 0}));
    run.frames(1);
    expectNear(run.at("/End").transform().position(), {2, 3, 0},
               "the end keeps its distance from the finger");
    run.moveTo(screenOf(run, {-1.5f, 0.5f, 0}));
    run.frames(1);
    expectNear(run.at("/End").transform().position(), {-2, 1, 0}, "second move");
    run.release();
    run.frames(1);
    // Both points are zero in the scene, so these values must have been written while it ran: the
    // first from the dragged end, the second from the anchor.
    const auto& points = run.get<LineRenderer>("/End/Rope").points;
    ASSERT_EQ(points.size(), 2u);
    expectNear(points[0], {-2, 1, 0}, "rope start");
    expectNear(points[1], {-5, 5, 0}, "rope end");
    EXPECT_FALSE(run.shown("/Lose"));
}

// The two obstacles mirror each other and differ in their tag: Spikes has "Respawn" and Wall has
// none. The wall case shows that contact alone does not lose.
TEST(dori, AHazardLosesAfterAMoment) {
    struct Case {
        Vec3 to;
        bool loses;
    } cases[] = {{{7, 0, 0}, true}, {{-7, 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loses ? "spikes" : "wall");
        TempLevels lv;
        lv.scene("s", sceneOf(kRopeScene));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        run.at("/End").transform().setPosition(c.to);
        run.frames(3); // touching
        // Checked while already touching, so a panel shown at the moment of contact would fail.
        // The loss has to come within the next 0.2 seconds.
        EXPECT_FALSE(run.shown("/Lose"));
        run.seconds(0.2f);
        EXPECT_EQ(run.shown("/Lose"), c.loses);
    }
}

// [SECTION] Connector

TEST(Connector, StretchesAndTurnsBetweenItsEnds) {
    // The middle is the midpoint of the ends, and the length is their distance times the factor.
    // For the diagonal, (-1, -1) to (2, 3) is a step of (3, 4), 5 units long, so factor 2 gives 10
    // and the direction is (0.6, 0.8).
    struct Case {
        const char* what;
        Vec3 start, end;
        float factor;
        Vec3 middle;
        float length; // local y scale
        Vec3 up;      // the link's own y axis (unchanged for a zero length)
    } cases[] = {
        {"coinciding ends", {1, 1, 0}, {1, 1, 0}, 1, {1, 1, 0}, 0, {0, 1, 0}},
        {"factor 0.5 at 4 units", {0, 0, 0}, {4, 0, 0}, 0.5f, {2, 0, 0}, 2, {1, 0, 0}},
        {"pointing down", {0, 1, 0}, {0, -2, 0}, 1, {0, -0.5f, 0}, 3, {0, -1, 0}},
        {"a diagonal", {-1, -1, 0}, {2, 3, 0}, 2, {0.5f, 1, 0}, 10, {0.6f, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        TempLevels lv;
        // std::to_string prints six decimals, finer than the 1e-4 tolerance of the checks.
        auto v = [](Vec3 p) {
            return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
        };
        lv.scene("s",
                 sceneOf(R"({"name": "A", "position": )" + v(c.start) + R"(}, {"name": "B", "position": )" +
                         v(c.end) + R"(}, {"name": "Link", "scale": [0.3, 1, 1], "components": [
            {"type": "Connector", "start": "/A", "end": "/B", "factor": )" +
                         std::to_string(c.factor) + "}]}"));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        const Transform& link = run.at("/Link").transform();
        expectNear(link.position(), c.middle, c.what);
        EXPECT_NEAR(link.localScale().y, c.length, 1e-4f) << c.what;
        // Only y may be stretched. The scene gives x the unusual width 0.3 so that resetting it to
        // 1 would show.
        EXPECT_FLOAT_EQ(link.localScale().x, 0.3f) << c.what;
        expectNear(link.up(), c.up, c.what);
        // It follows its ends every frame.
        run.at("/B").transform().setPosition(c.start + Vec3(0, 1, 0));
        run.frames(1);
        // The ends are now exactly one unit apart, so the length equals the factor. This also
        // takes the first case out of its zero length.
        EXPECT_NEAR(link.localScale().y, c.factor, 1e-4f) << c.what;
    }
}

// The link is centred on the origin and its box is only 0.2 wide, so the saw at x = 1 meets it
// only if the collider turns and stretches with the link. "Finish" is the control: that tag must
// not lose.
TEST(Connector, AHazardEnteringTheLinkLoses) {
    for (const char* tag : {"Respawn", "Finish"}) {
        SCOPED_TRACE(tag);
        TempLevels lv;
        lv.scene("s", sceneOf(std::string(R"({"name": "Lose", "active": false},
            {"name": "A", "position": [-3, 0, 0]}, {"name": "B", "position": [3, 0, 0]},
            {"name": "Link", "components": [{"type": "BoxCollider2D", "size": [0.2, 1], "isTrigger": true},
              {"type": "Connector", "losePanl": "/Lose", "start": "/A", "end": "/B"}]},
            {"name": "Saw", "tag": ")") +
                              tag + R"(", "position": [0, 5, 0], "components": [
              {"type": "CircleCollider2D"}, {"type": "Rigidbody2D", "bodyType": "kinematic"}]})"));
        GameRun run(lv.dir());
        run.start("s");
        // Lets the link settle between its ends while the saw is still well above it.
        run.frames(2);
        run.at("/Saw").transform().setPosition({1, 0.2f, 0});
        run.frames(3);
        EXPECT_FALSE(run.shown("/Lose"));
        run.seconds(0.2f);
        EXPECT_EQ(run.shown("/Lose"), std::string(tag) == "Respawn");
    }
}

// [SECTION] dolr1

const char* kCarryScene = R"({"name": "Shop", "position": [6, 0, 0]},
    {"name": "Item", "components": [{"type": "BoxCollider2D", "size": [2, 2], "enabled": false},
      {"type": "dolr1", "dukandar": "/Shop"}], "children": [
      {"name": "C0"}, {"name": "C1"}, {"name": "C2"}, {"name": "C3"}, {"name": "Key", "active": false}]})";

// Children count from zero, so child 4 is Key, the one after C3. The item's own collider starts
// disabled, and showing Key is what must turn it on.
TEST(dolr1, PickableOnlyOnceChildFourShowsAndGoneNearTheReceiver) {
    TempLevels lv;
    lv.scene("s", sceneOf(kCarryScene));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    Transform& item = run.at("/Item").transform();
    // Always presses at the origin, so it can grab the item only while the item is still there.
    // The last drag below is written out for that reason, and also because it must check before
    // the release.
    auto drag = [&](Vec3 to) {
        run.pressAt(screenOf(run, {0, 0, 0}));
        run.frames(1);
        run.moveTo(screenOf(run, to));
        run.frames(1);
        run.release();
        run.frames(1);
    };
    drag({3, 2, 0});
    expectNear(item.position(), {0, 0, 0}, "not pickable while child 4 is hidden");
    EXPECT_FALSE(run.get<BoxCollider2D>("/Item").enabled());

    run.at("/Item/Key").setActive(true);
    // The item needs a frame to notice the key and enable its collider; a press before that would
    // find nothing to grab.
    run.frames(1);
    EXPECT_TRUE(run.get<BoxCollider2D>("/Item").enabled());
    drag({4, 2, 0}); // 2.83 from the shop: still there
    expectNear(item.position(), {4, 2, 0}, "carried");
    EXPECT_TRUE(run.shown("/Item"));

    run.pressAt(screenOf(run, {4, 2, 0}));
    run.frames(1);
    run.moveTo(screenOf(run, {5, 1, 0})); // 1.41 from the shop, while held
    run.frames(1);
    EXPECT_FALSE(run.shown("/Item"));
}

TEST(dolr1, AReceiverThatComesCloseTakesTheItemUnheld) {
    TempLevels lv;
    lv.scene("s", sceneOf(kCarryScene));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    run.at("/Shop").transform().setPosition({1.5f, 0, 5}); // exactly 1.5 in the x-y plane
    run.frames(1);
    EXPECT_TRUE(run.shown("/Item"));
    // The distance is now about 1.41. The z gap of 5 would put the shop far out of reach if depth
    // counted, and the exact 1.5 above shows that the limit itself is still too far. Key stays
    // hidden throughout, so being taken does not depend on being pickable.
    run.at("/Shop").transform().setPosition({1, 1, 5});
    run.frames(1);
    EXPECT_FALSE(run.shown("/Item"));
}

// The receiver's copy shows in the very frame the item goes, and not while it is only
// carried near.
TEST(dolr1, TheReceiversCopyShowsAsTheItemGoes) {
    TempLevels lv;
    lv.scene(
        "s",
        sceneOf(R"({"name": "Shop", "position": [6, 0, 0], "children": [{"name": "Got", "active": false}]},
    {"name": "Item", "components": [{"type": "BoxCollider2D", "size": [2, 2]},
      {"type": "dolr1", "dukandar": "/Shop", "given": "/Shop/Got"}], "children": [
      {"name": "C0"}, {"name": "C1"}, {"name": "C2"}, {"name": "C3"}, {"name": "Key"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    // The shop is at x = 6, so the item is first 2 units away and then 1.4, on either side of the
    // 1.5 limit.
    for (const auto& [x, gone] : std::vector<std::pair<float, bool>>{{4.0f, false}, {4.6f, true}}) {
        run.at("/Item").transform().setPosition({x, 0, 0});
        run.frames(1);
        EXPECT_EQ(run.shown("/Item"), !gone) << "item at x " << x;
        EXPECT_EQ(run.shown("/Shop/Got"), gone) << "item at x " << x;
    }
}

// [SECTION] ring1

TEST(ring1, AnOverlapSetsTheItemFree) {
    // The branch is moved and turned by 30 degrees, so the ring's local (0, -2) differs from its
    // world position, about (3, 1.27). Detaching without converting the position would make the
    // ring jump.
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "Branch", "position": [2, 3, 0], "rotation": [0, 0, 30], "children": [
        {"name": "Ring", "position": [0, -2, 0], "components": [
          {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
          {"type": "BoxCollider2D", "enabled": false}, {"type": "ring1"}],
         "children": [{"name": "String"}, {"name": "Shine"}]}]},
      {"name": "Stick", "position": [-6, 0, 0], "components": [
        {"type": "BoxCollider2D"}, {"type": "Rigidbody2D", "bodyType": "kinematic"}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(2);
    GameObject& ring = run.at("/Branch/Ring");
    // Copied before the stick arrives, as the value to compare with after the ring has left its
    // parent.
    const Vec3 hanging = ring.transform().position();
    run.at("/Stick").transform().setPosition(hanging);
    run.frames(3);
    // This path matches only a root object, so finding the ring here already shows that it left
    // the branch.
    GameObject* free = run.find("/Ring");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->parent(), nullptr);
    expectNear(free->transform().position(), hanging, "keeps its world position");
    EXPECT_FALSE(run.shown("/Ring/String"));
    EXPECT_TRUE(run.shown("/Ring/Shine"));
    EXPECT_TRUE(free->get<BoxCollider2D>()->enabled());
}

// [SECTION] duet

const char* kHeadScene = R"({"name": "Win", "active": false},
    {"name": "Head", "components": [{"type": "CircleCollider2D", "radius": 0.5},
      {"type": "Rigidbody2D", "gravityScale": 0},
      {"type": "duet", "winPanl": "/Win", "maxCount": 2, "speed": 6, "lonn": ["/L0", "/L1"]}]},
    {"name": "L0", "position": [20, 20, 0], "components": [{"type": "SpriteRenderer", "enabled": false},
      {"type": "CircleCollider2D", "enabled": false}]},
    {"name": "L1", "position": [-20, 20, 0], "components": [{"type": "SpriteRenderer", "enabled": false},
      {"type": "CircleCollider2D", "enabled": false}]})";

// The test sets the count between frames, so duet sees each value for one frame. With maxCount 2,
// going from 1 to 3 never matches, while 1, 2, 3 matches once and the panel then stays shown.
TEST(duet, WinsOnlyWhileTheBoxCountEqualsMaxCount) {
    struct Case {
        const char* what;
        std::vector<int> counts; // deleteBox's count, frame by frame
        bool won;
    } cases[] = {
        {"one box at a time", {0, 1, 2}, true},
        {"two boxes in one frame skip the count", {0, 1, 3}, false},
        {"passing through", {1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        deleteBox::count = 0; // no boxes here to reset it
        TempLevels lv;
        lv.scene("s", sceneOf(kHeadScene));
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1);
        for (int n : c.counts) {
            deleteBox::count = n;
            run.frames(1);
        }
        EXPECT_EQ(run.shown("/Win"), c.won) << c.what;
    }
    deleteBox::count = 0;
}

TEST(duet, TwoBoxesBonkedInOneStepSkipTheCount) {
    struct Case {
        const char* what;
        int maxCount;
        bool won;
    } cases[] = {{"one box, then two together skip 2", 2, false}, {"three in all", 3, true}};
    for (const Case& c : cases) {
        TempLevels lv;
        lv.scene("s", sceneOf(R"({"name": "Win", "active": false},
            {"name": "Head", "position": [0, -5, 0], "components": [{"type": "CircleCollider2D", "radius": 0.5},
              {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "duet", "winPanl": "/Win", "maxCount": )" +
                              std::to_string(c.maxCount) + R"(}]},
            {"name": "A", "components": [{"type": "BoxCollider2D"}, {"type": "deleteBox"}]},
            {"name": "B", "components": [{"type": "BoxCollider2D"}, {"type": "deleteBox"}]},
            {"name": "C", "components": [{"type": "BoxCollider2D"}, {"type": "deleteBox"}]})"));
        // The count is not zeroed between cases: the first leaves it at 3, and the 1 expected in
        // the second relies on the boxes resetting it when the scene loads.
        GameRun run(lv.dir());
        run.start("s");
        run.frames(1); // the boxes have scattered themselves; line them up
        run.at("/A").transform().setPosition({10, 0, 0});
        run.at("/B").transform().setPosition({-10, 0.4f, 0});
        run.at("/C").transform().setPosition({-10, -0.4f, 0});
        run.frames(2);
        Transform& head = run.at("/Head").transform();
        head.setPosition({9.3f, 0, 0});
        run.frames(3);
        EXPECT_EQ(deleteBox::count, 1) << c.what;
        // B and C lie 0.4 above and below the head's height, so it meets both at once and the
        // count goes from 1 straight to 3.
        head.setPosition({-9.3f, 0, 0}); // touches B and C in the same step
        run.frames(3);
        EXPECT_EQ(deleteBox::count, 3) << c.what;
        run.frames(2);
        EXPECT_EQ(run.shown("/Win"), c.won) << c.what;
    }
    deleteBox::count = 0;
}

TEST(duet, FacesTheFingerAndMovesForwardWhileHeld) {
    TempLevels lv;
    lv.scene("s", sceneOf(kHeadScene));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    Transform& head = run.at("/Head").transform();
    run.moveTo(screenOf(run, {-8, 0, 0})); // not held: turns, stays
    run.frames(2);
    expectNear(head.up(), {-1, 0, 0}, "faces the pointer");
    expectNear(head.position(), {0, 0, 0}, "not held");

    // A press and a release in the same frame does not move it.
    run.script(std::to_string(run.frame() + 1) + " press 540 1500\n" + std::to_string(run.frame() + 1) +
               " release\n");
    // Both script lines name the next frame, so the pointer goes down and up within it. One frame
    // of movement at speed 6 would be 0.1 units, well above the tolerance.
    run.frames(2);
    expectNear(head.up(), {0, 1, 0}, "faces the new point");
    expectNear(head.position(), {0, 0, 0}, "press and release together");

    run.pressAt(screenOf(run, {0, 8, 0}));
    run.frames(30); // half a second at 6 units per second, the press frame included
    expectNear(head.position(), {0, 3, 0}, "moved up");
    run.moveTo(screenOf(run, {10, 3, 0}));
    // The finger is at the head's own height, so ten frames of 0.1 units move it 1 unit along x
    // with no change in y.
    run.frames(10);
    expectNear(head.position(), {1, 3, 0}, "turned right and moved on");
    run.release();
    run.frames(5);
    expectNear(head.position(), {1, 3, 0}, "stops on release");
}

TEST(duet, EveryContactRevealsTheNextHiddenObjectAndTheFinishRestarts) {
    TempLevels lv;
    lv.scene("s", sceneOf(std::string(kHeadScene) + R"(,
        {"name": "Wall", "position": [0, -5, 0], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
        {"name": "Goal", "tag": "Finish", "position": [0, 5, 0], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    Transform& head = run.at("/Head").transform();
    // The wall's top is at -4.5 and the head, with radius 0.5, reaches down to -4.8, so they
    // overlap. Returning to the origin ends the contact, which lets the next bump begin a new one.
    auto bump = [&] {
        head.setPosition({0, -4.3f, 0});
        run.frames(3);
        head.setPosition({0, 0, 0});
        run.frames(3);
    };
    bump();
    EXPECT_TRUE(run.get<SpriteRenderer>("/L0").enabled());
    EXPECT_TRUE(run.get<CircleCollider2D>("/L0").enabled());
    EXPECT_FALSE(run.get<SpriteRenderer>("/L1").enabled());
    bump();
    bump(); // nothing left to reveal
    EXPECT_TRUE(run.get<CircleCollider2D>("/L1").enabled());
    // This is duet's own count of revealed objects, separate from deleteBox::count, which decides
    // the win. The third bump finds the list used up, so it neither raises the count nor logs a
    // line.
    EXPECT_EQ(run.get<duet>("/Head").count, 2);
    EXPECT_EQ(run.logs(), (std::vector<std::string>{"hi1", "hi2"}));
    EXPECT_TRUE(run.events("load").empty());

    head.setPosition({0, 4.3f, 0});
    run.frames(3);
    ASSERT_EQ(run.events("load").size(), 1u);
    EXPECT_EQ(run.events("load")[0]["index"], 0);
    // Looked up again by path because `head` refers to the object from before the reload.
    EXPECT_EQ(run.get<duet>("/Head").count, 0); // the scene was loaded afresh
}

} // namespace
} // namespace quirk::test
