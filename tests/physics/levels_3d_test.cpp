// The throwing and hovering levels as shipped: each recorded solution wins from the
// level's load, and the ways to get it wrong show the cross.
#include "tests/support/fixture.h"

#include "physics/throw_me.h"

#include <fstream>
#include <sstream>

namespace quirk::test {
namespace {

std::string solution(const std::string& level) {
    const std::string path = std::string(QUIRK_TEST_DATA) + "/solutions/" + level + ".txt";
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The frame of the script's last event.
int lastFrame(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    int last = 0;
    while (std::getline(in, line))
        if (!line.empty() && isdigit((unsigned char)line[0]))
            last = std::max(last, std::stoi(line));
    return last;
}

class Solution3D : public testing::TestWithParam<const char*> {};

// The win panel is hidden up to the last step of the recording, which shows it, and no
// cross shows on the way. Other seeds draw other flights and spawn points.
TEST_P(Solution3D, PlaysTheLevelFromLoadToTheWinPanel) {
    const std::string level = GetParam();
    const std::string script = solution(level);
    const int last = lastFrame(script);
    ASSERT_GT(last, 0);
    for (uint32_t seed : {1u, 7u, 12345u}) {
        GameRun run(QUIRK_LEVELS_DIR, seed);
        run.start(level);
        run.script(script);
        run.frames(last);
        EXPECT_FALSE(run.shown("/Canvas/WinPanel")) << "seed " << seed;
        run.frames(3);
        EXPECT_TRUE(run.shown("/Canvas/WinPanel")) << "seed " << seed;
        for (const auto& e : run.events("active"))
            EXPECT_NE(e["path"], "/Canvas/Cross") << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Solution3D, testing::Values("22", "31"));

// [SECTION] The throwing level

// Throws the ball once it is back on its tee and waits for it to land.
void throwOnce(GameRun& run) {
    run.tap("/Ball");
    run.frames(2);
    for (int i = 0; i < 5 * 60 && run.get<throwMe>("/Ball").b; ++i)
        run.frames(1);
    ASSERT_FALSE(run.get<throwMe>("/Ball").b) << "the ball never came back";
}

TEST(ThrowingLevel, CountsEachArrivalAndOnlyThreeWins) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("22");
    run.frames(1);
    auto& score = run.get<Text>("/Canvas/Score/Number");
    for (int i = 1; i <= 4; ++i) {
        throwOnce(run);
        EXPECT_EQ(score.text, std::to_string(i));
        if (i == 2) {
            run.tap("/Canvas/OK"); // too few
            run.frames(2);
            EXPECT_TRUE(run.shown("/Canvas/Cross"));
        }
    }
    run.seconds(1);
    run.tap("/Canvas/OK"); // one too many
    run.frames(2);
    EXPECT_TRUE(run.shown("/Canvas/Cross"));
    EXPECT_FALSE(run.shown("/Canvas/WinPanel"));

    run.tap("/Canvas/Again"); // a fresh start
    run.frames(3);
    EXPECT_EQ(run.get<Text>("/Canvas/Score/Number").text, "0");
}

// [SECTION] The hovering level

TEST(HoverLevel, OnlyTheRaftOverTheRockLeansAndOnlyItsButtonWins) {
    GameRun run(QUIRK_LEVELS_DIR);
    run.start("31");
    run.seconds(3);
    auto lean = [&](const char* raft) {
        const Transform& t = run.at(raft).transform();
        return t.toWorld({1, 0, 0}).y - t.toWorld({-1, 0, 0}).y; // right end above the left
    };
    EXPECT_NEAR(lean("/Raft1"), 0, 0.02f);
    EXPECT_NEAR(lean("/Raft2"), 0, 0.02f);
    EXPECT_GT(lean("/Raft3"), 0.3f); // tilted towards the lower side, away from the rock
    for (const char* raft : {"/Raft1", "/Raft2", "/Raft3"}) {
        const float y = run.at(raft).transform().position().y;
        EXPECT_GT(y, 0.5f) << raft << " afloat";
        EXPECT_LT(y, 1.2f) << raft;
    }
    for (const char* wrong : {"/Canvas/Pick1", "/Canvas/Pick2"}) {
        run.tap(wrong);
        run.frames(2);
        EXPECT_TRUE(run.shown("/Canvas/Cross")) << wrong;
        EXPECT_FALSE(run.shown("/Canvas/WinPanel")) << wrong;
        run.seconds(1);
    }
}

} // namespace
} // namespace quirk::test
