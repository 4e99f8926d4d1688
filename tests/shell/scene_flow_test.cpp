#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

const char* kButtonScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Next", "position": [540, 960, 0], "components": [
      {"type": "Image", "size": [300, 150]}, {"type": "Button"}, {"type": "next"}]}
  ]}]})";

TEST(SceneFlow, RedirectLoadsMenuOneSecondAfterStart) {
    TempLevels lv;
    lv.scene("first", R"({"objects": [{"name": "R", "components": [{"type": "redirect"}]}]})")
        .scene("menu", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("first");
    run.frames(60);
    EXPECT_EQ(run.game().sceneName(), "first");
    run.frames(1);
    EXPECT_EQ(run.game().sceneName(), "menu");
    ASSERT_EQ(run.events("load").size(), 1u);
    EXPECT_EQ(run.events("load")[0]["frame"], 61);
}

TEST(SceneFlow, NextRecordsAndOpensTheFollowingLevel) {
    TempLevels lv;
    lv.scene("7", kButtonScene).scene("8", R"({"objects": []})");
    GameRun run(lv.dir());
    run.game().setInt("7", 0);
    run.start("7");
    run.frames(1);
    run.tap("/Canvas/Next");
    run.frames(3);
    EXPECT_EQ(run.game().getInt("8"), 1);
    EXPECT_EQ(run.game().getInt("7"), 0);
    EXPECT_EQ(run.game().sceneName(), "8");
}

} // namespace
} // namespace quirk::test
