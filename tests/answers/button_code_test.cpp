/*
 * Checks the seven-button code puzzle on a small scene built as JSON: Code writes the scene to a
 * temporary level folder, starts it and lets the tests tap its buttons. A press in its right turn
 * adds its own amount to berij, while the first press out of turn and each new button after it add
 * 1, so a finished run ends at 341 only in the order 0 to 6. The check button acts once seven
 * marks show: 341 brings up the win panel, another sum shows the cross and resets the board.
 */
#include "tests/support/fixture.h"

#include "answers/button_code.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace quirk::test {
namespace {

// The check button carries parent1; its children B0..B6 are the code buttons, each with
// a hidden mark. `buttons` lets a test leave out the Button of one child.
std::string codeScene(int withoutButton = -1) {
    // The local x runs from -450 for B0 to 450 for B6 in steps of 150, so the 120-wide buttons do
    // not overlap. The default withoutButton of -1 equals no index, so each child then gets its
    // Button.
    std::string kids;
    for (int i = 0; i < 7; ++i) {
        if (i)
            kids += ",";
        kids += R"({"name": "B)" + std::to_string(i) + R"(", "position": [)" +
                std::to_string(-450 + 150 * i) +
                R"(, 700, 0], "components": [{"type": "Image", "size": [120, 120]})" +
                (i == withoutButton ? std::string() : std::string(R"(, {"type": "Button"})")) +
                R"(], "children": [{"name": "Mark", "active": false, "components": [
                    {"type": "Image", "size": [80, 80], "raycastTarget": false}]}]})";
    }
    return R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Check", "position": [540, 300, 0], "components": [
      {"type": "Image", "size": [400, 160]}, {"type": "Button"},
      {"type": "parent1", "winPanl": "/Canvas/Win", "croSS": "/Canvas/Cross"}],
     "children": [)" +
           kids + R"(]},
    {"name": "Cross", "active": false, "position": [540, 1400, 0], "components": [
      {"type": "Image", "size": [400, 400], "raycastTarget": false}, {"type": "cross"}]},
    {"name": "Win", "active": false, "position": [540, 1500, 0], "components": [
      {"type": "Image", "size": [900, 300]}]}
  ]}]})";
}

class Code {
  public:
    explicit Code(int withoutButton = -1) {
        lv.scene("code", codeScene(withoutButton));
        run = std::make_unique<GameRun>(lv.dir());
        run->start("code");
        run->frames(1);
    }
    void press(int i) { tapOn("/Canvas/Check/B" + std::to_string(i)); }
    void pressAll(const std::vector<int>& order) {
        for (int i : order)
            press(i);
    }
    void check() { tapOn("/Canvas/Check"); }
    void tapOn(const std::string& path) {
        run->tap(path);
        run->frames(2);
    }
    parent1& board() { return run->get<parent1>("/Canvas/Check"); }
    int marksShown() {
        int n = 0;
        for (int i = 0; i < 7; ++i)
            n += run->shown("/Canvas/Check/B" + std::to_string(i) + "/Mark");
        return n;
    }
    bool anyFlag() {
        parent1& b = board();
        return b.ze || b.on || b.tw || b.th || b.fo || b.fi || b.si;
    }
    TempLevels lv;
    std::unique_ptr<GameRun> run;
};

const std::vector<int> kRightOrder = {0, 1, 2, 3, 4, 5, 6};

TEST(ButtonCode, TheRightOrderRunsTheSumUpTo341AndWins) {
    Code c;
    c.pressAll(kRightOrder);
    // The steps are 9, 99, 10, 50, 62, 31 and 80: 9 + 99 = 108, 108 + 10 = 118, and so on up to
    // 261 + 80 = 341.
    EXPECT_EQ(c.run->logs(), (std::vector<std::string>{"9", "108", "118", "168", "230", "261", "341"}));
    EXPECT_EQ(c.marksShown(), 7);
    c.check();
    EXPECT_TRUE(c.run->shown("/Canvas/Win"));
    EXPECT_FALSE(c.run->shown("/Canvas/Cross"));
    EXPECT_EQ(c.marksShown(), 7);
}

// Every order that differs from the right one by one swapped pair ends at another sum;
// the check then shows the cross and clears the board.
TEST(ButtonCode, AnySwappedPairShowsTheCrossAndClearsAllMarks) {
    // Each value is the sum before the first wrong press plus 1 for it and for each press after
    // it: 0 + 7 = 7, 9 + 6 = 15, 108 + 5 = 113, 118 + 4 = 122, 168 + 3 = 171, 230 + 2 = 232. There
    // is no 262, because after six right presses the seventh is right too.
    const std::set<int> otherSums = {7, 15, 113, 122, 171, 232};
    for (int a = 0; a < 7; ++a) {
        for (int b = a + 1; b < 7; ++b) {
            SCOPED_TRACE("swapped " + std::to_string(a) + " and " + std::to_string(b));
            std::vector<int> order = kRightOrder;
            std::swap(order[size_t(a)], order[size_t(b)]);
            Code c;
            c.pressAll(order);
            EXPECT_EQ(c.marksShown(), 7);
            EXPECT_NE(c.board().berij, 341);
            EXPECT_TRUE(otherSums.count(c.board().berij)) << "sum " << c.board().berij;
            c.check();
            EXPECT_TRUE(c.run->shown("/Canvas/Cross"));
            EXPECT_FALSE(c.run->shown("/Canvas/Win"));
            EXPECT_EQ(c.marksShown(), 0);
            EXPECT_EQ(c.board().berij, 0);
            EXPECT_FALSE(c.anyFlag());
        }
    }
}

// Every one of the 5040 orders: only the right one ends at 341.
TEST(ButtonCode, OnlyOneOrderOfTheSevenEndsAt341) {
    // next_permutation reaches every order only when it starts from the sorted one, which
    // kRightOrder is; it returns false after the last.
    std::vector<int> order = kRightOrder;
    int winners = 0;
    std::set<int> sums;
    Code c;
    do {
        // One game serves all the orders, so the sum, marks and flags are reset by hand to give
        // each order an empty board. The buttons are clicked directly, with no taps or frames
        // between.
        c.run->get<parent1>("/Canvas/Check").berij = 0;
        for (int i = 0; i < 7; ++i)
            c.run->find("/Canvas/Check/B" + std::to_string(i) + "/Mark")->setActive(false);
        parent1& b = c.board();
        b.ze = b.on = b.tw = b.th = b.fo = b.fi = b.si = false;
        for (int i : order)
            c.run->get<Button>("/Canvas/Check/B" + std::to_string(i)).click();
        sums.insert(b.berij);
        if (b.berij == 341) {
            ++winners;
            EXPECT_EQ(order, kRightOrder);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(sums, (std::set<int>{7, 15, 113, 122, 171, 232, 341}));
}

TEST(ButtonCode, CheckWithSixMarksDoesNothing) {
    Code c;
    c.pressAll({0, 1, 2, 3, 4, 5});
    c.check();
    EXPECT_FALSE(c.run->shown("/Canvas/Cross"));
    EXPECT_FALSE(c.run->shown("/Canvas/Win"));
    EXPECT_EQ(c.marksShown(), 6);
    // The check must not reset an unfinished run: the sum stays 261, and the last press still adds
    // 80 to win.
    EXPECT_EQ(c.board().berij, 261);
    c.press(6);
    c.check();
    EXPECT_TRUE(c.run->shown("/Canvas/Win"));
}

TEST(ButtonCode, ARepeatedPressOnlyLogsTheSumAgain) {
    Code c;
    c.press(0);
    c.press(0);
    c.press(0);
    EXPECT_EQ(c.run->logs(), (std::vector<std::string>{"9", "9", "9"}));
    EXPECT_EQ(c.board().berij, 9);
    EXPECT_EQ(c.marksShown(), 1);
    c.pressAll({1, 2, 3, 4, 5, 6});
    c.press(3);
    EXPECT_EQ(c.run->logs().back(), "341");
    c.check();
    EXPECT_TRUE(c.run->shown("/Canvas/Win"));
}

TEST(ButtonCode, ButtonOneFirstAddsOneAndTheRunCanNoLongerWin) {
    Code c;
    c.press(1);
    EXPECT_EQ(c.board().berij, 1);
    c.press(0);
    // Button 0 has lost its turn and adds 1 instead of 9; five more ones make 7.
    EXPECT_EQ(c.board().berij, 2);
    c.pressAll({2, 3, 4, 5, 6});
    EXPECT_EQ(c.board().berij, 7);
    c.check();
    EXPECT_TRUE(c.run->shown("/Canvas/Cross"));
    EXPECT_FALSE(c.run->shown("/Canvas/Win"));
}

TEST(ButtonCode, AfterAWrongCheckAFreshRightRunWins) {
    Code c;
    // The backwards run ends at 7; the check has to return the board to its start for the next run
    // to reach 341.
    c.pressAll({6, 5, 4, 3, 2, 1, 0});
    c.check();
    ASSERT_TRUE(c.run->shown("/Canvas/Cross"));
    c.pressAll(kRightOrder);
    EXPECT_EQ(c.board().berij, 341);
    c.check();
    EXPECT_TRUE(c.run->shown("/Canvas/Win"));
}

TEST(ButtonCode, AfterTheWinButtonsStillReactButNothingChanges) {
    Code c;
    c.pressAll(kRightOrder);
    c.check();
    // Counted after the win, so a later show or hide of an object would raise it.
    const size_t shownBefore = c.run->events("active").size();
    c.press(4);
    c.check();
    EXPECT_EQ(c.run->logs().back(), "341");
    // Seven presses plus the repeat of button 4; neither check logs a line.
    EXPECT_EQ(c.run->logs().size(), 8u);
    EXPECT_EQ(c.run->events("active").size(), shownBefore);
    EXPECT_TRUE(c.run->shown("/Canvas/Win"));
}

// A child without a button stops the registration there: it and the buttons after it
// never respond, the ones before it do.
TEST(ButtonCode, AChildWithoutAButtonSilencesItAndTheRest) {
    Code c(3);
    c.pressAll({0, 1, 2, 3, 4, 5, 6});
    // B4 to B6 have Buttons but come after the gap, so their taps log nothing and the sum stops at
    // 118.
    EXPECT_EQ(c.run->logs(), (std::vector<std::string>{"9", "108", "118"}));
    EXPECT_EQ(c.marksShown(), 3);
    c.check();
    EXPECT_FALSE(c.run->shown("/Canvas/Cross"));
}

// Without a check button of its own the board registers nothing at all.
TEST(ButtonCode, WithoutItsOwnButtonNoCodeButtonResponds) {
    TempLevels lv;
    std::string scene = codeScene();
    const std::string own = R"({"type": "Image", "size": [400, 160]}, {"type": "Button"},)";
    // replace throws when given npos, so the match is confirmed first. The Image stays; only the
    // check object's Button goes.
    ASSERT_NE(scene.find(own), std::string::npos);
    scene.replace(scene.find(own), own.size(), R"({"type": "Image", "size": [400, 160]},)");
    lv.scene("code", scene);
    GameRun run(lv.dir());
    run.start("code");
    run.frames(1);
    run.tap("/Canvas/Check/B0");
    run.frames(2);
    EXPECT_TRUE(run.logs().empty());
    EXPECT_FALSE(run.shown("/Canvas/Check/B0/Mark"));
}

} // namespace
} // namespace quirk::test
