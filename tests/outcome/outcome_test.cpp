// A level ends once: whichever of its outcomes shows first, the other kind never follows;
// a win is seen for a second before its panel shows.
#include "outcome/outcome.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

const char* kOutcomes = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Mark", "active": false},
  {"name": "TryAgain", "active": false, "components": [{"type": "restartSoon", "seconds": 0.5}]},
  {"name": "WinPanel", "active": false}, {"name": "LosePanel", "active": false}]}]})";

struct OrderCase {
    const char* name;
    std::vector<const char*> asked; // shown through showOutcome, in this order, a frame apart
    std::vector<const char*> shows; // what shows at the end (of WinPanel, LosePanel, TryAgain, Mark)
};

class FirstOutcome : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FirstOutcome, KeepsTheOtherKindHidden) {
    const OrderCase& c = GetParam();
    TempLevels lv;
    lv.scene("s", kOutcomes).build({"s"});
    GameRun run(lv.dir());
    run.startIndex(0);
    run.frames(1);
    std::vector<bool> answers;
    for (const char* name : c.asked) {
        answers.push_back(showOutcome(run.at(std::string("/Canvas/") + name)));
        run.frames(1);
    }
    for (int f = 0; f < 90 && winOnItsWay(run.at("/Canvas")); ++f)
        run.frames(1); // a win panel on its way shows
    std::vector<std::string> shows;
    for (const char* name : {"WinPanel", "LosePanel", "TryAgain", "Mark"})
        if (run.shown(std::string("/Canvas/") + name))
            shows.push_back(name);
    EXPECT_EQ(shows, std::vector<std::string>(c.shows.begin(), c.shows.end()));
    for (size_t i = 0; i < answers.size(); ++i) {
        const std::string name = c.asked[i];
        const bool shown = std::find(shows.begin(), shows.end(), name) != shows.end();
        EXPECT_EQ(answers[i], shown) << "showOutcome's answer for " << name;
    }
    // Refused means never shown, not shown and hidden again: no trace of it at all, and a
    // refused win leaves nothing on its way.
    for (const char* name : {"WinPanel", "LosePanel", "TryAgain"}) {
        if (std::find(shows.begin(), shows.end(), std::string(name)) == shows.end()) {
            EXPECT_EQ(run.shownAt(std::string("/Canvas/") + name), -1) << name;
        }
    }
    EXPECT_FALSE(winOnItsWay(run.at("/Canvas")));
    EXPECT_EQ(run.find("/Canvas/Shield"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Outcome, FirstOutcome,
    ::testing::Values(OrderCase{"lossThenWin", {"LosePanel", "WinPanel"}, {"LosePanel"}},
                      OrderCase{"winThenLoss", {"WinPanel", "LosePanel"}, {"WinPanel"}},
                      OrderCase{"winThenRestart", {"WinPanel", "TryAgain"}, {"WinPanel"}},
                      OrderCase{"restartThenWin", {"TryAgain", "WinPanel"}, {"TryAgain"}},
                      OrderCase{"winTwice", {"WinPanel", "WinPanel"}, {"WinPanel"}},
                      // A loss asked for while the win panel is on its way is refused too.
                      OrderCase{"winThenLossAtOnce", {"WinPanel", "Mark", "LosePanel"}, {"WinPanel", "Mark"}},
                      OrderCase{"winThenRestartAtOnce", {"WinPanel", "TryAgain"}, {"WinPanel"}},
                      // Anything else is simply shown, whatever the outcome.
                      OrderCase{"markAfterLoss", {"LosePanel", "Mark"}, {"LosePanel", "Mark"}},
                      OrderCase{"markAfterWin", {"WinPanel", "Mark"}, {"WinPanel", "Mark"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Panels of another parent are another screen's: they do not decide this one.
TEST(Outcome, OnlySiblingsDecide) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "A", "children": [{"name": "LosePanel"}]},
      {"name": "B", "children": [{"name": "WinPanel", "active": false}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    EXPECT_TRUE(showOutcome(run.at("/B/WinPanel")));
}

// The result stays in sight for a second of game time, then the panel shows, once; all
// that time the level counts as won and the cross, the lose panel and the card are refused.
TEST(Outcome, AWinPanelShowsASecondAfterTheWin) {
    TempLevels lv;
    lv.scene("s", kOutcomes).build({"s"});
    GameRun run(lv.dir());
    run.startIndex(0);
    run.frames(1);
    const int wonAt = int(run.frame());
    EXPECT_TRUE(showOutcome(run.at("/Canvas/WinPanel")));
    EXPECT_TRUE(winOnItsWay(run.at("/Canvas")));
    const int frames = int(kResultSeconds * 60.0f);
    for (int f = 1; f < frames; ++f) {
        run.frames(1);
        ASSERT_FALSE(run.shown("/Canvas/WinPanel")) << "shown " << f << " frames after the win";
        EXPECT_TRUE(showOutcome(run.at("/Canvas/WinPanel"))) << "asked again while on its way";
        EXPECT_FALSE(showOutcome(run.at("/Canvas/LosePanel")));
    }
    tryAgain(ObjectRef(run.find("/Canvas/TryAgain")));
    run.frames(2);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(winOnItsWay(run.at("/Canvas")));
    const int shownAt = run.shownAt("/Canvas/WinPanel");
    EXPECT_GE(shownAt - wonAt, frames);
    EXPECT_LE(shownAt - wonAt, frames + 1);
    int shows = 0;
    for (const auto& e : run.events("active"))
        shows += e["path"] == "/Canvas/WinPanel" && e["value"] == true;
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(run.shownAt("/Canvas/LosePanel"), -1);
    EXPECT_EQ(run.shownAt("/Canvas/TryAgain"), -1);
    run.frames(60);
    EXPECT_TRUE(run.events("load").empty()) << "the card's reload ran after the win";
}

// A press in the second after a win reaches nothing of the level (the number on the pad
// stays as it was won); once the panel shows, the level's interface takes presses again
// where the panel leaves it uncovered.
TEST(Outcome, PressesWhileTheWinIsOnItsWayReachNothing) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Display", "position": [540, 900, 0], "components": [{"type": "Text", "text": "3", "size": [300, 150]}]},
      {"name": "Plus", "position": [830, 900, 0], "components": [
        {"type": "Image", "size": [160, 160]}, {"type": "Button"}, {"type": "plus", "no_of_balls": "/Canvas/Display"}]},
      {"name": "WinPanel", "active": false, "position": [540, 1600, 0], "components": [
        {"type": "Image", "size": [600, 300]}]}]}]})")
        .build({"s"});
    GameRun run(lv.dir());
    run.startIndex(0);
    run.frames(1);
    ASSERT_TRUE(showOutcome(run.at("/Canvas/WinPanel")));
    run.tap("/Canvas/Plus");
    run.frames(3);
    run.pressAt({830, 900});
    run.frames(20);
    run.release();
    run.frames(2);
    EXPECT_EQ(run.get<Text>("/Canvas/Display").text, "3");
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    run.seconds(kResultSeconds);
    ASSERT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_EQ(run.find("/Canvas/Shield"), nullptr) << "the cover stays after the panel shows";
    run.tap("/Canvas/Plus");
    run.frames(3);
    EXPECT_EQ(run.get<Text>("/Canvas/Display").text, "4");
}

// A scene whose win panel hangs at the top, or under a hidden parent, has no second to
// keep: the panel shows at once (or as its parent allows).
TEST(Outcome, AWinPanelWithoutAShownParentShowsAtOnce) {
    TempLevels lv;
    lv.scene("s", R"({"objects": [{"name": "WinPanel", "active": false}]})").build({"s"});
    GameRun run(lv.dir());
    run.startIndex(0);
    run.frames(1);
    EXPECT_TRUE(showOutcome(run.at("/WinPanel")));
    EXPECT_TRUE(run.shown("/WinPanel"));
}

TEST(Outcome, TheTryAgainCardReloadsTheLevelAfterItsTime) {
    TempLevels lv;
    lv.scene("s", kOutcomes).build({"s"});
    GameRun run(lv.dir());
    run.startIndex(0);
    run.frames(1);
    GameObject* card = run.find("/Canvas/TryAgain");
    ASSERT_TRUE(card);
    tryAgain(ObjectRef(card));
    tryAgain(ObjectRef(card)); // asked again while it shows: still one reload
    const auto loadsBefore = run.events("load").size();
    run.frames(25); // under the card's half second
    EXPECT_EQ(run.events("load").size(), loadsBefore);
    run.frames(10);
    ASSERT_EQ(run.events("load").size(), loadsBefore + 1);
    EXPECT_EQ(run.events("load").back().value("index", -2), 0);
    EXPECT_FALSE(run.shown("/Canvas/TryAgain")) << "the level starts afresh";
}

TEST(Outcome, TryAgainAfterAWinDoesNotReload) {
    TempLevels lv;
    lv.scene("s", kOutcomes).build({"s"});
    GameRun run(lv.dir());
    run.startIndex(0);
    run.frames(1);
    showOutcome(run.at("/Canvas/WinPanel"));
    run.seconds(kResultSeconds + 0.1f);
    const auto loadsBefore = run.events("load").size();
    tryAgain(ObjectRef(run.find("/Canvas/TryAgain")));
    run.frames(60);
    EXPECT_EQ(run.events("load").size(), loadsBefore);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
}

TEST(Outcome, TryAgainWithoutACardReloadsAtOnce) {
    TempLevels lv;
    lv.scene("s", kOutcomes).build({"s"});
    GameRun run(lv.dir());
    run.startIndex(0);
    run.frames(1);
    const auto loadsBefore = run.events("load").size();
    tryAgain(ObjectRef());
    run.frames(1);
    EXPECT_EQ(run.events("load").size(), loadsBefore + 1);
}

} // namespace
} // namespace quirk::test
