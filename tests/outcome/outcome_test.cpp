// A level ends once: whichever of its outcomes shows first, the other kind never follows.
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
    // Refused means never shown, not shown and hidden again: no trace of it at all.
    for (const char* name : {"WinPanel", "LosePanel", "TryAgain"}) {
        if (std::find(shows.begin(), shows.end(), std::string(name)) == shows.end()) {
            EXPECT_EQ(run.shownAt(std::string("/Canvas/") + name), -1) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcome, FirstOutcome,
    ::testing::Values(OrderCase{"lossThenWin", {"LosePanel", "WinPanel"}, {"LosePanel"}},
                      OrderCase{"winThenLoss", {"WinPanel", "LosePanel"}, {"WinPanel"}},
                      OrderCase{"winThenRestart", {"WinPanel", "TryAgain"}, {"WinPanel"}},
                      OrderCase{"restartThenWin", {"TryAgain", "WinPanel"}, {"TryAgain"}},
                      OrderCase{"winTwice", {"WinPanel", "WinPanel"}, {"WinPanel"}},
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
