// The bottom 170 px of the screen belong to the banner: nothing a level's play moves starts
// under it, where the banner would hide it and a touch on it would open the other games.
#include "runtime/components.h"
#include "runtime/physics2d.h"
#include "runtime/physics3d.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include <functional>

namespace quirk::test {
namespace {

constexpr float kBannerTop = 170; // px of the logical screen, from its bottom

void eachWorldObject(GameObject& o, const std::function<void(GameObject&)>& fn) {
    if (!o.activeInScene() || o.name() == "Canvas")
        return;
    fn(o);
    for (size_t i = 0; i < o.childCount(); ++i)
        eachWorldObject(*o.child(i), fn);
}

bool moves(GameObject& o) {
    if (auto* b = o.get<Rigidbody2D>())
        return !b->isStatic();
    return o.get<Rigidbody3D>() != nullptr;
}

class LevelStart : public testing::TestWithParam<int> {};

// Half a second after the load, once things have settled: every moving thing of the
// level (a body of its physics: the goat, the balls, the car, the frog...) is drawn wholly
// above the banner.
TEST_P(LevelStart, NoMovingThingLiesUnderTheBanner) {
    GameRun run(QUIRK_LEVELS_DIR, 1);
    run.start(std::to_string(GetParam()));
    run.frames(30);
    Camera* camera = mainCamera();
    ASSERT_NE(camera, nullptr);
    int checked = 0;
    for (auto& root : run.game().roots())
        eachWorldObject(*root, [&](GameObject& o) {
            if (!moves(o))
                return;
            ++checked;
            const auto* look = o.get<SpriteRenderer>();
            const float half = look ? 0.5f * look->size.y * std::abs(o.transform().lossyScale().y) : 0.0f;
            const Vec3 p = o.transform().position();
            const float bottom = camera->worldToScreen(Vec3(p.x, p.y - half, p.z)).y;
            EXPECT_GE(bottom, kBannerTop) << o.path() << " reaches down to " << bottom << " px";
        });
    RecordProperty("movingThings", checked);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStart, testing::Range(1, 43), CaseName());

} // namespace
} // namespace quirk::test
