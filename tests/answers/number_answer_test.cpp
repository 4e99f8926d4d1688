/*
 * Checks the counting screen, where minus, plus and OK work together through the text of one
 * display. Plus and minus read that text as a whole number and write back the number one higher or
 * lower; OK compares the text itself with the answer, then shows the win panel or the cross.
 * Counting builds the scene from a display and an answer, starts it and runs one frame; each press
 * is a tap followed by two frames, after which the tests look at the display, the visible objects
 * and the trace events.
 */
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include "answers/number_answer.h"

#include <climits>

namespace quirk::test {
namespace {

// A counting screen: the display between minus and plus, OK below, the cross and the
// win panel hidden.
std::string countingScene(const std::string& display, const std::string& answer) {
    // dump() quotes and escapes both texts, so an empty or odd one still gives valid JSON.
    return R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Display", "position": [540, 900, 0], "components": [
      {"type": "Text", "text": )" +
           Trace::json(display).dump() + R"(, "size": [300, 150]}]},
    {"name": "Minus", "position": [250, 900, 0], "components": [
      {"type": "Image", "size": [160, 160]}, {"type": "Button"},
      {"type": "minus", "no_of_balls": "/Canvas/Display"}]},
    {"name": "Plus", "position": [830, 900, 0], "components": [
      {"type": "Image", "size": [160, 160]}, {"type": "Button"},
      {"type": "plus", "no_of_balls": "/Canvas/Display"}]},
    {"name": "OK", "position": [540, 500, 0], "components": [
      {"type": "Image", "size": [400, 160]}, {"type": "Button"},
      {"type": "ok", "answer": )" +
           Trace::json(answer).dump() + R"(, "winPanl": "/Canvas/Win",
       "loseCross": "/Canvas/Cross", "no_of_balls": "/Canvas/Display"}]},
    {"name": "Cross", "active": false, "position": [540, 1400, 0], "components": [
      {"type": "Image", "size": [400, 400], "raycastTarget": false}, {"type": "cross"}]},
    {"name": "Win", "active": false, "position": [540, 1000, 0], "components": [
      {"type": "Image", "size": [900, 400]}]}
  ]}]})";
}

class Counting {
  public:
    Counting(const std::string& display, const std::string& answer) {
        lv.scene("count", countingScene(display, answer));
        run = std::make_unique<GameRun>(lv.dir());
        run->start("count");
        run->frames(1);
    }
    void press(const std::string& button) {
        run->tap("/Canvas/" + button);
        run->frames(2);
    }
    std::string display() { return run->get<Text>("/Canvas/Display").text; }
    // How many times the object was shown (its flag set from hidden to shown).
    size_t showings(const std::string& path) {
        // Counts trace events, not the present state, because the cross hides itself again and a
        // later look would miss it.
        size_t n = 0;
        for (const auto& e : run->events("active"))
            if (e["path"] == path && e["value"] == true)
                ++n;
        return n;
    }
    TempLevels lv;
    std::unique_ptr<GameRun> run;
};

TEST(NumberAnswer, MinusFromZeroGoesNegativeAndPlusComesBack) {
    Counting c("0", "1");
    c.press("Minus");
    EXPECT_EQ(c.display(), "-1");
    c.press("Plus");
    EXPECT_EQ(c.display(), "0");
    c.press("Plus");
    EXPECT_EQ(c.display(), "1");
    c.press("OK");
    EXPECT_TRUE(c.run->shown("/Canvas/Win"));
}

TEST(NumberAnswer, PlusAndMinusRememberTheValueTheyWrote) {
    Counting c("41", "x");
    c.press("Plus");
    c.press("Plus");
    c.press("Minus");
    // The display goes 42, 43, 42. Plus last wrote 43 and minus 42, so a press of one button
    // leaves the other's stored value alone.
    EXPECT_EQ(c.display(), "42");
    EXPECT_EQ(c.run->get<plus>("/Canvas/Plus").i, 43);
    EXPECT_EQ(c.run->get<minus>("/Canvas/Minus").i, 42);
}

// Texts that do not read as a whole number: plus and minus change nothing, OK still
// compares the text as it stands.
class NotANumber : public testing::TestWithParam<const char*> {};

TEST_P(NotANumber, StopsPlusAndMinusButNotOk) {
    // The same text serves as display and answer, so OK wins only if the two presses left the
    // display untouched.
    Counting c(GetParam(), GetParam());
    c.press("Plus");
    c.press("Minus");
    EXPECT_EQ(c.display(), GetParam());
    EXPECT_EQ(c.run->get<plus>("/Canvas/Plus").i, 0);
    c.press("OK");
    EXPECT_TRUE(c.run->shown("/Canvas/Win"));
}

// The spaces, the plus sign and the fraction show that the whole text must be a plain number;
// 99999999999 has only digits but exceeds the 32-bit maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(Texts, NotANumber,
                         testing::Values("", "abc", "+3", "1.5", " 4", "4 ", "--2", "-", "99999999999"),
                         CaseName());

struct FirstOk {
    const char* display;
    const char* answer;
    bool wins;
};
std::string caseName(const FirstOk& c) {
    // An empty text would leave a gap in the name: {"", "0"} becomes "shows nothing for 0".
    auto text = [](const char* t) { return *t ? std::string(t) : std::string("nothing"); };
    return "shows " + text(c.display) + " for " + text(c.answer);
}

class FirstOkPress : public testing::TestWithParam<FirstOk> {};

// Before any press the authored text is compared as it is, character by character.
TEST_P(FirstOkPress, ComparesTheAuthoredTextExactly) {
    const FirstOk& p = GetParam();
    Counting c(p.display, p.answer);
    c.press("OK");
    EXPECT_EQ(c.run->shown("/Canvas/Win"), p.wins);
    EXPECT_EQ(c.showings("/Canvas/Cross"), p.wins ? 0u : 1u);
    EXPECT_EQ(c.display(), p.display);
}

// 07 and 7 are equal as numbers but not as text, so that pair must lose both ways round; two empty
// texts match.
INSTANTIATE_TEST_SUITE_P(Cases, FirstOkPress,
                         testing::Values(FirstOk{"7", "7", true}, FirstOk{"07", "07", true},
                                         FirstOk{"07", "7", false}, FirstOk{"7", "07", false},
                                         FirstOk{"-3", "-3", true}, FirstOk{"7", "7 ", false},
                                         FirstOk{"", "", true}, FirstOk{"", "0", false}),
                         CaseName());

TEST(NumberAnswer, AfterAPressTheDisplayIsPlainDecimalSoALeadingZeroAnswerNeverMatches) {
    Counting c("07", "07");
    c.press("Plus");
    // 07 is read as 7, so plus writes 8 and minus writes 7 without the zero; 7 is not the text 07,
    // so OK shows the cross.
    EXPECT_EQ(c.display(), "8");
    c.press("Minus");
    EXPECT_EQ(c.display(), "7");
    c.press("OK");
    EXPECT_FALSE(c.run->shown("/Canvas/Win"));
    EXPECT_EQ(c.showings("/Canvas/Cross"), 1u);
}

TEST(NumberAnswer, EveryWrongOkShowsTheCrossAgainThenTheRightOneWins) {
    Counting c("3", "5");
    for (int wrong = 1; wrong <= 3; ++wrong) {
        c.press("OK");
        EXPECT_TRUE(c.run->shown("/Canvas/Cross")) << "wrong press " << wrong;
        EXPECT_EQ(c.showings("/Canvas/Cross"), size_t(wrong));
        // The cross has to be hidden before the next wrong press, or there would be no new change
        // from hidden to shown to count.
        c.run->seconds(0.5f); // the cross pops and hides itself
        EXPECT_FALSE(c.run->shown("/Canvas/Cross"));
    }
    c.press("Plus");
    c.press("Plus");
    c.press("OK");
    EXPECT_TRUE(c.run->shown("/Canvas/Win"));
    EXPECT_EQ(c.showings("/Canvas/Cross"), 3u);
}

TEST(NumberAnswer, OkAfterTheWinChangesNothingVisible) {
    Counting c("2", "2");
    c.press("OK");
    ASSERT_TRUE(c.run->shown("/Canvas/Win"));
    const size_t before = c.run->events("active").size();
    c.press("OK");
    c.press("OK");
    EXPECT_TRUE(c.run->shown("/Canvas/Win"));
    EXPECT_EQ(c.run->events("active").size(), before);
    EXPECT_EQ(c.display(), "2");
}

// The display holds a 32-bit number: at either end the button that would leave the range
// changes nothing, the other one still works.
TEST(NumberAnswer, TheEndsOfTheRangeStopTheButtonThatWouldLeaveIt) {
    {
        // The answer is empty because OK is not pressed here. 2147483647 + 1 would not fit, so
        // plus leaves the text; minus then gives 2147483646.
        Counting high(std::to_string(INT_MAX), "");
        high.press("Plus");
        EXPECT_EQ(high.display(), std::to_string(INT_MAX));
        high.press("Minus");
        EXPECT_EQ(high.display(), std::to_string(INT_MAX - 1));
    }
    {
        Counting low(std::to_string(INT_MIN), "");
        low.press("Minus");
        EXPECT_EQ(low.display(), std::to_string(INT_MIN));
        low.press("Plus");
        EXPECT_EQ(low.display(), std::to_string(INT_MIN + 1));
    }
}

TEST(NumberAnswer, AMissingCrossOrPanelStopsOnlyThatOutcome) {
    TempLevels lv;
    std::string scene = countingScene("1", "2");
    // The cut has to match the text in countingScene exactly, line break and indent included;
    // otherwise find gives npos and replace throws. The Win and Cross objects stay in the scene,
    // only the OK button's references to them go.
    const std::string cut = R"("winPanl": "/Canvas/Win",
       "loseCross": "/Canvas/Cross", )";
    scene.replace(scene.find(cut), cut.size(), "");
    lv.scene("count", scene);
    GameRun run(lv.dir());
    run.start("count");
    run.frames(1);
    // 1 against 2 is the losing outcome; after plus, the second OK is the winning one. With both
    // references gone neither object shows, and plus still works in between.
    run.tap("/Canvas/OK");
    run.frames(2);
    run.tap("/Canvas/Plus");
    run.frames(2);
    run.tap("/Canvas/OK");
    run.frames(2);
    EXPECT_EQ(run.get<Text>("/Canvas/Display").text, "2");
    EXPECT_FALSE(run.shown("/Canvas/Win"));
    EXPECT_FALSE(run.shown("/Canvas/Cross"));
}

} // namespace
} // namespace quirk::test
