// A level left alone is never a dead end: after a minute of waiting the things that
// drift past have come round again, and the recorded solution, played a minute late,
// still wins; a level that waiting loses shows its lose panel with Again, and the
// solution wins after Again.
#include "outcome/outcome.h"
#include "tests/support/fixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace quirk::test {
namespace {

constexpr int kMinute = 60 * 60; // frames of 1/60 s
constexpr int kSettle = 600;     // frames the win may take after the last step
// The slowest win of every level after its last step (a judged zone, a timer bar), and
// the second of result before the panel.
constexpr int kSlowestWin = 60 * 45 + int(kResultSeconds * 60.0f) + 1;

bool showing(GameRun& run, const std::string& path) {
    GameObject* o = run.find(path);
    return o && o->activeInScene();
}

struct Drifting {
    const char* level;
    const char* prefix; // the drifting things' names, numbered from 1
    int count;
};

void PrintTo(const Drifting& d, std::ostream* os) {
    *os << "level " << d.level;
}

class LeftAlone : public testing::TestWithParam<Drifting> {};

TEST_P(LeftAlone, TheyComeRoundAndTheSolutionWinsAMinuteLate) {
    const Drifting d = GetParam();
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(d.level);
    // Over the last ten seconds of the minute, long after the first of them would have
    // gone by, some are still passing the screen (11.25 units wide about the centre).
    run.frames(kMinute - kMinute / 6);
    int framesInView = 0;
    for (int f = 0; f < kMinute / 6; ++f) {
        run.frames(1);
        bool any = false;
        for (int i = 1; i <= d.count; ++i)
            any |=
                std::abs(run.at("/" + std::string(d.prefix) + std::to_string(i)).transform().position().x) <
                5.6f;
        framesInView += any;
    }
    EXPECT_GT(framesInView, 0) << "level " << d.level << ": nothing to ride after 50 s";
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(showing(run, "/Canvas/LosePanel"));
    EXPECT_TRUE(run.events("load").empty()) << "the level started over while left alone";

    uint64_t lastStep = 0, last = 0;
    const std::string solution = readScript(d.level, lastStep);
    run.script(shiftedScript(solution, run.frame(), last));
    while (run.frame() < last + kSettle + uint64_t(kResultSeconds * 60.0f) && !run.shown("/Canvas/WinPanel"))
        run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel")) << "level " << d.level << ": the solution a minute late";
    EXPECT_FALSE(showing(run, "/Canvas/LosePanel"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LeftAlone,
                         testing::Values(Drifting{"8", "Pad", 6}, Drifting{"16", "Cloud", 5}),
                         [](const testing::TestParamInfo<Drifting>& p) {
                             return std::string("level") + p.param.level;
                         });

// Every level of the build list (its scenes named by number, so levels added later are
// here too), but those whose reason is below.
const std::map<std::string, std::string>& exempt() {
    static const std::map<std::string, std::string> table = {};
    return table;
}

// Levels whose answer is to wait: left alone a minute, they are won.
const std::map<std::string, std::string>& wonByWaiting() {
    static const std::map<std::string, std::string> table = {
        {"21", "the bar fills by itself"},
    };
    return table;
}

// Whether the scene file of `name` has a win panel: a level, not a screen of the shell.
bool hasWinPanel(const std::string& name) {
    std::ifstream in(std::string(QUIRK_LEVELS_DIR) + "/scenes/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find("\"WinPanel\"") != std::string::npos;
}

std::vector<std::string> levelsOfTheBuild() {
    std::ifstream in(std::string(QUIRK_LEVELS_DIR) + "/build.json");
    const nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (!build.is_object() || !build.contains("scenes"))
        return {"build.json unreadable"};
    for (const auto& s : build["scenes"]) {
        const std::string name = s.get<std::string>();
        if (!name.empty() &&
            std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }) &&
            hasWinPanel(name))
            out.push_back(name);
    }
    return out;
}

class WaitedFor : public testing::TestWithParam<std::string> {};

// A minute untouched, then the solution a minute late: either nothing ended while
// waiting and the solution wins, or the wait lost the level, its lose panel shows with
// Again, and after Again the solution wins.
TEST_P(WaitedFor, AMinuteUntouchedIsNoDeadEnd) {
    const std::string level = GetParam();
    if (const auto it = exempt().find(level); it != exempt().end())
        GTEST_SKIP() << it->second;
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(level);
    run.frames(kMinute);
    if (wonByWaiting().count(level)) {
        EXPECT_TRUE(run.shown("/Canvas/WinPanel")) << "a minute of waiting does not win";
        EXPECT_EQ(run.shownAt("/Canvas/LosePanel"), -1);
        return;
    }
    EXPECT_FALSE(run.shown("/Canvas/WinPanel")) << "won by waiting";
    EXPECT_FALSE(winOnItsWay(run.at("/Canvas"))) << "won by waiting";
    if (showing(run, "/Canvas/LosePanel")) {
        GameObject* again = run.find("/Canvas/LosePanel/Reload");
        ASSERT_TRUE(again && again->activeInScene()) << "lost by waiting, with no Again";
        run.tap("/Canvas/LosePanel/Reload");
        const size_t loads = run.events("scene").size();
        for (int f = 0; f < 10 && run.events("scene").size() == loads; ++f)
            run.frames(1);
        ASSERT_GT(run.events("scene").size(), loads) << "Again did not start the level over";
        EXPECT_EQ(run.game().sceneName(), level);
    } else {
        EXPECT_EQ(run.shownAt("/Canvas/LosePanel"), -1) << "the lose panel came and went";
    }
    // A level that started itself over while left alone is a new game from its last load.
    uint64_t last = 0, lastStep = 0;
    const std::string solution = readScript(level, lastStep);
    run.script(shiftedScript(solution, run.frame(), last));
    while (run.frame() < last + kSlowestWin && !run.shown("/Canvas/WinPanel"))
        run.frames(1);
    EXPECT_TRUE(run.shown("/Canvas/WinPanel")) << "level " << level << ": the solution a minute late";
    EXPECT_FALSE(showing(run, "/Canvas/LosePanel"));
}

INSTANTIATE_TEST_SUITE_P(Levels, WaitedFor, testing::ValuesIn(levelsOfTheBuild()),
                         [](const testing::TestParamInfo<std::string>& p) {
                             std::string name = "level" + p.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

} // namespace
} // namespace quirk::test
