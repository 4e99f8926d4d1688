// The game's own shell scenes: splash, menu, level select and the placeholder levels.
#include "shell/other_games.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"
#include "tests/support/gate.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace quirk::test {
namespace {

using nlohmann::json;

const std::string kLevels = QUIRK_LEVELS_DIR;

// Expects one JSON object per line and skips blank lines. Anything else on standard output makes
// json::parse throw and so fails the test.
std::vector<json> parseTrace(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(json::parse(line));
    return out;
}

// The first event of a kind matching `pred`, or null.
template <class Pred> const json* first(const std::vector<json>& trace, const std::string& kind, Pred pred) {
    // The result points into `trace`, so the vector must outlive it and must not change meanwhile.
    // The events are const here, and reading a missing key with [] on a const object is undefined,
    // so a predicate may use [] only for keys that every event of its kind carries.
    for (auto& e : trace)
        if (e["event"] == kind && pred(e))
            return &e;
    // Callers assert on the pointer before they use it.
    return nullptr;
}

TEST(ShellScenes, FromBuildIndexZeroToTheMenuThenLevelSelectThenLevelSeven) {
    TempLevels scratch;
    const std::string script = scratch.path("in.txt");
    std::ofstream(script) << "# the menu is up at frame 61\n"
                             "70 tap-on /Canvas/Play\n"
                             "80 tap-on /Canvas/Grid/Level7\n";
    std::string out, err;
    // No --scene is given, so the run begins at build index 0, as the game itself does. The levels
    // come from the shipped folder; the scratch folder holds only the script.
    ASSERT_EQ(runQuirk("run --levels " + kLevels + " --frames 100 --trace - --input " + script, &out, &err),
              0)
        << err;
    const auto trace = parseTrace(out);

    const json* splash = first(trace, "scene", [](auto& e) { return e["index"] == 0; });
    ASSERT_TRUE(splash) << out;
    EXPECT_EQ((*splash)["frame"], 0);
    EXPECT_EQ((*splash)["name"], "splash");

    // One second of 60 frames after the splash started.
    const json* menu = first(trace, "scene", [](auto& e) { return e["name"] == "menu"; });
    ASSERT_TRUE(menu);
    EXPECT_EQ((*menu)["frame"], 61);

    // A load event carries either a name or an index, so the name is read with a default instead
    // of [].
    const json* askLevels = first(trace, "load", [](auto& e) { return e.value("name", "") == "123"; });
    ASSERT_TRUE(askLevels);
    EXPECT_EQ((*askLevels)["frame"], 71);
    const json* levels = first(trace, "scene", [](auto& e) { return e["name"] == "123"; });
    ASSERT_TRUE(levels);
    // The tap scripted for frame 70 is released at 71, and both the request and the new scene fall
    // in that frame. The tap at 80 gives 81 in the same way.
    EXPECT_EQ((*levels)["frame"], 71);

    const json* askSeven = first(trace, "load", [](auto& e) { return e.value("name", "") == "7"; });
    ASSERT_TRUE(askSeven);
    EXPECT_EQ((*askSeven)["frame"], 81);
    const json* seven = first(trace, "scene", [](auto& e) { return e["name"] == "7"; });
    ASSERT_TRUE(seven);
    EXPECT_EQ((*seven)["index"], 7);

    // The banner was started once and stayed through every load.
    int creates = 0;
    // Each matching event adds true, that is 1, to the count.
    for (auto& e : trace)
        creates += e["event"] == "ad" && e["call"] == "create";
    EXPECT_EQ(creates, 1);
    EXPECT_FALSE(first(trace, "destroy", [](auto& e) { return e["path"] == "/Ads"; }));
}

TEST(ShellScenes, LevelSelectNumbersFortyTwoTilesAndMarksReachedOnes) {
    GameRun run(kLevels);
    for (int n : {1, 8, 42})
        run.game().setInt(std::to_string(n), 1);
    // A stored 2 must not count as reached: only the value 1 marks a tile, so level 9 has to look
    // like one never opened.
    run.game().setInt("9", 2);
    run.start("123");
    run.frames(2);
    GameObject& grid = run.at("/Canvas/Grid");
    ASSERT_EQ(grid.childCount(), 42u);
    for (int i = 0; i < 42; ++i) {
        // Child 0 of a tile is its number and child 1 its star; the checks below rely on that
        // order in the scene file.
        GameObject& tile = *grid.child(size_t(i));
        EXPECT_EQ(tile.child(0)->get<Text>()->text, std::to_string(i + 1));
        const bool reached = i + 1 == 1 || i + 1 == 8 || i + 1 == 42;
        EXPECT_EQ(tile.get<Image>()->color == colours::cyan, reached) << "level " << i + 1;
        EXPECT_EQ(tile.child(1)->activeSelf(), reached) << "level " << i + 1 << "'s star";
        // Touch targets of at least 140 px, clear of the banner.
        Vec2 c, e;
        // rect fills in the centre and the full size, so c.y - e.y / 2 is the tile's edge on the
        // banner's side. A tile 140 high centred at y = 240 would just pass, with its edge at 170.
        tile.get<Image>()->rect(c, e);
        EXPECT_GE(std::min(e.x, e.y), 140.0f);
        EXPECT_GE(c.y - e.y / 2, 170.0f);
    }
}

TEST(ShellScenes, LevelSelectBackButtonAndDialog) {
    GameRun run(kLevels);
    run.start("123");
    run.frames(1);
    run.back();
    run.frames(1);
    ASSERT_TRUE(run.shown("/Canvas/QuitDialog/Dialog"));
    // The dialog has to be closed before Back is tapped, and the check on it stops the test here
    // if it is still open.
    run.tap("/Canvas/QuitDialog/Dialog/Card/Stay");
    run.frames(2);
    ASSERT_FALSE(run.shown("/Canvas/QuitDialog/Dialog"));
    run.tap("/Canvas/Back");
    run.frames(2);
    EXPECT_EQ(run.game().sceneName(), "menu");
}

// Each menu button, what it writes under "file" ("" for nothing) and the scene it asks for.
struct MenuCase {
    const char* button;
    const char* file;
    const char* scene;
};
// The button name serves as the case name. GoogleTest needs these to be unique within a suite, and
// no two cases share a button.
std::string caseName(const MenuCase& c) {
    return c.button;
}

class MenuButtons : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuButtons, OpenTheirScreens) {
    const MenuCase c = GetParam();
    GameRun run(kLevels);
    run.start("menu");
    run.frames(1);
    run.tap(std::string("/Canvas/") + c.button);
    run.frames(2);
    // Three buttons open the same "words" scene and differ only in the letter stored under "file",
    // so the scene name alone would not tell them apart. A button that stores nothing must leave
    // the key reading as empty.
    EXPECT_EQ(run.game().getString("file"), c.file);
    auto loads = run.events("load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["name"], c.scene);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuButtons,
                         ::testing::Values(MenuCase{"Play", "", "123"}, MenuCase{"Opposites", "o", "words"},
                                           MenuCase{"Rhymes", "r", "words"},
                                           MenuCase{"SameMeaning", "s", "words"},
                                           MenuCase{"Pictures", "", "pictures"}),
                         CaseName());

TEST(ShellScenes, MenuOpensTheOtherGamesPanelAndItsEntriesPointAtExampleCom) {
    GameRun run(kLevels);
    run.start("menu");
    run.frames(1);
    // The reference is used through all the rounds below, which holds because nothing in this test
    // loads another scene.
    GameObject& entries = run.at("/Canvas/GamesPanel/Entries");
    // One child more than the 40 games: index 0 is not an entry, so GameN is child N and the loops
    // over entries start at 1.
    ASSERT_EQ(entries.childCount(), 41u);
    std::set<std::string> urls;
    for (size_t i = 1; i <= 40; ++i) {
        auto* entry = entries.child(i)->get<openUrl>();
        ASSERT_TRUE(entry) << "entry " << i;
        EXPECT_EQ(entry->url.rfind("https://example.com/", 0), 0u) << entry->url;
        urls.insert(entry->url);
    }
    EXPECT_EQ(urls.size(), 40u) << "every entry has its own address";

    // Three rounds close the panel with Done, Close and Done again, so each button is also
    // followed by a reopening or follows one.
    for (int round = 0; round < 3; ++round) {
        run.tap("/Canvas/MoreGames");
        run.frames(2);
        ASSERT_TRUE(run.shown("/Canvas/GamesPanel"));
        const int k = run.get<games>("/Canvas/GamesPanel/Entries").bt;
        int shown = 0;
        for (size_t i = 0; i < entries.childCount(); ++i)
            shown += entries.child(i)->activeInScene();
        EXPECT_EQ(shown, 4);
        // Press the first entry of the group, then close with one of the two close buttons.
        const std::string entry = "/Canvas/GamesPanel/Entries/Game" + std::to_string(4 * k - 3);
        // Events pile up over the whole run, so each round compares with the count from before its
        // own press.
        const size_t opened = run.events("open-url").size();
        run.tap(entry);
        run.frames(2);
        EXPECT_EQ(run.events("open-url").size(), opened) << "the grown-ups' gate comes first";
        ASSERT_TRUE(run.shown("/Canvas/GamesPanel/Gate/Check"));
        passGate(run, "/Canvas/GamesPanel/Gate");
        ASSERT_EQ(run.events("open-url").size(), opened + 1);
        // The child index is the same number as in the entry's name: k = 3 gives 4 * 3 - 3 = 9, so
        // Game9 is pressed and child 9 must hold the address that was opened.
        EXPECT_EQ(run.events("open-url").back()["url"],
                  entries.child(size_t(4 * k - 3))->get<openUrl>()->url);
        EXPECT_FALSE(run.shown("/Canvas/GamesPanel/Gate/Check"));
        run.tap(round % 2 ? "/Canvas/GamesPanel/Close" : "/Canvas/GamesPanel/Done");
        run.frames(2);
        ASSERT_FALSE(run.shown("/Canvas/GamesPanel"));
    }
}

TEST(ShellScenes, MenuQuitButtonAndBackKeyOpenTheDialogWhoseQuitEndsTheGame) {
    GameRun run(kLevels);
    run.start("menu");
    run.frames(1);
    run.tap("/Canvas/Leave");
    run.frames(2);
    ASSERT_TRUE(run.shown("/Canvas/QuitDialog/Dialog"));
    // Closing in between makes the back key open the dialog itself; otherwise the dialog left by
    // the Leave button would satisfy the next check.
    run.tap("/Canvas/QuitDialog/Dialog/Card/Stay");
    run.frames(2);
    run.back();
    run.frames(1);
    ASSERT_TRUE(run.shown("/Canvas/QuitDialog/Dialog"));
    // The dialog covers the menu: a press on the Play button's place does nothing.
    run.tap("/Canvas/Play");
    run.frames(2);
    EXPECT_TRUE(run.events("load").empty());
    run.tap("/Canvas/QuitDialog/Dialog/Card/Quit");
    run.frames(2);
    EXPECT_TRUE(run.game().quitRequested());
    // One tap gives one quit event, even though another frame may run after the request.
    EXPECT_EQ(run.events("quit").size(), 1u);
}

} // namespace
} // namespace quirk::test
