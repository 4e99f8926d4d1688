// The run of levels as shipped: every level scene is framed alike (home button, quit
// dialog on the back key, win panel), no placeholder is left, and every behaviour of
// the game is used by at least one shipped scene.
#include "tests/support/fixture.h"

#include "app/game_types.h"
#include "shell/quit_dialog.h"
#include "shell/scene_flow.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

namespace quirk::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kLevels = QUIRK_LEVELS_DIR;
constexpr int kLevelCount = 42;

json readJson(const fs::path& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    return json::parse(in, nullptr, false);
}

// The level scenes in the build list: "1" to "42" at build indices 1 to 42.
TEST(LevelRun, BuildListHoldsTheFortyTwoLevelsInOrder) {
    const json build = readJson(fs::path(kLevels) / "build.json");
    ASSERT_TRUE(build.contains("scenes"));
    const auto& scenes = build["scenes"];
    ASSERT_GT(scenes.size(), size_t(kLevelCount));
    for (int n = 1; n <= kLevelCount; ++n)
        EXPECT_EQ(scenes[n], std::to_string(n)) << "build index " << n;
}

bool isPlaceholder(GameRun& run) {
    return run.find("/Placeholder") != nullptr;
}

// Names of every object in the tree below `o`, `o` included.
void collectNames(const GameObject& o, std::vector<std::string>& names) {
    names.push_back(o.name());
    for (size_t i = 0; i < o.childCount(); ++i)
        collectNames(*o.child(i), names);
}

class LevelFrame : public testing::TestWithParam<int> {};

// A finished level has the home button, the win panel (hidden until won, with its Next
// button) and, as the Canvas's last child, the quit dialog that the back
// key opens; and no Skip button. Placeholders are the concern of the next test.
TEST_P(LevelFrame, HasItsHomeButtonQuitDialogAndWinPanel) {
    const std::string level = std::to_string(GetParam());
    GameRun run(kLevels);
    run.start(level);
    if (isPlaceholder(run)) {
        SUCCEED() << "level " << level << " is still a placeholder (counted by NoPlaceholderIsLeft)";
        return;
    }
    GameObject* home = run.find("/Canvas/Home");
    ASSERT_TRUE(home) << "level " << level << " has no home button";
    EXPECT_TRUE(home->get<menu>()) << level;
    EXPECT_TRUE(home->get<Button>()) << level;

    GameObject* win = run.find("/Canvas/WinPanel");
    ASSERT_TRUE(win) << "level " << level << " has no win panel";
    EXPECT_FALSE(win->activeSelf()) << level;
    ASSERT_TRUE(run.find("/Canvas/WinPanel/Next")) << level;
    EXPECT_TRUE(run.find("/Canvas/WinPanel/Next")->get<next>()) << level;

    GameObject& canvas = run.at("/Canvas");
    ASSERT_GT(canvas.childCount(), 0u);
    GameObject* quit = canvas.child(canvas.childCount() - 1);
    EXPECT_EQ(quit->name(), "QuitDialog")
        << "level " << level << ": the quit dialog is not the Canvas's last child";
    EXPECT_TRUE(quit->get<rusure>()) << level;

    std::vector<std::string> names;
    collectNames(canvas, names);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Skip"), 0)
        << "level " << level << " keeps a Skip button";

    run.frames(1);
    run.back();
    run.frames(2);
    EXPECT_TRUE(run.shown("/Canvas/QuitDialog/Dialog"))
        << "level " << level << ": the back key opens no dialog";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFrame, testing::Range(1, kLevelCount + 1),
                         [](const testing::TestParamInfo<int>& p) {
                             return "Level" + std::to_string(p.param);
                         });

std::vector<int> placeholderLevels() {
    std::vector<int> left;
    for (int n = 1; n <= kLevelCount; ++n) {
        GameRun run(kLevels);
        run.start(std::to_string(n));
        if (isPlaceholder(run))
            left.push_back(n);
    }
    return left;
}

// Every level is a real one.
TEST(LevelRun, NoPlaceholderIsLeft) {
    const std::vector<int> left = placeholderLevels();
    std::string list;
    for (int n : left)
        list += (list.empty() ? "" : ", ") + std::to_string(n);
    EXPECT_TRUE(left.empty()) << "placeholders remain: " << list;
}

// [SECTION] Behaviours used by the shipped scenes

// Adds every component type named in `node` (components and button bindings) to `types`,
// and every prefab it instantiates to `prefabs`.
void collectTypes(const json& node, std::set<std::string>& types, std::set<std::string>& prefabs) {
    if (node.is_object()) {
        if (auto p = node.find("prefab"); p != node.end() && p->is_string())
            prefabs.insert(p->get<std::string>());
        if (auto c = node.find("components"); c != node.end() && c->is_array())
            for (const auto& component : *c)
                if (component.is_object() && component.contains("type") && component["type"].is_string())
                    types.insert(component["type"].get<std::string>());
        if (auto b = node.find("onClick"); b != node.end() && b->is_array())
            for (const auto& binding : *b)
                if (binding.is_object() && binding.contains("type") && binding["type"].is_string())
                    types.insert(binding["type"].get<std::string>());
    }
    if (node.is_structured())
        for (const auto& child : node)
            collectTypes(child, types, prefabs);
}

// The component types used by the named scenes and the prefabs they use.
std::set<std::string> typesOf(const std::vector<std::string>& scenes) {
    std::set<std::string> types, prefabs, done;
    for (const auto& name : scenes)
        collectTypes(readJson(fs::path(kLevels) / "scenes" / (name + ".json")), types, prefabs);
    while (prefabs.size() > done.size()) {
        for (const auto& p : std::set<std::string>(prefabs)) {
            if (!done.insert(p).second)
                continue;
            collectTypes(readJson(fs::path(kLevels) / "prefabs" / (p + ".json")), types, prefabs);
        }
    }
    return types;
}

// The component types used by the scenes of the build list and the prefabs they use.
std::set<std::string> shippedTypes() {
    const json build = readJson(fs::path(kLevels) / "build.json");
    std::vector<std::string> scenes;
    for (const auto& name : build["scenes"])
        scenes.push_back(name.get<std::string>());
    return typesOf(scenes);
}

// Behaviour types that no shipped scene needs, each with its reason.
const std::map<std::string, std::string> kNotUsedOnPurpose = {
    // The runtime's pointer-event receiver: a base that game behaviours build on (the
    // dragger of the drag levels), registered by the runtime, not a behaviour of the game.
    {"EventReceiver", "runtime base type"},
    // Opens build index 2, which in this build list is level 2, not the first level; no
    // button of the game means that, so none is bound to it.
    {"loadFirstLevelOnly", "its build index is not the first level here"},
    // The second between a win and its panel: the game adds it to the win panel's parent
    // when a level is won, no scene names it.
    {"winHold", "added by the game when a level is won"},
};

TEST(LevelRun, EveryBehaviourIsUsedByAShippedScene) {
    registerGameTypes();
    const auto used = shippedTypes();
    std::vector<std::string> unused;
    for (const auto& [name, info] : types().all())
        if (info.behaviour && !used.count(name) && !kNotUsedOnPurpose.count(name))
            unused.push_back(name);
    std::string list;
    for (const auto& n : unused)
        list += " " + n;
    EXPECT_TRUE(unused.empty()) << unused.size() << " behaviours no shipped scene uses:" << list;
}

// The behaviours of the shell (splash, menu, level select, panels of other games and
// grown-ups) and of the matching screens: not puzzle pieces, so no level needs them.
const std::set<std::string> kNotForLevels = {
    "ButtonRa",      "admob",       "games",       "grownUps",        "isWin",       "leftSide",
    "rightSide",     "loadSinName", "menu",        "myChildrenName1", "myNameIs",    "myText",
    "nameGenerator", "openUrl",     "otherOrThis", "picture",         "reachedStar", "redirect",
    "rescue",        "rusure",      "soundSwitch", "words",
};

// Every puzzle behaviour the game has plays a part in the run itself, not only on the
// designers' pages (the gallery, the sandbox) that no player reaches.
TEST(LevelRun, EveryPuzzleBehaviourIsInALevel) {
    registerGameTypes();
    std::vector<std::string> levels;
    for (int n = 1; n <= kLevelCount; ++n)
        levels.push_back(std::to_string(n));
    const auto used = typesOf(levels);
    std::string unused;
    for (const auto& [name, info] : types().all())
        if (info.behaviour && !used.count(name) && !kNotUsedOnPurpose.count(name) &&
            !kNotForLevels.count(name))
            unused += " " + name;
    EXPECT_TRUE(unused.empty()) << "behaviours in no level:" << unused;
}

// No idea is told too often: the number pad answers at most four levels, and buttons
// pressed in an order at most three.
TEST(LevelRun, TheNumberPadAndTheButtonOrdersAreNotRepeatedTooOften) {
    struct Idea {
        const char* what;
        const char* behaviour;
        int most;
    };
    for (const Idea& idea : {Idea{"the number pad", "plus", 4}, Idea{"an order of buttons", "parent1", 3}}) {
        std::string levels;
        int count = 0;
        for (int n = 1; n <= kLevelCount; ++n)
            if (typesOf({std::to_string(n)}).count(idea.behaviour)) {
                ++count;
                levels += " " + std::to_string(n);
            }
        EXPECT_LE(count, idea.most) << idea.what << " in levels" << levels;
    }
}

// The check above reads the same files the game loads: a type it finds is one the
// registry knows (a misspelt type would fail `quirk check` too, but not silently here).
TEST(LevelRun, ShippedScenesNameOnlyKnownTypes) {
    registerGameTypes();
    for (const auto& t : shippedTypes())
        EXPECT_TRUE(types().find(t)) << t;
}

// [SECTION] Every scene from the scene kit

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every scene and generated prefab the game ships is what the scene kit
// (python3 -m tools.scenes) writes: a hand edit of a scene file (which the next run of
// the kit would lose), an edit of the kit that was not run, or a shipped scene with no
// function in the kit shows here, naming the file.
TEST(LevelRun, EveryShippedSceneComesFromTheKit) {
    const fs::path out = fs::temp_directory_path() / ("quirk-scene-kit-" + std::to_string(::getpid()));
    const fs::path root = fs::path(kLevels).parent_path();
    const std::string cmd =
        "cd '" + root.string() + "' && python3 -m tools.scenes --out '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::error_code ec;
    size_t compared = 0;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::directory_iterator(out / folder, ec)) {
            const fs::path shipped = fs::path(kLevels) / folder / entry.path().filename();
            EXPECT_EQ(fileText(entry.path()), fileText(shipped))
                << shipped << " differs from what the kit writes";
            ++compared;
        }
    for (const auto& entry : fs::directory_iterator(fs::path(kLevels) / "scenes", ec))
        EXPECT_TRUE(fs::exists(out / "scenes" / entry.path().filename()))
            << entry.path() << " has no function in tools/scenes";
    fs::remove_all(out, ec);
    EXPECT_GT(compared, 0u);
}

} // namespace
} // namespace quirk::test
