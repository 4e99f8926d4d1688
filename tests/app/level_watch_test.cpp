// The level designer's loop: an edited scene file reloads the current scene in the same
// game; a scene that no longer loads leaves the playing one and shows its problem.
#include "runtime/level_watch.h"
#include "tests/support/fixture.h"
#ifdef QUIRK_HAS_WINDOW
#include "runtime/window/window.h"
#endif

#include <thread>

namespace quirk::test {
namespace {

std::string titled(const std::string& words) {
    return sceneOf(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Title", "components": [{"type": "Text", "text": ")" +
                   words + R"("}]}]})");
}

std::string titleOf(GameRun& run) {
    return run.get<Text>("/Canvas/Title").text;
}

// File times can be coarse: give each rewrite a later time and a new size.
void rewrite(TempLevels& levels, const std::string& name, const std::string& json) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    levels.scene(name, json);
}

TEST(LevelWatch, AnEditReloadsTheCurrentSceneKeepingTheStoreAndTheGame) {
    TempLevels levels;
    levels.scene("a", titled("First")).scene("b", titled("Other"));
    GameRun run(levels.dir());
    run.start("a");
    run.frames(5);
    run.game().setInt("kept", 7);
    const double clockBefore = run.game().clock();

    LevelWatch watch(levels.dir());
    EXPECT_FALSE(watch.changed());
    rewrite(levels, "a", titled("Second version"));
    ASSERT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed()) << "one change is reported once";
    EXPECT_EQ(watch.reload(run.game()), "");
    EXPECT_EQ(run.game().sceneName(), "a");
    EXPECT_EQ(titleOf(run), "Second version");
    EXPECT_EQ(run.game().getInt("kept"), 7);
    EXPECT_GE(run.game().clock(), clockBefore); // the same game goes on
    run.frames(2);
    EXPECT_EQ(run.events("scene").size(), 2u); // the start and the reload
}

// The file can change between the watch's check and the load (an editor saving a big
// scene, then a broken one): a load that fails after the check passed is shown like any
// other problem, and the game is not ended. Here the load fails for a scene that checks
// but that the build list does not name.
TEST(LevelWatch, ALoadThatFailsAfterTheCheckIsShownAndPlayGoesOn) {
    TempLevels levels;
    levels.scene("a", titled("Listed")).scene("x", titled("Unlisted")).build({"a"});
    GameRun run(levels.dir());
    run.start("a");
    ASSERT_TRUE(run.game().startFile(levels.path("scenes/x.json"), nullptr));
    run.frames(2);
    LevelWatch watch(levels.dir());
    const std::string problem = watch.reload(run.game());
    EXPECT_NE(problem.find("not in the build list"), std::string::npos) << problem;
    EXPECT_EQ(run.game().fatalError(), "") << "the watch shows it; the window does not end";
    run.frames(2);
    EXPECT_NE(run.game().find(std::string("/") + LevelWatch::overlayName), nullptr);
}

TEST(LevelWatch, ABrokenSceneKeepsThePlayingOneAndShowsTheProblemUntilFixed) {
    TempLevels levels;
    levels.scene("a", titled("Playing"));
    GameRun run(levels.dir());
    run.start("a");
    run.frames(2);
    LevelWatch watch(levels.dir());

    const struct {
        const char* what;
        std::string json;
        const char* problem; // a piece of the reported line
    } broken[] = {
        {"bad JSON", R"({"objects": [)", "line "},
        {"unknown behaviour", sceneOf(R"({"name": "X", "components": [{"type": "noSuchThing"}]})"),
         "noSuchThing"},
        {"missing reference",
         sceneOf(R"({"name": "X", "components": [{"type": "hint", "Obj": "/Nowhere"}]})"), "/Nowhere"},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        rewrite(levels, "a", b.json);
        ASSERT_TRUE(watch.changed());
        const std::string problem = watch.reload(run.game());
        EXPECT_NE(problem.find(b.problem), std::string::npos) << problem;
        run.frames(2);
        EXPECT_EQ(titleOf(run), "Playing");
        EXPECT_TRUE(run.game().fatalError().empty());
        GameObject* shown = run.find(std::string("/") + LevelWatch::overlayName + "/Card/Problem");
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->activeInScene());
        EXPECT_EQ(shown->get<Text>()->text, problem);
        EXPECT_EQ(run.find("/X"), nullptr) << "nothing of the broken scene is left behind";
    }
    rewrite(levels, "a", titled("Fixed"));
    ASSERT_TRUE(watch.changed());
    EXPECT_EQ(watch.reload(run.game()), "");
    run.frames(1);
    EXPECT_EQ(titleOf(run), "Fixed");
    EXPECT_EQ(run.find(std::string("/") + LevelWatch::overlayName), nullptr);
}

// Polling looks at the folder at most every interval of game time, and reloads the scene
// the player is in now.
TEST(LevelWatch, PollingReloadsTheSceneThePlayerIsIn) {
    TempLevels levels;
    levels.scene("a", titled("A")).scene("b", titled("B"));
    GameRun run(levels.dir());
    run.start("a");
    LevelWatch watch(levels.dir());
    run.game().loadScene("b");
    run.frames(1);
    rewrite(levels, "b", titled("B, edited"));
    for (int i = 0; i < 40; ++i) {
        watch.poll(run.game());
        run.frames(1);
    }
    EXPECT_EQ(run.game().sceneName(), "b");
    EXPECT_EQ(titleOf(run), "B, edited");
}

#ifdef QUIRK_HAS_WINDOW
// The problem is drawn over the playing scene, on top of its user interface.
TEST(LevelWatch, TheProblemIsDrawnOverTheScene) {
    TempLevels levels;
    const std::string white =
        sceneOf(R"({"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 5}],
        "children": [{"name": "Page", "position": [540, 960, 0],
                      "components": [{"type": "Image", "size": [1080, 1920]}]}]})");
    levels.scene("a", white);
    GameRun run(levels.dir());
    run.start("a");
    run.frames(1);
    window::Offscreen out;
    ASSERT_TRUE(out.ok()) << out.error();
    auto darkAtCentre = [&] {
        out.draw(run.game());
        const Colour c = out.picture().at(540, 1100);
        return c.r < 0.3f && c.g < 0.3f && c.b < 0.35f;
    };
    EXPECT_FALSE(darkAtCentre());
    LevelWatch watch(levels.dir());
    rewrite(levels, "a", R"({"objects": [)");
    ASSERT_TRUE(watch.changed());
    EXPECT_NE(watch.reload(run.game()), "");
    run.frames(1);
    EXPECT_TRUE(darkAtCentre());
}
#endif

} // namespace
} // namespace quirk::test
