// Levels 1 and 2 of the game as shipped: the first level's recording wins through the
// quirk command, the two chain through their Next buttons, and the first level's
// solution run keeps to its checked-in golden trace. Every recording is replayed in
// tests/levels/replay_test.cpp.
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

#include "answers/button_code.h"
#include "outcome/outcome.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quirk::test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string solutionPath(const std::string& level) {
    return std::string(QUIRK_TEST_DATA) + "/solutions/" + level + ".txt";
}

// The same through the quirk command, as CI and level designers run it.
TEST(Solution, LevelOneWinsThroughTheCommand) {
    std::string out;
    ASSERT_EQ(runQuirk("run --levels " + std::string(QUIRK_LEVELS_DIR) + " --scene 1 --input " +
                           solutionPath("1") + " --frames 120 --trace -",
                       &out),
              0);
    EXPECT_NE(out.find(R"("event":"active","path":"/Canvas/WinPanel","value":true)"), std::string::npos)
        << out;
}

TEST(Levels, CountingLevelTakesTheHiddenBallIntoAccount) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("1");
    run.frames(1);
    for (int i = 0; i < 8; ++i) { // the balls in the picture alone
        run.tap("/Canvas/Plus");
        run.frames(2);
    }
    ASSERT_EQ(run.get<Text>("/Canvas/Display/Number").text, "8");
    run.tap("/Canvas/OK");
    run.frames(2);
    EXPECT_TRUE(run.shown("/Canvas/Cross"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    run.tap("/Canvas/Plus");
    run.frames(2);
    run.tap("/Canvas/OK");
    run.frames(2);
    run.seconds(kResultSeconds); // the nine on the display in sight, then the panel
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
}

// The screen's colour buttons are children 0 to 6 in the rainbow's order, whatever
// their places on screen.
TEST(Levels, CodeLevelButtonsFollowTheRainbow) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("2");
    run.frames(1);
    GameObject& board = run.at("/Canvas/Check");
    const char* rainbow[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet"};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(board.child(i)->name(), rainbow[i]);
    for (int i = 6; i >= 0; --i) {
        run.tap("/Canvas/Check/" + std::string(rainbow[i]));
        run.frames(2);
    }
    run.tap("/Canvas/Check");
    run.frames(2);
    EXPECT_TRUE(run.shown("/Canvas/Cross"));
    EXPECT_EQ(run.get<parent1>("/Canvas/Check").berij, 0);
}

// From level 1 through its win panel's Next to level 2, and on to level 3: both level
// keys are written, each in the frame of its Next press.
TEST(Levels, WinningOneAndTwoRecordsTwoAndThree) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("1");
    uint64_t last = 0;
    run.script(shiftedScript(readFile(solutionPath("1")), 0, last));
    run.frames(int(last) + 2);
    run.seconds(kResultSeconds);
    ASSERT_TRUE(run.shown("/Canvas/WinPanel"));
    EXPECT_EQ(run.game().getInt("2"), 0);
    run.tap("/Canvas/WinPanel/Next");
    run.frames(3);
    ASSERT_EQ(run.game().sceneName(), "2");
    EXPECT_EQ(run.game().getInt("2"), 1);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));

    run.script(shiftedScript(readFile(solutionPath("2")), run.frame(), last));
    run.frames(int(last - run.frame()) + 2);
    run.seconds(kResultSeconds);
    ASSERT_TRUE(run.shown("/Canvas/WinPanel"));
    run.tap("/Canvas/WinPanel/Next");
    run.frames(3);
    EXPECT_EQ(run.game().sceneName(), "3");
    EXPECT_EQ(run.game().getInt("3"), 1);
    EXPECT_EQ(run.game().getInt("1"), 0); // level 1 itself is never written by these levels

    std::vector<std::string> keys;
    for (const auto& e : run.events("pref"))
        keys.push_back(e["key"]);
    EXPECT_EQ(keys, (std::vector<std::string>{"2", "3"}));
}

// [SECTION] Golden trace
//
// The trace of level 1's solution run, ending with a dump of the whole scene at its last
// frame (the display, the shown win panel, every object's state), checked in as
// tests/data/golden/1.trace: one trace event per line, the dump one object per line.
// Any change to what the level does, to its scene or to the runtime's order of events
// shows as a difference, line by line. When the change is intended, write the file anew:
//     QUIRK_UPDATE_GOLDEN=1 build/quirk_tests --gtest_filter='Golden.*'
// and commit it with the change.

std::string goldenPath() {
    return std::string(QUIRK_TEST_DATA) + "/golden/1.trace";
}

// The trace text with each dump spread over one line per object.
std::vector<std::string> traceLines(const std::string& trace) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        const Trace::json e = Trace::json::parse(line);
        if (e.value("event", "") != "dump") {
            lines.push_back(line);
            continue;
        }
        for (const auto& o : e["objects"]) {
            Trace::json one = Trace::json::object();
            one["frame"] = e["frame"];
            one["event"] = "dump";
            one["object"] = o;
            lines.push_back(one.dump());
        }
    }
    return lines;
}

// The differences between two lists of lines, as a unified diff with two lines of
// context ("-" expected, "+" actual), or "" when they are equal.
std::string lineDiff(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    const size_t n = want.size(), m = got.size();
    std::vector<std::vector<uint32_t>> lcs(n + 1, std::vector<uint32_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            lcs[i][j] = want[i] == got[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    struct Op {
        char kind;
        size_t line; // in want for ' ' and '-', in got for '+'
        const std::string* text;
    };
    std::vector<Op> ops;
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && want[i] == got[j])
            ops.push_back({' ', i, &want[i]}), ++i, ++j;
        else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j]))
            ops.push_back({'+', j, &got[j]}), ++j;
        else
            ops.push_back({'-', i, &want[i]}), ++i;
    }
    std::string out;
    size_t lastShown = 0;
    bool any = false;
    for (size_t k = 0; k < ops.size(); ++k) {
        bool near = false;
        for (size_t d = k >= 2 ? k - 2 : 0; d < std::min(ops.size(), k + 3); ++d)
            near = near || ops[d].kind != ' ';
        if (!near)
            continue;
        if (any && k > lastShown + 1)
            out += "...\n";
        out += ops[k].kind + std::string(" ") + std::to_string(ops[k].line + 1) + ": " + *ops[k].text + "\n";
        lastShown = k;
        any = true;
    }
    for (const Op& o : ops)
        if (o.kind != ' ')
            return out;
    return "";
}

std::string levelOneTrace() {
    std::string out;
    EXPECT_EQ(runQuirk("run --levels " + std::string(QUIRK_LEVELS_DIR) + " --scene 1 --input " +
                           solutionPath("1") + " --frames 120 --dump-at 120 --trace -",
                       &out),
              0);
    return out;
}

TEST(Golden, LevelOneSolutionTraceIsUnchanged) {
    const std::string trace = levelOneTrace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace, levelOneTrace()) << "two runs of the same input differ";
    const std::vector<std::string> got = traceLines(trace);
    if (const char* update = std::getenv("QUIRK_UPDATE_GOLDEN"); update && *update) {
        std::ofstream out(goldenPath());
        for (const std::string& line : got)
            out << line << "\n";
        ASSERT_TRUE(out.good()) << "cannot write " << goldenPath();
        return;
    }
    std::vector<std::string> want;
    std::istringstream in(readFile(goldenPath()));
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            want.push_back(line);
    const std::string diff = lineDiff(want, got);
    if (!diff.empty())
        ADD_FAILURE() << "level 1's solution trace differs from " << goldenPath()
                      << " (- checked in, + this run; line numbers of each side).\n"
                      << "If the change is intended: QUIRK_UPDATE_GOLDEN=1 build/quirk_tests "
                         "--gtest_filter='Golden.*'\n"
                      << diff;
}

} // namespace
} // namespace quirk::test
