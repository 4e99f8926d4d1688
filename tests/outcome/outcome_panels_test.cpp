// The two win rules of the outcome panels: six marks found, and the goal platform.
#include "outcome/outcome_panels.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

// [SECTION] showWinPanl

std::string marksScene(bool withFourth) {
    std::string s = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Win", "active": false}, {"name": "Lose", "active": false},
      {"name": "M1", "active": false}, {"name": "M2", "active": false}, {"name": "M3", "active": false},
      {"name": "M4", "active": false}, {"name": "M5", "active": false}, {"name": "M6", "active": false}]},
      {"name": "Rule", "components": [{"type": "showWinPanl", "winPanl": "/Canvas/Win", "losePanl": "/Canvas/Lose",
        "on": "/Canvas/M1", "tw": "/Canvas/M2", "th": "/Canvas/M3", )";
    // Without this key the rule's reference stays unset, although the object M4 is still in the
    // scene and is shown like the others.
    if (withFourth)
        s += R"("fo": "/Canvas/M4", )";
    return s + R"("fi": "/Canvas/M5", "si": "/Canvas/M6"}]}]})";
}

struct MarksCase {
    const char* name;
    std::vector<int> shown; // marks shown, in this order, one per frame
    bool lose;              // the lose panel is shown first
    bool fourthSet;         // the fourth mark's reference is set
    int winFrame;           // frame in which the win panel shows; 0 = never
};

class ShowWinPanl : public ::testing::TestWithParam<MarksCase> {};

TEST_P(ShowWinPanl, ShowsTheWinPanelInTheFrameTheLastMarkShows) {
    const MarksCase& c = GetParam();
    TempLevels lv;
    lv.scene("s", marksScene(c.fourthSet));
    GameRun run(lv.dir());
    run.start("s");
    run.frames(1);
    if (c.lose)
        run.at("/Canvas/Lose").setActive(true);
    // Frame 1 has already run, so the first mark is seen in frame 2 and the sixth in frame 7,
    // which is the winFrame of sixthShowsItAtOnce.
    for (int m : c.shown) {
        run.at("/Canvas/M" + std::to_string(m)).setActive(true);
        run.frames(1);
    }
    // Runs on so that a panel shown late, or in a case that must not win, is caught too.
    run.frames(30);
    int winFrame = 0;
    // Keeps the frame of the panel's last event, so a further change after the right frame fails
    // the comparison as well.
    for (const auto& e : run.events("active"))
        if (e["path"] == "/Canvas/Win")
            winFrame = e["frame"];
    EXPECT_EQ(winFrame, c.winFrame);
}

// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcome, ShowWinPanl,
    ::testing::Values(MarksCase{"fiveOfSix", {1, 2, 3, 4, 5}, false, true, 0},
                      MarksCase{"sixthShowsItAtOnce", {6, 5, 4, 3, 2, 1}, false, true, 7},
                      MarksCase{"losePanelShowing", {1, 2, 3, 4, 5, 6}, true, true, 0},
                      MarksCase{"unsetMarkNeverWins", {1, 2, 3, 4, 5, 6}, false, false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShowWinPanlRule, WinPanelStaysWhenAMarkHidesAgain) {
    TempLevels lv;
    lv.scene("s", marksScene(true));
    GameRun run(lv.dir());
    run.start("s");
    for (int m = 1; m <= 6; ++m)
        run.at("/Canvas/M" + std::to_string(m)).setActive(true);
    run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/Win"));
    // The rule shows the panel but does not take it back when the marks no longer all show.
    run.at("/Canvas/M3").setActive(false);
    run.frames(5);
    EXPECT_TRUE(run.shown("/Canvas/Win"));
    // Hidden by someone else, it is shown again while all marks show.
    run.at("/Canvas/M3").setActive(true);
    run.at("/Canvas/Win").setActive(false);
    run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/Win"));
}

// [SECTION] finish

const char* kFinishScene = R"({"objects": [
  {"name": "G", "position": [7, 2, 3]},
  {"name": "Platform", "position": [3, -1, 5], "components": [{"type": "finish", "winPanl": "/Win", "g": "/G"}],
   "children": [{"name": "Peg"}]},
  {"name": "S1"}, {"name": "S2"}, {"name": "S3"},
  {"name": "Win", "active": false}]})";

// The target is the platform's own x, G's height plus 4, and depth 0. G rises from 2 to 5 during
// the wait, so 5 + 4 = 9 shows that its height is read when the wait ends; the height at the start
// would have given 6.
TEST(Finish, MovesFourAboveGWithZeroDepthTwoSecondsAfterStarting) {
    TempLevels lv;
    lv.scene("s", kFinishScene);
    GameRun run(lv.dir());
    run.start("s");
    const float dt = 0.05f;
    run.frames(1, dt); // started, at game second 0.05
    run.frames(20, dt);
    run.at("/G").transform().setPosition({0, 5, -2}); // g moves during the wait
    run.frames(19, dt);                               // game second 2.0
    EXPECT_EQ(run.at("/Platform").transform().position(), Vec3(3, -1, 5));
    run.frames(1, dt); // 2.05: two seconds after started
    EXPECT_EQ(run.at("/Platform").transform().position(), Vec3(3, 9, 0));
    run.at("/G").transform().setPosition({0, -50, 0}); // once only: it does not follow
    run.frames(100, dt);
    EXPECT_EQ(run.at("/Platform").transform().position(), Vec3(3, 9, 0));
}

TEST(Finish, WithoutGNeverMoves) {
    TempLevels lv;
    lv.scene("s",
             R"({"objects": [{"name": "P", "position": [1, 1, 1], "components": [{"type": "finish"}]}]})");
    GameRun run(lv.dir());
    run.start("s");
    // Three seconds outlast the two-second wait, so a move would have happened by now.
    run.seconds(3);
    EXPECT_EQ(run.at("/P").transform().position(), Vec3(1, 1, 1));
}

struct ChildCase {
    const char* name;
    // A change is made before the frame that follows its time, so that frame is the first to see
    // the new count.
    std::vector<std::pair<float, int>> counts; // (game second, child count from then on)
    float winAt;                               // game second the panel shows; 0 = never
};

class FinishChildren : public ::testing::TestWithParam<ChildCase> {};

// The platform starts with one child; spare root objects are moved in and out.
TEST_P(FinishChildren, WinsTwoSecondsAfterAFrameWithExactlyTwo) {
    const ChildCase& c = GetParam();
    TempLevels lv;
    lv.scene("s", kFinishScene);
    GameRun run(lv.dir());
    run.start("s");
    GameObject& platform = run.at("/Platform");
    GameObject* spares[] = {&run.at("/S1"), &run.at("/S2"), &run.at("/S3")};
    float winAt = 0;
    const float dt = 0.05f;
    // At most 120 steps of 0.05, or six seconds, which is well past the latest expected win at
    // 3.55.
    for (int f = 0; f < 120 && winAt == 0; ++f) {
        for (auto [at, count] : c.counts) {
            // The clock adds up steps of 0.05 and the table holds floats, so the times are
            // compared with a small tolerance.
            if (std::abs(run.game().clock() - double(at)) > 1e-6)
                continue;
            // Peg is already one child, so count - 1 spares go under the platform and the others
            // back to the top level: for 3, S1 and S2 move in and S3 stays out.
            for (int i = 0; i < 3; ++i)
                spares[i]->setParent(i < count - 1 ? &platform : nullptr);
            ASSERT_EQ(platform.childCount(), size_t(count));
        }
        run.frames(1, dt);
        if (run.shown("/Win"))
            winAt = float(run.game().clock());
    }
    EXPECT_NEAR(winAt, c.winAt, 1e-4);
    EXPECT_EQ(run.get<finish>("/Platform").go, c.winAt != 0);
}

// A change at 0.5 is first seen in the frame ending at 0.55, and two more seconds give 2.55. Once
// two children have been seen, later counts of 1 and 3 do not stop the win, while a jump from one
// to three starts nothing.
INSTANTIATE_TEST_SUITE_P(
    Outcome, FinishChildren,
    ::testing::Values(ChildCase{"oneToTwo", {{0.5f, 2}}, 2.55f},
                      ChildCase{"twoThenBackDuringTheWait", {{0.5f, 2}, {1.0f, 1}, {1.5f, 3}}, 2.55f},
                      ChildCase{"oneToThreeFiresNothing", {{0.5f, 3}}, 0},
                      ChildCase{"threeBackToTwoFires", {{0.5f, 3}, {1.5f, 2}}, 3.55f},
                      ChildCase{"twoFromTheStart", {{0.0f, 2}}, 2.05f}, ChildCase{"stayingAtOne", {}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace quirk::test
