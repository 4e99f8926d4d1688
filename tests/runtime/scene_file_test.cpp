// Scene files: every kind of error names the file and the JSON path, with `quirk run`
// (exit 2, one line) and `quirk check` (exit 1, every problem); and what loads right.
#include "runtime/scene_file.h"
#include "shell/scene_flow.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

// Each row is a scene with one mistake and the error it must give. The fixture writes all the rows
// to disk before each of its tests. One test then runs the scenes one at a time and expects a
// single line on the error output. The other checks the whole directory at once and expects one
// line per problem. Both build the expected text from the same row, so a new kind of error needs
// only a new row, plus a prefab in the fixture if the mistake sits there.
struct BadScene {
    // Also the file's name under scenes/, so two rows with the same name would overwrite each
    // other.
    const char* name;           // the scene's name
    const char* json;           // its file
    // Matched whole, between the file name and the message. Broken JSON has no path yet, so that
    // row gives a line and column instead.
    const char* where;          // the JSON path the error names
    // Only the run test looks at this; the check test is content with file and place.
    const char* what;           // part of the message
    // Relative to the levels directory. The place is then counted from the prefab's own root, so
    // it starts at /components or /children and not at /objects.
    const char* file = nullptr; // the file named, when not the scene's own (prefabs)
};

// Keep one mistake per row, because the tests count output lines. In brokenJson the second line
// has two spaces before its brace, which puts the stray '}' at column 16. badBinding gives its
// target a loadSinName so that only the operation is wrong, while bindingTargetLacksType leaves
// that component out.
const BadScene kBadScenes[] = {
    {"unknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "/objects/0/components/0/type", "unknown component type \"Nope\""},
    {"unknownField", R"({"objects": [{"name": "A", "components": [{"type": "finish", "speed": 3}]}]})",
     "/objects/0/components/0/speed", "finish has no field \"speed\""},
    {"wrongType", R"({"objects": [{"name": "A", "children": [{"name": "B",
       "components": [{"type": "finish", "go": "yes"}]}]}]})",
     "/objects/0/children/0/components/0/go", "expected true or false"},
    {"badPath",
     R"({"objects": [{"name": "A", "components": [{"type": "finish", "winPanl": "/Canvas/Win"}]}]})",
     "/objects/0/components/0/winPanl", "no object at \"/Canvas/Win\""},
    {"brokenJson", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "line 2, column 16", "unexpected '}'"},
    {"unknownPrefab", R"({"objects": [{"name": "P", "prefab": "nope"}]})", "/objects/0/prefab",
     "no prefab \"nope\""},
    {"unknownObjectKey", R"({"objects": [{"name": "A", "colour": "red"}]})", "/objects/0/colour",
     "unknown key"},
    {"badBinding", R"({"objects": [{"name": "A", "components": [{"type": "loadSinName"},
       {"type": "Button", "onClick": [{"target": "/A", "type": "loadSinName", "call": "fly", "arg": "o"}]}]}]})",
     "/objects/0/components/1/onClick/0/call", "loadSinName has no operation \"fly\""},
    {"bindingTargetLacksType",
     R"({"objects": [{"name": "A", "components": [{"type": "Canvas"}, {"type": "Button",
       "onClick": [{"target": "/A", "type": "loadSinName", "call": "LoadWithSceneName", "arg": "menu"}]}]}]})",
     "/objects/0/components/1/onClick/0/target", "/A has no loadSinName"},
    {"badPrefabField", R"({"objects": [{"name": "P", "prefab": "badField"}]})", "/components/0/size",
     "expected a list of 2 numbers", "prefabs/badField.json"},
    {"overridesWithoutPrefab", R"({"objects": [{"name": "A", "overrides": {"B": {"active": false}}}]})",
     "/objects/0/overrides", "overrides belong to a prefab instance"},
    {"cameraAsPrefab", R"({"camera": {"prefab": "good"}})", "/camera/prefab",
     "the camera cannot be a prefab"},
    {"badPathInPrefab", R"({"objects": [{"name": "P", "prefab": "badRef"}]})",
     "/children/0/components/0/winPanl", "no object at \"Nope\"", "prefabs/badRef.json"},
    {"badOverride",
     R"({"objects": [{"name": "P", "prefab": "good", "overrides": {"Label": {"Text": {"txt": "x"}}}}]})",
     "/objects/0/overrides/Label/Text/txt", "Text has no field \"txt\""},
};

struct SceneFileErrors : ::testing::Test {
    TempLevels lv;
    void SetUp() override {
        // Two prefabs are broken in themselves. The good one lets cameraAsPrefab and badOverride
        // fail for their own reason and not for a missing prefab.
        lv.prefab("badField", R"({"name": "B", "components": [{"type": "Image", "size": 5}]})")
            .prefab("badRef", R"({"name": "R", "children": [{"name": "K", "components": [
                {"type": "finish", "winPanl": "Nope"}]}]})")
            .prefab("good",
                    R"({"name": "G", "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
        for (const BadScene& b : kBadScenes)
            lv.scene(b.name, b.json);
    }
    // For unknownType this gives scenes/unknownType.json, for badPrefabField
    // prefabs/badField.json, both inside the temporary levels.
    std::string fileOf(const BadScene& b) const {
        return b.file ? lv.path(b.file) : lv.path(std::string("scenes/") + b.name + ".json");
    }
};

TEST_F(SceneFileErrors, RunExitsWithOneLineNamingFileAndPlace) {
    for (const BadScene& b : kBadScenes) {
        std::string err;
        // Each scene gets its own run, as the first error ends it. The frame limit keeps the run
        // short if a bad scene should load after all.
        const int code = runQuirk("run --levels " + lv.dir() + " --frames 1 --scene-file " +
                                      lv.path(std::string("scenes/") + b.name + ".json"),
                                  nullptr, &err);
        EXPECT_EQ(code, 2) << b.name;
        // The colons on both sides make the place match in full: an error at a parent or a child
        // of it does not pass.
        EXPECT_NE(err.find(fileOf(b) + ": " + b.where + ": "), std::string::npos) << b.name << ": " << err;
        EXPECT_NE(err.find(b.what), std::string::npos) << b.name << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << b.name << ": " << err;
    }
}

TEST_F(SceneFileErrors, CheckListsThemAll) {
    std::string out;
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1);
    for (const BadScene& b : kBadScenes)
        EXPECT_NE(out.find(fileOf(b) + ": " + b.where + ": "), std::string::npos) << b.name << "\n" << out;
    // One line per problem: each bad scene once, and the two bad prefabs once more on their own.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), long(std::size(kBadScenes)) + 2) << out;
}

TEST(SceneFileCheck, BuildListNamingAMissingSceneIsAProblem) {
    TempLevels lv;
    // The existing scene comes first, so the expected index 1 shows that the entry itself is named
    // and not just the list.
    lv.scene("a", R"({"objects": []})").build({"a", "gone"});
    std::string out;
    EXPECT_EQ(runQuirk("check " + lv.dir(), &out), 1);
    EXPECT_NE(out.find(lv.path("build.json") + ": /scenes/1: no scene file for \"gone\""), std::string::npos)
        << out;
}

TEST(SceneFileCheck, TheGameLevelsAreValid) {
    std::string out;
    // The output is printed on failure, so the test log lists the problems found in the levels.
    EXPECT_EQ(runQuirk(std::string("check ") + QUIRK_LEVELS_DIR, &out), 0) << out;
}

// [SECTION] What loads

TEST(SceneFile, DefaultsCameraPrefabOverridesAndRelativePaths) {
    TempLevels lv;
    // The prefab starts inactive and holds a path relative to the object that carries it: from Go,
    // "../Label" is its sibling.
    lv.prefab("panel", R"({"name": "Panel", "active": false, "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "Win"}]},
        {"name": "Go", "components": [{"type": "otherOrThis", "otherGames": "../Label"}]}]})")
        .scene("s", R"({"camera": {"size": 5, "position": [1, 2, -10], "tag": "MainCamera",
          "components": [{"type": "AudioSource"}]},
        "objects": [
          {"name": "Plain"},
          {"name": "Flat", "position": [1, 2], "scale": [2, 3]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "WinPanel", "prefab": "panel", "position": [540, 960, 0],
             "overrides": {"Label": {"Text": {"text": "Next"}}, ".": {"tag": "Finish"}},
             "children": [{"name": "Extra"}]}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    GameObject& plain = run.at("/Plain");
    // Plain gives only a name, so these are the defaults for all it leaves out.
    EXPECT_EQ(plain.tag(), "Untagged");
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(plain.transform().position(), Vec3(0));
    EXPECT_EQ(plain.transform().localScale(), Vec3(1));
    // Two numbers are enough for a flat object: the missing z is 0 for a position but 1 for a
    // scale, so nothing is squashed.
    EXPECT_EQ(run.at("/Flat").transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(run.at("/Flat").transform().localScale(), Vec3(2, 3, 1));
    // The camera entry has no name of its own; it becomes a root called Camera, ahead of the
    // listed objects.
    EXPECT_EQ(run.game().roots().front()->name(), "Camera");
    EXPECT_EQ(run.get<Camera>("/Camera").size, 5.0f);
    EXPECT_EQ(run.at("/Camera").tag(), "MainCamera");
    EXPECT_EQ(run.at("/Camera").transform().position(), Vec3(1, 2, -10));
    EXPECT_NE(run.at("/Camera").get<AudioSource>(), nullptr);
    EXPECT_EQ(mainCamera(), &run.get<Camera>("/Camera"));
    GameObject& panel = run.at("/Canvas/WinPanel");
    // Nothing in the instance sets active, so the prefab's false stays. Its children are still
    // found by path below.
    EXPECT_FALSE(panel.activeSelf());
    // The override key "." means the instance's root, while "Label" is a path below it.
    EXPECT_EQ(panel.tag(), "Finish");
    EXPECT_EQ(panel.transform().position(), Vec3(540, 960, 0));
    EXPECT_EQ(run.get<Text>("/Canvas/WinPanel/Label").text, "Next");
    // Children given by the instance are added to those of the prefab and do not replace them.
    EXPECT_NE(run.find("/Canvas/WinPanel/Extra"), nullptr);
    // The path is resolved inside the instance, so it leads to the Label under WinPanel.
    EXPECT_EQ(run.get<otherOrThis>("/Canvas/WinPanel/Go").otherGames.get(),
              run.find("/Canvas/WinPanel/Label"));
}

// Even an empty scene can be looked up at /Camera; the size and position here are what a scene
// gets when it says nothing.
TEST(SceneFile, SceneWithoutCameraEntryGetsTheDefaultCamera) {
    TempLevels lv;
    lv.scene("s", R"({"objects": []})");
    GameRun run(lv.dir());
    run.start("s");
    const Camera& cam = run.get<Camera>("/Camera");
    EXPECT_TRUE(cam.orthographic());
    EXPECT_EQ(cam.size, 10.0f);
    EXPECT_EQ(run.at("/Camera").transform().position(), Vec3(0, 0, -10));
}

TEST(SceneFile, DumpRoundTripsFloatsAndListsFields) {
    TempLevels lv;
    // None of these three numbers is exact as a float, and they need different notations, which
    // makes them a fair trial for the printing.
    lv.scene("s", R"({"objects": [{"name": "A", "position": [0.1, 1e-7, 3.3333333],
        "components": [{"type": "finish", "g": "/A"}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    const json d = dumpScene(run.game());
    // The default camera is entry 0, so A is entry 1.
    ASSERT_EQ(d.size(), 2u);
    const json& a = d[1];
    EXPECT_EQ(a["path"], "/A");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a["localPosition"][i].get<float>(), run.at("/A").transform().localPosition()[i]);
    // The text must be the shortest that reads back as the same float. Widened to a double first,
    // 0.1 would print as 0.10000000149011612.
    EXPECT_EQ(a["localPosition"].dump(), "[0.1,1e-07,3.3333333]");
    EXPECT_EQ(a["components"][0]["type"], "finish");
    // An object reference is written back as a path, and one that was never set as null. Fields
    // the scene left out are listed too, with their defaults.
    EXPECT_EQ(a["components"][0]["g"], "/A");
    EXPECT_EQ(a["components"][0]["winPanl"], nullptr);
    EXPECT_EQ(a["components"][0]["go"], false);
}

} // namespace
} // namespace quirk::test
