// A won level shows what the win did before the panel covers it: the lamp lights when the
// plug is in (17), Teddy has his balloon (29), the padlock opens (30). Played from each
// level's recorded solution; a losing recording never shows the result.
#include "outcome/outcome.h"
#include "tests/support/fixture.h"

namespace quirk::test {
namespace {

constexpr int kSettle = 60 * 10; // frames a win may take after the last step

struct ResultCase {
    const char* level;
    const char* result;         // the object that shows the result
    const char* losing;         // a recording that loses the level (under tests/data)
    const char* gone = nullptr; // what the result takes the place of, hidden from the win
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

bool showing(GameRun& run, const std::string& path) {
    GameObject* o = run.find(path);
    return o && o->activeInScene();
}

bool won(GameRun& run) {
    GameObject* canvas = run.find("/Canvas");
    return canvas && winOnItsWay(*canvas);
}

class ResultInSight : public ::testing::TestWithParam<ResultCase> {};

// From the frame of the win to the panel, and under it, the result shows; before the win
// it does not.
TEST_P(ResultInSight, ShowsFromTheWinUntilThePanel) {
    const ResultCase& c = GetParam();
    uint64_t last = 0;
    const std::string script = readScript(c.level, last);
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(c.level);
    run.script(script);
    run.frames(1);
    EXPECT_FALSE(showing(run, c.result)) << c.result << " shows before anything is done";
    while (!won(run) && !run.shown("/Canvas/WinPanel") && run.frame() < last + kSettle)
        run.frames(1);
    ASSERT_TRUE(won(run)) << "level " << c.level << " is not won with its result in sight";
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    const int wonAt = int(run.frame());
    EXPECT_TRUE(showing(run, c.result)) << c.result << " does not show at the win";
    if (c.gone) {
        EXPECT_FALSE(showing(run, c.gone)) << c.gone << " still shows beside " << c.result;
    }
    const int shownAt = run.shownAt(c.result);
    EXPECT_GE(shownAt, 0);
    EXPECT_LE(shownAt, wonAt);
    // It stays through the second before the panel, and under the panel.
    while (!run.shown("/Canvas/WinPanel") && run.frame() < uint64_t(wonAt) + 120) {
        run.frames(1);
        EXPECT_TRUE(showing(run, c.result))
            << c.result << " hidden " << run.frame() - wonAt << " frames after the win";
    }
    EXPECT_TRUE(run.shown("/Canvas/WinPanel"));
    run.frames(30);
    EXPECT_TRUE(showing(run, c.result));
}

TEST_P(ResultInSight, NeverShowsOnALoss) {
    const ResultCase& c = GetParam();
    uint64_t last = 0;
    const std::string script = readScriptFile(std::string(QUIRK_TEST_DATA) + "/" + c.losing, last);
    GameRun run(QUIRK_LEVELS_DIR);
    run.start(c.level);
    run.script(script);
    run.frames(int(last) + kSettle);
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));
    EXPECT_EQ(run.shownAt(c.result), -1) << c.result << " showed in a lost level";
}

INSTANTIATE_TEST_SUITE_P(Levels, ResultInSight,
                         ::testing::Values(ResultCase{"17", "/Lamp/Lit", "solutions/17-lose.txt"},
                                           // Teddy's own balloon, not the one carried to him.
                                           ResultCase{"29", "/Teddy/Balloon", "solutions/29-lose.txt",
                                                      "/Balloon"},
                                           ResultCase{"30", "/Canvas/Open", "losing/30.txt"}),
                         [](const auto& p) { return std::string("level") + p.param.level; });

} // namespace
} // namespace quirk::test
