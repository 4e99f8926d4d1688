// The win and lose panels of every scene of the game as shipped: shown, each pops with
// its sound over a backdrop that covers the whole screen and takes the taps meant for
// the level behind it.
#include "runtime/pop.h"
#include "tests/support/fixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace quirk::test {
namespace {

std::vector<std::string> buildList() {
    std::ifstream in(std::string(QUIRK_LEVELS_DIR) + "/build.json");
    const nlohmann::json j = nlohmann::json::parse(in);
    return j["scenes"].get<std::vector<std::string>>();
}

TEST(Panels, EveryShippedPanelPopsWithItsSoundOverABackdropThatCoversTheScreen) {
    const struct {
        const char* name;
        const char* clip;
    } kinds[] = {{"WinPanel", "success"}, {"LosePanel", "failure"}};
    int panels = 0;
    for (const std::string& scene : buildList()) {
        GameRun run(QUIRK_LEVELS_DIR);
        run.start(scene);
        run.frames(1);
        for (const auto& kind : kinds) {
            GameObject* panel = run.find(std::string("/Canvas/") + kind.name);
            if (!panel)
                continue;
            SCOPED_TRACE(scene + " " + panel->path());
            ++panels;
            ASSERT_FALSE(panel->activeInScene()) << "hidden until the level is won or lost";
            const size_t sounds = run.events("sound").size();
            panel->setActive(true);
            const auto after = run.events("sound");
            ASSERT_EQ(after.size(), sounds + 1);
            EXPECT_EQ(after.back()["path"], panel->path());
            EXPECT_EQ(after.back()["clip"], kind.clip);
            ASSERT_NE(panel->get<Pop>(), nullptr);

            GameObject* backdrop = panel->child(0);
            ASSERT_EQ(backdrop->name(), "Backdrop");
            Vec2 centre, extent;
            backdrop->get<Image>()->rect(centre, extent);
            EXPECT_NEAR(centre.x, 540, 0.5f);
            EXPECT_NEAR(centre.y, 960, 0.5f);
            EXPECT_GE(extent.x, 1080);
            EXPECT_GE(extent.y, 1920);
            // Every point of the screen lands on the panel: the backdrop or what is on it.
            for (Vec2 at : {Vec2(2, 2), Vec2(1078, 1918), Vec2(540, 100), Vec2(60, 960), Vec2(1000, 1800)}) {
                GameObject* hit = ui::hitTest(at);
                EXPECT_TRUE(hit && (hit == panel || panel->isAncestorOf(*hit)))
                    << at.x << "," << at.y << " hits " << (hit ? hit->path() : "nothing");
            }
            panel->setActive(false);
        }
    }
    EXPECT_GE(panels, 43); // the 42 levels and the words scene
}

} // namespace
} // namespace quirk::test
