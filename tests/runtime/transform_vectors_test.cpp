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

} // namespace
} // namespace quirk::test
