// The scene tree: re-parenting, sibling order, Euler angles, finding objects.
#include "runtime/physics2d.h"
#include "shell/scene_flow.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// `name` becomes the end of the test's name through the lambda passed to the suite, so it must be
// unique and made of letters, digits or underscores. `scene` must hold both /C and /P/Q, which the
// test looks up.
struct ReparentCase {
    const char* name;
    const char* scene;
};

class Reparent : public ::testing::TestWithParam<ReparentCase> {};

// /C is moved below /P/Q, then back to the root: its world position, rotation and
// scale stay as they were each time.
TEST_P(Reparent, KeepsWorldPositionRotationAndScale) {
    TempLevels lv;
    lv.scene("s", GetParam().scene);
    GameRun run(lv.dir());
    run.start("s");
    GameObject& c = run.at("/C");
    const Vec3 pos = c.transform().position();
    const Quat rot = c.transform().rotation();
    const Vec3 scale = c.transform().lossyScale();
    // The null entry stands for the root. It needs the cast because both entries of the braced
    // list must have the same type for the loop to compile.
    for (GameObject* parent : {run.find("/P/Q"), static_cast<GameObject*>(nullptr)}) {
        c.setParent(parent);
        EXPECT_EQ(c.parent(), parent);
        // In the "translated" case Q stands at (2-1, 3+4, 1+0) = (1, 7, 1), so C, at (5, 5, 0) in
        // the world, has to take the local position (4, -2, -1) to stay in place.
        expectNear(c.transform().position(), pos, "position");
        // Rotations are compared by the angle between them, since a quaternion and its negative
        // are the same turn and a check of their components could fail on equal rotations.
        EXPECT_NEAR(angleBetween(c.transform().rotation(), rot), 0.0f, 0.05f);
        // In "turnedAndScaled" P's scale of 2 makes C's local scale 1.5 under Q. The parents'
        // scales are uniform: an uneven one above a turned child would shear it, and no position,
        // rotation and scale could then restore the world values exactly.
        expectNear(c.transform().lossyScale(), scale, "scale");
    }
    // Without keepWorld the local values stay instead.
    const Vec3 local = c.transform().localPosition();
    // The loop left C at the root, so its local position equals its world position here. In the
    // "translated" case the same local (5, 5, 0) under Q now means (6, 12, 1) in the world.
    c.setParent(run.find("/P/Q"), false);
    expectNear(c.transform().localPosition(), local, "local position");
}

INSTANTIATE_TEST_SUITE_P(Runtime, Reparent,
                         ::testing::Values(ReparentCase{"translated", R"({"objects": [
          {"name": "P", "position": [2, 3, 1], "children": [{"name": "Q", "position": [-1, 4, 0]}]},
          {"name": "C", "position": [5, 5, 0], "rotation": [0, 0, 30], "scale": [1, 2, 1]}]})"},
                                           ReparentCase{"turnedAndScaled", R"({"objects": [
          {"name": "P", "position": [2, 3, 0], "rotation": [0, 0, 90], "scale": [2, 2, 2],
           "children": [{"name": "Q", "position": [1, 0, 0], "rotation": [0, 0, 45]}]},
          {"name": "C", "position": [-4, 1, 2], "rotation": [0, 0, 10], "scale": [3, 3, 3]}]})"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SceneTree, ReparentingRefusesCycles) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    // Both calls must leave the tree as it was: the first would put A below its own child, the
    // second below itself. Either would cut A off from the roots, and the path lookups that follow
    // start there.
    run.at("/A").setParent(&run.at("/A/B"));
    run.at("/A").setParent(&run.at("/A"));
    EXPECT_EQ(run.at("/A").parent(), nullptr);
    EXPECT_EQ(run.at("/A/B").parent(), &run.at("/A"));
}

// Joins the names in sibling order, with a null parent meaning the scene's roots. The children
// under test have one-letter names, so the string shows their order without separators.
std::string childNames(const GameObject* parent, Game& game) {
    std::string s;
    if (parent)
        for (size_t i = 0; i < parent->childCount(); ++i)
            s += parent->child(i)->name();
    else
        for (auto& r : game.roots())
            s += r->name();
    return s;
}

TEST(SceneTree, SiblingIndexMoves) {
    struct Move {
        const char* who;
        int to;
        const char* after;
    };
    // The rows build on each other, so their order matters: each `after` starts from the row
    // before, the first from ABCD. An index outside the range is clamped: -5 puts B first and 99
    // puts D last. The last row moves C to the place it already has, which changes nothing.
    const Move moves[] = {
        {"/P/D", 1, "ADBC"}, // the siblings in between shift by one
        {"/P/A", 3, "DBCA"}, {"/P/B", -5, "BDCA"}, {"/P/D", 99, "BCAD"}, {"/P/C", 1, "BCAD"},
    };
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "P", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"},
      {"name": "D"}]}, {"name": "R"}]})");
    GameRun run(lv.dir());
    run.start("s");
    for (const Move& m : moves) {
        run.at(m.who).setSiblingIndex(m.to);
        EXPECT_EQ(childNames(run.find("/P"), run.game()), m.after) << m.who << " to " << m.to;
    }
    EXPECT_EQ(run.at("/P/A").siblingIndex(), 2);
    // Roots move the same way (the camera is the first root).
    EXPECT_EQ(childNames(nullptr, run.game()), "CameraPR");
    // R goes from index 2 to 0 and pushes the other two roots back by one, so P moves from 1 to 2.
    run.at("/R").setSiblingIndex(0);
    EXPECT_EQ(childNames(nullptr, run.game()), "RCameraP");
    EXPECT_EQ(run.at("/P").siblingIndex(), 2);
}

TEST(SceneTree, EulerAnglesReadInZeroTo360) {
    struct Case {
        Vec3 set, read;
    };
    // Each angle is read back as the same turn shifted by whole circles: -90 + 360 = 270 and 450 -
    // 360 = 90. The row that sets 360 pins the open end of the range, since it has to read as 0.
    const Case cases[] = {
        {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 450}, {0, 0, 90}},  {{0, 0, -0.001f}, {0, 0, 359.999f}},
        {{0, -30, 0}, {0, 330, 0}}, {{-45, 0, 0}, {315, 0, 0}}, {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 360}, {0, 0, 0}},   {{0, 0, 180}, {0, 0, 180}},
    };
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "A"}]})");
    GameRun run(lv.dir());
    run.start("s");
    Transform& t = run.at("/A").transform();
    for (const Case& c : cases) {
        t.setLocalEulerAngles(c.set);
        const Vec3 e = t.localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            const float d = std::abs(e[i] - c.read[i]);
            // The difference is taken around the circle: a reading of 359.9995 where 0 is expected
            // gives d = 359.9995, but 360 - d = 0.0005, which passes. The range itself is held by
            // the two checks above.
            EXPECT_LT(std::min(d, 360.0f - d), 2e-3f)
                << "set " << c.set[i] << " axis " << i << " read " << e[i];
        }
    }
}

TEST(SceneTree, RelativePaths) {
    // Paths start at /A/B, and a null second entry means nothing may be found. Two steps up reach
    // the level of the roots, so "../../R" finds a root; a third step up has nowhere to go. The
    // empty path is the object itself.
    const std::pair<const char*, const char*> cases[] = {
        {"C", "/A/B/C"},       {"./C", "/A/B/C"},          {"..", "/A"}, {"../D", "/A/D"},
        {"../../R", "/R"},     {"../../R/S", "/R/S"},      {"", "/A/B"}, {"X", nullptr},
        {"../../..", nullptr}, {"../../Nowhere", nullptr},
    };
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]},
      {"name": "D"}]}, {"name": "R", "children": [{"name": "S"}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    for (auto [rel, path] : cases) {
        GameObject* found = run.at("/A/B").find(rel);
        EXPECT_EQ(found, path ? run.find(path) : nullptr) << rel;
    }
}

TEST(SceneTree, StepAndTurnInOwnAxesFollowRotationNotScale) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "A", "rotation": [0, 0, 90], "scale": [5, 5, 5]}]})");
    GameRun run(lv.dir());
    run.start("s");
    Transform& t = run.at("/A").transform();
    // The scale of 5 must not lengthen the step: the object ends at (0, 1, 0), not at (0, 5, 0).
    t.translateOwn({1, 0, 0}); // its own x points along world y
    expectNear(t.position(), {0, 1, 0}, "after translateOwn");
    t.rotateOwn({0, 0, 45});
    EXPECT_NEAR(t.eulerAngles().z, 135.0f, 1e-3f);
}

// Persistent objects stay across loads; paths in the new scene mean the new scene's
// objects even when a persistent root shares their name.
TEST(SceneTree, PersistentObjectsSurviveLoadsAndDoNotShadowTheScene) {
    TempLevels lv;
    lv.scene("a", R"({"objects": [{"name": "Canvas", "children": [{"name": "Banner"}]}]})")
        .scene("b", R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel"}]},
          {"name": "Holder", "components": [{"type": "otherOrThis", "otherGames": "/Canvas/Panel"}]}]})");
    GameRun run(lv.dir());
    run.start("a");
    // The bare pointer is kept across the load on purpose: comparing it later shows that the very
    // same object survived, not a new one with its name.
    GameObject* banner = &run.at("/Canvas/Banner");
    run.game().persist(banner);
    run.game().loadScene("b");
    // The load only takes effect once a frame has run, so the checks on scene b have to come after
    // this.
    run.frames(1);
    EXPECT_EQ(run.game().sceneName(), "b");
    EXPECT_EQ(run.game().findByName("Banner"), banner);
    EXPECT_TRUE(banner->activeInScene());
    // This check stops the test on failure, because the last line calls parent() on the same
    // lookup.
    ASSERT_NE(run.find("/Canvas/Panel"), nullptr);
    // The reference written in the scene file names the new scene's panel.
    EXPECT_EQ(run.get<otherOrThis>("/Holder").otherGames.get(), run.find("/Canvas/Panel"));
    EXPECT_EQ(run.find("Canvas"), run.find("/Canvas/Panel")->parent());
}

} // namespace
} // namespace quirk::test

namespace quirk::test {
namespace {

// A game that ends takes its colliders out of the registries the next game uses.
TEST(GameEnd, LeavesNoCollidersForTheNextGame) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "Box", "components": [{"type": "BoxCollider2D"}]}]})")
        .scene("empty", R"({"objects": []})");
    {
        // The inner block destroys the first run before the second is made. The collider registry
        // is reached through free functions, not through a game, so a collider left in it would
        // show up in the second run.
        GameRun first(lv.dir());
        first.start("s");
        EXPECT_EQ(physics2d::colliders().size(), 1u);
    }
    GameRun second(lv.dir());
    second.start("empty");
    EXPECT_TRUE(physics2d::colliders().empty());
    EXPECT_EQ(physics2d::overlapPoint({0, 0}), nullptr);
}

} // namespace
} // namespace quirk::test

namespace quirk::test {
namespace {

TEST(SceneLoad, UnknownNameOrIndexKeepsTheCurrentScene) {
    TempLevels lv;
    lv.scene("a", R"({"objects": [{"name": "Keep"}]})").scene("b", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("a");
    // The reference turns false once its object is gone, so it tells whether scene a was really
    // kept or was loaded afresh under the same name.
    ObjectRef keep = &run.at("/Keep");
    run.game().loadScene(99);
    run.game().loadScene(-1);
    run.game().loadScene("nowhere");
    run.frames(2);
    EXPECT_EQ(run.game().sceneName(), "a");
    EXPECT_TRUE(keep);
    // Each refused load leaves one event and one log line, in the order of the calls. A load by
    // number records "index", one by name records "name".
    const auto failed = run.events("load-failed");
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_EQ(failed[0]["index"], 99);
    EXPECT_EQ(failed[1]["index"], -1);
    EXPECT_EQ(failed[2]["name"], "nowhere");
    ASSERT_EQ(run.logs().size(), 3u);
    EXPECT_NE(run.logs()[0].find("build index 99"), std::string::npos);
    EXPECT_NE(run.logs()[2].find("\"nowhere\""), std::string::npos);
    run.game().loadScene(1); // by index, the scene loads at the end of the frame
    EXPECT_EQ(run.game().sceneName(), "a");
    run.frames(1);
    EXPECT_EQ(run.game().sceneName(), "b");
    EXPECT_EQ(run.game().sceneIndex(), 1);
    EXPECT_FALSE(keep);
}

} // namespace
} // namespace quirk::test
