/*
 * Checks the level-select grid: how its buttons are numbered, which ones show as reached, and
 * which scene a press opens. Scenes are built as JSON with wrong labels, so a right label can only
 * come from the numbering. The order matters: labels are written at load, each button reads its
 * label as a pref key at started to choose its colour, and a press reads the label again as the
 * scene to open.
 */
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace quirk::test {
namespace {

using nlohmann::json;

// The same colour as the "#FFEEDD" in the scenes, so a tile that compares equal to it has not been
// recoloured.
const Colour kAuthored = Colour::rgb(0xFFEEDD);

// A level-select grid of `n` buttons whose authored labels are deliberately wrong
// (out of order, not numbers, wrong size), as a careless scene might have them.
json gridScene(int n) {
    json tiles = json::array();
    for (int i = 0; i < n; ++i) {
        // Tiles stand six to a row, 160 apart and 140 wide, so a tap cannot land on a neighbour:
        // child 7 is at x 260, y 1540. Odd children are labelled "x" and even ones 99 - i, so
        // child 2 says "97" where "3" belongs.
        tiles.push_back(
            {{"name", "B" + std::to_string(i)},
             {"position", {100 + (i % 6) * 160, 1700 - (i / 6) * 160, 0}},
             {"components",
              {{{"type", "Image"}, {"size", {140, 140}}, {"color", "#FFEEDD"}},
               {{"type", "Button"}},
               {{"type", "ButtonRa"}},
               {{"type", "reachedStar"}, {"mark", "Star"}}}},
             {"children",
              {{{"name", "Label"},
                {"components",
                 {{{"type", "Text"}, {"text", i % 2 ? "x" : std::to_string(99 - i)}, {"fontSize", 20}}}}},
               {{"name", "Star"}, {"active", false}, {"components", {{{"type", "Image"}}}}}}}});
    }
    return {{"objects",
             {{{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "Grid"}, {"components", {{{"type", "nameGenerator"}}}}, {"children", tiles}}}}}}}};
}

// A levels folder with the grid as "123" and empty level scenes "1".."42".
struct GridLevels {
    TempLevels lv;
    // Only the grid's size follows n; the 42 level scenes are written in any case.
    explicit GridLevels(int n = 42) {
        std::vector<std::string> build{"123"};
        lv.scene("123", gridScene(n).dump());
        for (int i = 1; i <= 42; ++i) {
            lv.scene(std::to_string(i), R"({"objects": []})");
            build.push_back(std::to_string(i));
        }
        lv.build(build);
    }
};

// Child indexes start at 0 and levels at 1, so tile(6) is the button for level 7.
std::string tile(int childIndex) {
    return "/Canvas/Grid/B" + std::to_string(childIndex);
}

TEST(LevelSelect, NumbersTheButtonsInChildOrderAtFontSize50) {
    GridLevels g;
    GameRun run(g.lv.dir());
    run.start("123");
    // The labels are in place at load, before any started hook reads them.
    for (int i = 0; i < 42; ++i) {
        auto& label = run.get<Text>(tile(i) + "/Label");
        EXPECT_EQ(label.text, std::to_string(i + 1)) << "child " << i;
        EXPECT_EQ(label.fontSize, 50) << "child " << i;
    }
}

TEST(LevelSelect, GridStopsAtTheFirstButtonWithoutALabel) {
    TempLevels lv;
    json scene = gridScene(4);
    // Button 2 loses its label: buttons 0 and 1 are numbered, 2 and 3 keep what they had.
    auto& tiles = scene["objects"][0]["children"][0]["children"];
    // Child 0 of a tile is its label, so erasing it leaves the star as the only child.
    tiles[2]["children"].erase(0);
    tiles[2]["components"] = json::array({{{"type", "Image"}}, {{"type", "Button"}}});
    lv.scene("123", scene.dump());
    GameRun run(lv.dir());
    run.start("123");
    EXPECT_EQ(run.get<Text>(tile(0) + "/Label").text, "1");
    EXPECT_EQ(run.get<Text>(tile(1) + "/Label").text, "2");
    // Child 3 is odd, so it was authored as "x" at size 20. Finding both unchanged shows that the
    // numbering stopped at child 2 instead of skipping it.
    EXPECT_EQ(run.get<Text>(tile(3) + "/Label").text, "x");
    EXPECT_EQ(run.get<Text>(tile(3) + "/Label").fontSize, 20);
}

// The value under level key "7" and whether the button labelled 7 turns cyan.
struct KeyCase {
    std::optional<int> value; // nullopt: the key is missing
    bool cyan;
    friend std::string caseName(const KeyCase& c) {
        return c.value ? "value " + std::to_string(*c.value) : "missing";
    }
};

class LevelKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LevelKey, OnlyAOneColoursTheButtonAndShowsItsStar) {
    GridLevels g;
    GameRun run(g.lv.dir());
    // Has to come before the start: the colour is chosen at started, and a later write does not
    // change it.
    if (GetParam().value)
        run.game().setInt("7", *GetParam().value);
    run.start("123");
    run.frames(2);
    // Goes through the whole grid, so a key that also coloured some other button would fail here.
    for (int i = 0; i < 42; ++i) {
        const bool reached = GetParam().cyan && i == 6; // the button at child index 6 reads key "7"
        EXPECT_EQ(run.get<Image>(tile(i)).color, reached ? colours::cyan : kAuthored) << "child " << i;
        EXPECT_EQ(run.at(tile(i) + "/Star").activeSelf(), reached) << "child " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, LevelKey,
                         ::testing::Values(KeyCase{std::nullopt, false}, KeyCase{0, false}, KeyCase{1, true},
                                           KeyCase{2, false}, KeyCase{-1, false}),
                         CaseName());

TEST(LevelSelect, EveryButtonOpensItsLevelReachedOrNot) {
    GridLevels g;
    for (int i = 0; i < 42; ++i) {
        // A new run for each button keeps the load events of earlier presses out of the count.
        GameRun run(g.lv.dir());
        // Children 0, 3, 6 and so on are marked as reached, so buttons of both kinds get pressed.
        if (i % 3 == 0)
            run.game().setInt(std::to_string(i + 1), 1);
        run.start("123");
        run.frames(1);
        const size_t prefsBefore = run.events("pref").size();
        run.tap(tile(i));
        run.frames(3);
        // Starting at "123" traces no load event, so the one expected here belongs to the press.
        ASSERT_EQ(run.events("load").size(), 1u) << "child " << i;
        EXPECT_EQ(run.events("load")[0]["name"], std::to_string(i + 1));
        EXPECT_EQ(run.game().sceneName(), std::to_string(i + 1));
        EXPECT_EQ(run.events("pref").size(), prefsBefore) << "opening a level records nothing";
    }
}

TEST(LevelSelect, ButtonLoadsTheLabelAsItReadsAtThePress) {
    GridLevels g;
    GameRun run(g.lv.dir());
    run.start("123");
    run.frames(1);
    // The numbering gave this button "1". Ending up in scene 12 shows that the press reads the
    // text anew and does not use a value kept from started.
    run.get<Text>(tile(0) + "/Label").text = "12";
    run.tap(tile(0));
    run.frames(3);
    EXPECT_EQ(run.game().sceneName(), "12");
}

TEST(LevelSelect, AButtonWithoutALabelNeitherColoursNorLoads) {
    TempLevels lv;
    lv.scene("123", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "position": [540, 960, 0], "components": [
        {"type": "Image", "size": [200, 200], "color": "#FFEEDD"}, {"type": "Button"}, {"type": "ButtonRa"}]}]}]})")
        .scene("1", R"({"objects": []})");
    GameRun run(lv.dir());
    run.game().setInt("", 1);
    run.start("123");
    run.frames(1);
    // The button has no label to name a scene, so the press must leave no load event, although a
    // scene "1" exists.
    run.tap("/Canvas/B");
    run.frames(3);
    EXPECT_EQ(run.get<Image>("/Canvas/B").color, kAuthored);
    EXPECT_TRUE(run.events("load").empty());
}

TEST(LevelSelect, ALevelReachedByNextShowsCyanOnTheNextVisitNotBefore) {
    GridLevels g;
    // Level 7 with a next button, and a way back to the grid.
    g.lv.scene("7", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Next", "position": [540, 960, 0], "components": [
        {"type": "Image", "size": [300, 150]}, {"type": "Button"}, {"type": "next"}]}]}]})");
    GameRun run(g.lv.dir());
    run.start("123");
    run.frames(1);
    // Written while the screen is open: the colour is decided at started and stays.
    run.game().setInt("9", 1);
    run.frames(3);
    EXPECT_EQ(run.get<Image>(tile(8)).color, kAuthored);

    run.tap(tile(6));
    run.frames(3);
    ASSERT_EQ(run.game().sceneName(), "7");
    // The next button records the level it leads to, 8, and not the one being left, which is why 7
    // stays unreached below.
    run.tap("/Canvas/Next");
    run.frames(3);
    ASSERT_EQ(run.game().sceneName(), "8");
    EXPECT_EQ(run.game().getInt("8"), 1);

    // Loading the scene again makes new buttons, whose started reads the stored keys afresh.
    run.game().loadScene("123");
    run.frames(2);
    EXPECT_EQ(run.get<Image>(tile(7)).color, colours::cyan); // level 8
    EXPECT_EQ(run.get<Image>(tile(8)).color, colours::cyan); // level 9, written earlier
    EXPECT_EQ(run.get<Image>(tile(6)).color, kAuthored);     // level 7 itself was not recorded
}

} // namespace
} // namespace quirk::test
