/*
 * Checks how the shell's components move between scenes: what each writes to the stored
 * preferences, which scene it asks for by name or by build index, and what happens when that scene
 * cannot be loaded. Each test writes tiny scenes to a temporary folder, taps a button or lets
 * frames pass, and then reads the trace and the current scene. Where a load goes by index, the
 * order of the build list decides the target, so those tests set it themselves. Tests that involve
 * chance fix the seed of the game's generator, which makes their counts repeatable.
 */
#include "runtime/scene_file.h"
#include "tests/support/fixture.h"

#include <set>

namespace quirk::test {
namespace {

// A single button at the screen centre with the next component. What next does depends on the name
// of the scene this is saved under, so the same text serves as "7", "42" and "menu".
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
    // Pins the wait from both sides: after 60 frames the first scene is still there, and the 61st
    // brings the load.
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
    // Key "7" is set to a known 0 so that the checks below can show which key next writes: leaving
    // level 7 sets "8" to 1 and leaves "7" alone.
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

namespace quirk::test {
namespace {

// A scene with one button at the screen centre made of an Image and `components`.
std::string buttonScene(const std::string& components, const std::string& more = "") {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "position": [540, 960, 0], "components": [{"type": "Image", "size": [300, 150]}, )" +
           components + "]}" + more + "]}]}";
}

// Gives two components for buttonScene: a Button whose click calls `call` on its own object ("."),
// and the component of that type which receives it. `arg` is pasted as raw JSON, so a string needs
// its own quotes: "\"menu\"", but 5 or null as they stand.
std::string bound(const std::string& type, const std::string& call, const std::string& arg) {
    return R"({"type": "Button", "onClick": [{"target": ".", "type": ")" + type + R"(", "call": ")" + call +
           R"(", "arg": )" + arg + "}]}, {\"type\": \"" + type + "\"}";
}

struct NavCase {
    const char* name;
    std::string components;
    const char* loadKey; // "name" or "index"
    // Held as json because a load by name carries a string and a load by index a number.
    json loadValue;
    const char* sceneAfter;
};

class Navigation : public ::testing::TestWithParam<NavCase> {};

// Level "5" at build index 3; the tap on its one button asks for one load.
TEST_P(Navigation, LoadsItsSceneAndRecordsNoProgress) {
    const NavCase& c = GetParam();
    TempLevels lv;
    for (const char* s : {"a", "b", "c", "menu", "123"})
        lv.scene(s, R"({"objects": []})");
    // The build order fixes the indices: a is 0, b is 1, c is 2, "5" is 3, menu is 4 and "123" is
    // 5. Hence reload in level "5" must ask for index 3, and loadFirstLevel, which asks for index
    // 2, must land in "c".
    lv.scene("5", buttonScene(c.components)).build({"a", "b", "c", "5", "menu", "123"});
    GameRun run(lv.dir());
    run.start("5");
    run.frames(1);
    run.tap("/Canvas/B");
    run.frames(3);
    const auto loads = run.events("load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0][c.loadKey], c.loadValue);
    EXPECT_EQ(run.game().sceneName(), c.sceneAfter);
    // reloadThis may write "showad" when it starts, depending on a random draw, so that key is let
    // through. Any other key would mean that plain navigation had marked a level as reached.
    for (const auto& p : run.events("pref"))
        EXPECT_EQ(p["key"], "showad") << "recorded progress: " << p.dump();
}

// Two cases end in scene "5" again, so the scene name alone would not show that anything happened;
// the single load event does. The loadScene case passes the number 5 and must ask for the name
// "5", not for build index 5, which is "123".
INSTANTIATE_TEST_SUITE_P(
    Shell, Navigation,
    ::testing::Values(
        NavCase{"menu", R"({"type": "Button"}, {"type": "menu"})", "name", "menu", "menu"},
        NavCase{"reload", R"({"type": "Button"}, {"type": "reload"})", "index", 3, "5"},
        NavCase{"reloadThis", R"({"type": "Button"}, {"type": "reloadThis"})", "name", "123", "123"},
        NavCase{"loadScene", bound("loadThisScene", "loadScene", "5"), "name", "5", "5"},
        NavCase{"LoadWithSceneName", bound("loadSinName", "LoadWithSceneName", "\"menu\""), "name", "menu",
                "menu"},
        NavCase{"loadFirstLevel", bound("loadFirstLevelOnly", "loadFirstLevel", "null"), "index", 2, "c"},
        NavCase{"PlayRegularGame", bound("otherOrThis", "PlayRegularGame", "null"), "name", "123", "123"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SceneFlow, NextOutsideALevelDoesNothing) {
    TempLevels lv;
    // Scene "1" exists on purpose: if next took "menu" for level 0 and moved on to 1, that load
    // would succeed and be caught below.
    lv.scene("menu", kButtonScene).scene("1", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("menu");
    run.frames(1);
    run.tap("/Canvas/Next");
    run.frames(3);
    EXPECT_TRUE(run.events("pref").empty());
    EXPECT_TRUE(run.events("load").empty());
    EXPECT_EQ(run.game().sceneName(), "menu");
}

TEST(SceneFlow, NextInTheLastLevelWritesTheKeyBeforeTheLoadFails) {
    TempLevels lv;
    // Only "42" is written, so the load of "43" has no scene to find.
    lv.scene("42", kButtonScene);
    GameRun run(lv.dir());
    run.start("42");
    run.frames(1);
    run.tap("/Canvas/Next");
    run.frames(3);
    std::vector<std::string> order;
    // Reduces each event to its kind and its key, or else its name, or else nothing, which is why
    // the log entry ends in a space. Visibility changes are dropped, as they say nothing about the
    // order of write and load.
    for (const auto& e : run.allEvents())
        if (e["event"] != "active")
            order.push_back(e["event"].get<std::string>() + " " + e.value("key", e.value("name", "")));
    EXPECT_EQ(order, (std::vector<std::string>{"scene 42", "pref 43", "load 43", "load-failed 43", "log "}));
    EXPECT_EQ(run.game().getInt("43"), 1);
    EXPECT_EQ(run.game().sceneName(), "42");
    ASSERT_FALSE(run.logs().empty());
    EXPECT_NE(run.logs().back().find("\"43\""), std::string::npos);
}

// Every level scene n (build index n) carries a randomLevel button: each tap records the
// drawn number and opens that build index.
TEST(SceneFlow, RandomLevelOpensTheDrawnBuildIndexAndDrawsEveryLevel) {
    TempLevels lv;
    // The splash takes index 0 so that level n falls on index n; menu comes last at 43, outside
    // the range that may be drawn.
    std::vector<std::string> build{"splash"};
    for (int n = 1; n <= 42; ++n)
        build.push_back(std::to_string(n));
    build.push_back("menu");
    for (const auto& s : build)
        lv.scene(s, buttonScene(R"({"type": "Button"}, {"type": "randomLevel"})"));
    lv.build(build);
    // With a fixed seed of 11 the sequence of draws is the same in every run. 400 taps over 42
    // levels average more than nine draws each, enough for every level to turn up.
    GameRun run(lv.dir(), 11);
    run.start("menu");
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) {
        run.frames(1);
        run.tap("/Canvas/B");
        run.frames(2);
        const auto prefs = run.events("pref");
        const auto loads = run.events("load");
        // Each tap must add one write and one load. While the two lists are equally long, their
        // last entries belong to the same tap and can be compared.
        ASSERT_EQ(prefs.size(), loads.size());
        const int n = loads.back()["index"];
        EXPECT_EQ(prefs.back()["key"], std::to_string(n));
        EXPECT_EQ(prefs.back()["int"], 1);
        EXPECT_EQ(run.game().sceneIndex(), n);
        EXPECT_EQ(run.game().sceneName(), build[size_t(n)]);
        drawn.insert(n);
    }
    // 42 different whole numbers with 1 as the smallest and 42 as the largest can only be 1 to 42
    // with none left out.
    EXPECT_EQ(drawn.size(), 42u);
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 42);
}

TEST(SceneFlow, ReloadThisAsksForABannerAboutOnceInTenStarts) {
    TempLevels lv;
    lv.scene("123", buttonScene(R"({"type": "Button"}, {"type": "reloadThis"})"));
    GameRun run(lv.dir(), 5);
    run.start("123");
    const int starts = 1000;
    for (int i = 0; i < starts; ++i) {
        run.frames(1); // the start: the draw
        // Loads the scene afresh so that its reloadThis starts again and makes a new draw in the
        // next frame.
        run.game().loadScene("123");
    }
    const auto writes = run.events("pref");
    // One start in ten gives about 100 writes in 1000 starts. The limits lie 30 to each side,
    // roughly three standard deviations (the square root of 1000 * 0.1 * 0.9 is about 9.5).
    EXPECT_GT(writes.size(), 70u);
    EXPECT_LT(writes.size(), 130u);
    for (const auto& w : writes) {
        EXPECT_EQ(w["key"], "showad");
        EXPECT_EQ(w["int"], 1);
    }
    EXPECT_EQ(run.game().getInt("showad"), 1); // nothing here takes a pending 1 back
}

TEST(SceneFlow, ReloadThisInAHiddenPanelDrawsWhenShownAndOncePerLoad) {
    TempLevels lv;
    lv.scene("123", R"({"objects": [{"name": "Panel", "active": false, "children": [
        {"name": "R", "components": [{"type": "reloadThis"}]}]}]})");
    GameRun run(lv.dir(), 5);
    run.start("123");
    Random reference(5); // the game's generator, drawn the same way by hand
    run.frames(10);
    // Comparing takes one number from each generator, so the two stay in step for the next
    // comparison.
    EXPECT_EQ(run.game().random().next(), reference.next()); // hidden: no draw yet
    // Three showings but a single load: if every showing drew, the game's generator would be two
    // draws ahead of the reference at the end.
    for (int i = 0; i < 3; ++i) {
        run.at("/Panel").setActive(true);
        run.frames(1);
        run.at("/Panel").setActive(false);
        run.frames(1);
    }
    reference.range(0, 10); // the one draw of the first showing
    EXPECT_EQ(run.game().random().next(), reference.next());
}

TEST(SceneFlow, ReloadBringsBackTheAuthoredState) {
    TempLevels lv;
    lv.scene("5", buttonScene(R"({"type": "Button"}, {"type": "reload"})",
                              R"(, {"name": "Panel", "active": false, "position": [10, 20, 0]})"))
        .scene("x", R"({"objects": []})");
    // "5" is put at index 1, not 0, so that a reload which fell back to the first build entry
    // would open "x" and fail.
    lv.build({"x", "5"});
    GameRun run(lv.dir());
    run.start("5");
    // Taken before the first frame as the authored state. The changes below touch activity,
    // position, colour and rotation, so each of these has to be restored.
    const json authored = dumpScene(run.game());
    run.frames(2);
    run.at("/Canvas/Panel").setActive(true);
    run.at("/Canvas/Panel").transform().setPosition({99, 98, 97});
    run.get<Image>("/Canvas/B").color = colours::red;
    run.at("/Canvas/B").transform().rotateOwn({0, 0, 10});
    run.tap("/Canvas/B");
    run.frames(2);
    // The start and the reload make two scene events. Without the second, the comparison below
    // would be looking at the altered scene.
    ASSERT_EQ(run.events("scene").size(), 2u);
    EXPECT_EQ(dumpScene(run.game()), authored);
}

TEST(SceneFlow, LoadWithFileNameKeepsTheFileWhenWordsFailsToLoad) {
    TempLevels lv;
    // No "words" scene is written, so the load fails after "file" has been stored. The value stays
    // and the menu remains the current scene.
    lv.scene("menu", buttonScene(bound("loadSinName", "loadwithFileName", "\"r\"")));
    GameRun run(lv.dir());
    run.start("menu");
    run.frames(1);
    run.tap("/Canvas/B");
    run.frames(3);
    EXPECT_EQ(run.game().getString("file"), "r");
    ASSERT_EQ(run.events("pref").size(), 1u);
    EXPECT_EQ(run.events("pref")[0]["string"], "r");
    ASSERT_EQ(run.events("load-failed").size(), 1u);
    EXPECT_EQ(run.events("load-failed")[0]["name"], "words");
    EXPECT_EQ(run.game().sceneName(), "menu");
}

// The next component works through a Button on its own object. The Image is still there to be
// tapped and scene "8" exists, so the missing Button is the only thing that keeps the level from
// changing.
TEST(SceneFlow, ButtonWithoutAButtonComponentRegistersNothing) {
    TempLevels lv;
    lv.scene("7", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Next", "position": [540, 960, 0], "components": [{"type": "Image", "size": [300, 150]},
        {"type": "next"}]}]}]})")
        .scene("8", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("7");
    run.frames(1);
    run.tap("/Canvas/Next");
    run.frames(3);
    EXPECT_TRUE(run.events("pref").empty());
    EXPECT_EQ(run.game().sceneName(), "7");
}

TEST(SceneFlow, RedirectHiddenWithinTheSecondLoadsNothing) {
    TempLevels lv;
    lv.scene("first", R"({"objects": [{"name": "R", "components": [{"type": "redirect"}]}]})")
        .scene("menu", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("first");
    run.frames(30);
    // Hidden at frame 30, halfway through the wait, which ends it for good: showing the object
    // again neither resumes it nor starts a new one. The three seconds that follow reach well past
    // both frame 61 and a full second counted from the second showing.
    run.at("/R").setActive(false);
    run.frames(5);
    run.at("/R").setActive(true); // started runs once: no second routine
    run.seconds(3);
    EXPECT_TRUE(run.events("load").empty());
}

} // namespace
} // namespace quirk::test
