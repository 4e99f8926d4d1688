#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

// Vectors go through the chain's rotations and scales but not its positions, and come
// back again.
TEST(Transform, VectorsTurnAndScaleBetweenLocalAndWorld) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "P", "position": [5, 6, 7], "rotation": [0, 0, 90], "scale": [2, 3, 1],
        "children": [{"name": "C", "position": [1, 1, 1], "rotation": [0, 90, 0], "scale": [1, 1, 4]}]})"));
    GameRun run(lv.dir());
    run.start("s");
    const Transform& c = run.at("/P/C").transform();
    const Vec3 w = c.vectorToWorld({1, 0, 0});
    EXPECT_NEAR(glm::distance(w, c.toWorld({1, 0, 0}) - c.toWorld({0, 0, 0})), 0, 1e-5f);
    // (1,0,0) turns to (0,0,-1) in P's frame, then P's z keeps its scale 1: length 1.
    EXPECT_NEAR(glm::length(w), 1, 1e-5f);
    const Vec3 z = c.vectorToWorld({0, 0, 1}); // C's z, scale 4, lies along P's x (scale 2)
    EXPECT_NEAR(glm::length(z), 8, 1e-4f);
    for (Vec3 v : {Vec3(1, 2, 3), Vec3(-4, 0.5f, 2)}) {
        const Vec3 back = c.vectorToLocal(c.vectorToWorld(v));
        EXPECT_NEAR(glm::distance(back, v), 0, 1e-4f);
    }
}

// A rotation is kept unit length: one given longer, shorter or empty is scaled back (empty:
// no turn), and a long run of small turns, each the product of unit rotations, stays unit.
TEST(Transform, RotationsStayUnitLength) {
    TempLevels lv;
    lv.scene("s", sceneOf(R"({"name": "A"})"));
    GameRun run(lv.dir());
    run.start("s");
    Transform& t = run.at("/A").transform();
    struct Case {
        const char* what;
        Quat given, kept;
    };
    const Quat quarter = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
    const Case cases[] = {
        {"unit", quarter, quarter},
        {"twice as long", quarter * 2.0f, quarter},
        {"a little short", quarter * 0.999f, quarter},
        {"empty", Quat(0, 0, 0, 0), Quat(1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        t.setLocalRotation(c.given);
        const Quat q = t.localRotation();
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f) << c.what;
        EXPECT_NEAR(std::abs(glm::dot(q, c.kept)), 1.0f, 1e-6f) << c.what;
    }
    const Quat degree = fromEuler({0, 0, 1});
    const Quat small = fromEuler({0.37f, 0.11f, 0.29f});
    t.setLocalRotation(Quat(1, 0, 0, 0));
    for (int i = 0; i < 100000; ++i)
        t.setLocalRotation(t.localRotation() * (i % 2 ? degree : small));
    EXPECT_NEAR(glm::length(t.localRotation()), 1.0f, 1e-6f);
}

} // namespace
} // namespace quirk::test
