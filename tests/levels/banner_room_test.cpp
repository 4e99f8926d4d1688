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

// The lowest drawn point of every moving thing that shows at least in part on the screen
// (not one gone below it, such as a coin the piggy swallowed), in px of the logical screen
// from its bottom.
std::vector<std::pair<std::string, float>> lowestPoints(GameRun& run) {
    std::vector<std::pair<std::string, float>> out;
    Camera* camera = mainCamera();
    if (!camera) {
        ADD_FAILURE() << "no camera";
        return out;
    }
    for (auto& root : run.game().roots())
        eachWorldObject(*root, [&](GameObject& o) {
            if (!moves(o))
                return;
            const auto* look = o.get<SpriteRenderer>();
            const float half = look ? 0.5f * look->size.y * std::abs(o.transform().lossyScale().y) : 0.0f;
            const Vec3 p = o.transform().position();
            const float top = camera->worldToScreen(Vec3(p.x, p.y + half, p.z)).y;
            if (top > 0)
                out.emplace_back(o.path(), camera->worldToScreen(Vec3(p.x, p.y - half, p.z)).y);
        });
    return out;
}

class LevelStart : public testing::TestWithParam<int> {};

// Half a second after the load, once things have settled, and a second after the last
// step of the level's winning recording: every moving thing of the level (a body of its
// physics: the goat, the balls, the car, the frog...) is drawn wholly above the banner.
TEST_P(LevelStart, NoMovingThingLiesUnderTheBanner) {
    const std::string level = std::to_string(GetParam());
    std::vector<std::pair<std::string, float>> atStart;
    {
        GameRun run(QUIRK_LEVELS_DIR, 1);
        run.start(level);
        run.frames(30);
        atStart = lowestPoints(run);
    }
    for (const auto& [path, bottom] : atStart)
        EXPECT_GE(bottom, kBannerTop) << path << " reaches down to " << bottom << " px at the start";
    RecordProperty("movingThings", int(atStart.size()));

    uint64_t last = 0;
    const std::string script = readScript(level, last);
    GameRun played(QUIRK_LEVELS_DIR, 1);
    played.start(level);
    played.script(script);
    played.frames(int(last) + 60);
    for (const auto& [path, bottom] : lowestPoints(played))
        EXPECT_GE(bottom, kBannerTop) << path << " reaches down to " << bottom << " px once won";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStart, testing::Range(1, 43), CaseName());

} // namespace
} // namespace quirk::test
